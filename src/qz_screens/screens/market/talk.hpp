// Talks with players: the talk dialog 461, in which the manager asks one of his players about
// one of twelve topics and reads the answer (a plain answer, a yes/no question put to him in the
// question dialog 384, or the wish that he name a team-mate in the player choice 281), and the
// player choice 281 itself, which the long-term training also opens to pick any player of the
// club. After one answer the talk is over: only OK, Cancel and the player information remain.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qz_core/players/talks.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::talk {

inline constexpr std::uint16_t kTalkDialog = 461;
inline constexpr std::uint16_t kChoiceDialog = 281;
inline constexpr std::uint16_t kQuestionDialog = 384;
inline constexpr std::uint16_t kInfoDialog = 399;
inline constexpr std::uint16_t kCaptionId = 9924;
inline constexpr std::uint16_t kPlayerName = 5833;
inline constexpr std::uint16_t kPortrait = 1256;
inline constexpr std::uint16_t kStrength = 5834;
inline constexpr std::uint16_t kStrengthAgain = 5835;
inline constexpr std::uint16_t kLastMark = 5836;
inline constexpr std::uint16_t kOverall = 5837;
inline constexpr std::uint16_t kAnswerText = 1416;
inline constexpr std::uint16_t kTopics = 5839;
inline constexpr std::uint16_t kInfoButton = 5838;
inline constexpr std::uint16_t kChoiceHeading = 3828;
inline constexpr std::uint16_t kChoiceList = 3827;
inline constexpr std::size_t kTopicCount = 12;

// Inserts the caption control 9924 (the dialog's title) at the front of dialogs 195, 85, 86, 87, 88, 392, 380, 384, 412, 461 and 281.
void patch_dialogs(rch::DialogMap& dialogs);

// The strengths of a talk step: player number -> line-up base strength of every player of the
// club's squad list, entered by the talk screen when a step starts.
using StrengthMap = std::unordered_map<std::uint16_t, std::int32_t>;

// The strength callback handed to the talk code: the player's entry, 0 when the map has none.
std::int32_t strength_of(const StrengthMap& strengths, std::uint16_t player);

// The map of a club: for every squad row its player and the base strength of the row's line-up
// values (the default values past them); a later row of the same player replaces an earlier one.
StrengthMap squad_strengths(const ClubOverview& overview);

// A latest match mark (its low four bits) in halves with one decimal: "2.5" for 5, "" for 0.
std::string match_mark_text(std::uint8_t mark);

// The talk (461), opened with the player's number (`args::Number`).
class TalkScreen final : public DialogScreen {
public:
    enum class Pending : std::uint8_t { None = 0, Question = 1, Partner = 2, Info = 3 };

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    std::uint16_t player() const { return player_; }
    Pending pending() const { return pending_; }
    bool finished() const { return finished_; }

private:
    // Runs `step` on the talk of the running game, or returns none when it cannot be held.
    template <typename Step> std::optional<std::invoke_result_t<Step, Talk&>> with_talk(ScreenContext& context, Step&& step);
    void show_answer(ScreenContext& context, View& view, std::uint16_t text);

    std::uint16_t player_ = 0;
    Pending pending_ = Pending::None;
    bool finished_ = false;
    std::uint64_t info_row_ = 0;
};

// The player choice (281): with a player's number (`args::Number`) the team-mates of a talk,
// without one (`args::Plain`) the club's players as the training screens list them. Choosing a
// row closes with the row's player as the choice (0 for the first row); OK chooses no player,
// Cancel cancels.
class PlayerChoiceScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const std::vector<std::pair<std::uint16_t, std::string>>& rows() const { return rows_; }

private:
    std::vector<std::pair<std::uint16_t, std::string>> rows_;
};

}  // namespace qz::screens::talk
