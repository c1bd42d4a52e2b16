// The board dialog (439): how the club's board regards the manager (his standing, 0..100, with
// its history as a chart), the board's statement, the club's share holders and the manager's
// percentage, and the five requests the manager can put to the board. Every answer is a classic
// text shown in the message dialog 380; the requests change the manager's record as they go.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "qz_core/finances/stock.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::board {

inline constexpr std::uint16_t kCaptionId = 9935;
inline constexpr std::uint16_t kOwnButton = 13;
inline constexpr std::uint16_t kRequests = 5387;
inline constexpr std::uint16_t kStatement = 5360;
inline constexpr std::uint16_t kPercentage = 5364;
inline constexpr std::uint16_t kLevelText = 5365;
inline constexpr std::uint16_t kStandingText = 2774;
inline constexpr std::uint16_t kBoardName = 5362;
inline constexpr std::uint16_t kStandingPicture = 5363;
inline constexpr std::uint16_t kJudgement = 5370;
inline constexpr std::uint16_t kChart = 5379;
inline constexpr std::uint16_t kShareHeading = 5361;
inline constexpr std::uint16_t kOwnShare = 5371;
inline constexpr std::uint16_t kFreeShare = 5375;

// Dialog 439: removes the OK button, inserts the caption 9935 at position 0 and appends the
// navigation bar.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// What one request leaves for the answer of the child dialog it opened; each flag covers
// exactly one child and is cleared when that child answers.
struct BoardFlags {
    bool continue_question = false;  // the navigation bar opened its continue question
    bool grant_pending = false;      // request 2 is granted once its message is closed
    bool no_refresh = false;
    bool planner_opened = false;
    bool question_pending = false;   // request 4 asked its question
    bool approved = false;           // request 4 was approved
};

// The active human's manager slot; none without a game, a world or a slot.
std::optional<std::size_t> manager_slot(const SharedState& state);

// The active human's standing (0..100); 0 without a world, a game or a slot.
int standing(const SharedState& state);
// Whether request 2 was granted before (bit 0 of the manager's byte 410).
bool request_used(const SharedState& state);
// The ten stored standings, oldest first (bytes 394..403).
std::array<std::uint8_t, 10> standing_history(const Manager& manager);

// The board's opinion of standing `s`: a text and the level of meeting it offers (0: none).
// Clears the manager's date word when that day has passed and the opinion got as far as it.
std::pair<std::uint16_t, int> opinion(SharedState& state, int s);
// The board's statement: a planned appointment, the manager's pending job, or the opinion.
std::string statement_text(const Game& game, SharedState& state, int s);

// The standing panel: the standing in percent, its picture, the board's name, the judgement text
// and the chart of the stored standings with `s` as its last point (in the view's line list).
void show_standing(ScreenContext& context, View& view, int s);
// The share panel from the club's holders (none: the club has no shares).
void show_shares(ScreenContext& context, View& view, const std::optional<EntryHolders>& holders);

// Request 1, asking the board: the text of its reaction. Draws once below 100 right after the
// no-game check, whatever the answer.
std::uint16_t draw_reaction(SharedState& state);
// Request 0: a meeting with the board (the planner 412) or the reason why not.
Transition request_meeting(ScreenContext& context, BoardFlags& flags);
// Request 3: a grant; the message with the board's answer.
Transition third_request(ScreenContext& context, BoardFlags& flags);
// The table part of request 4's verdict: text and approval.
std::pair<std::uint16_t, bool> table_verdict(const World& world, const Team& team, std::span<const std::uint8_t> table);
// Request 4's verdict once its question is confirmed: text and approval.
std::pair<std::uint16_t, bool> request_verdict(const Game& game, const SharedState& state);

class BoardScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const BoardFlags& flags() const { return flags_; }

private:
    BoardFlags flags_;
};

}  // namespace qz::screens::board
