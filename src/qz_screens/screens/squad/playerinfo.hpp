// The player information dialogs (399-402): one screen pages through four dialogs about one
// player (399 current data, 402 season, 400 career, 401 private data) and steps through a list
// of players. Every refresh builds a `PlayerPage` for the player on show, writes the three
// header lines and the face picture, and fills the open page.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/world/date.hpp"
#include "qz_core/world/player_view.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::playerinfo {

inline constexpr std::uint16_t kCurrentPage = 399;
inline constexpr std::uint16_t kCareerPage = 400;
inline constexpr std::uint16_t kPrivatePage = 401;
inline constexpr std::uint16_t kSeasonPage = 402;
inline constexpr std::uint16_t kCaptionId = 9923;
inline constexpr std::uint16_t kPlayerArrows = 4888;
inline constexpr std::uint16_t kPageArrows = 4889;

// Dialogs 399, 402, 400 and 401: a caption control 9923 with the dialog's title at position 0.
void patch_dialogs(rch::DialogMap& dialogs);

// One entry of the list the screen pages through.
struct PageEntry {
    enum Kind : std::uint8_t { SquadRow = 0, PlayerId = 1 };
    Kind kind = SquadRow;
    std::uint64_t value = 0;  // a squad row of the current human's club overview, or a player id
    friend bool operator==(const PageEntry&, const PageEntry&) = default;
};

// What the page fills see of the player on show.
struct PlayerPage {
    std::int64_t nation = -1;  // nation index of the player's club; -1 when none
    std::uint64_t club = 0;
    const World* world = nullptr;
    const Player* player = nullptr;
    const Game& game;
    const DialogTemplate& dialog_template;
    const GameState* game_state = nullptr;
    SquadEntry identity{};
    Date today{};
    LineupPlayer summary{};
    PlayerContractView status{};

    // The first Static control with the id shows the part of a bar graphic for the value
    // against the maximum (above 0): graphic 2654 below 60, 2653 below 80, else 2655.
    void set_bar(View& view, std::uint16_t control_id, std::int64_t value, std::int64_t maximum) const;
    // The first List control with the id gets these items and no selection.
    void set_list(View& view, std::uint16_t control_id, std::vector<std::string> texts) const;
    const std::string& text(std::uint16_t id) const;
};

// Classic text 1997 with every "%1" the day, "%2" the month and "%3" the year; empty without a
// date or the text.
std::string date_text(const Game& game, const std::optional<Date>& date);
// The fitness line of the pages (injury and its length), from the days to the injury's end.
std::string availability_text(const Game& game, const Player* player, const PlayerContractView& status);
// Classic text 4141 for no matches, 4142 for one, else 4143 with the number.
std::string match_count_text(const Game& game, std::int64_t n);

using PaintFill = widget::PaintFill;
using PaintLine = widget::PaintLine;
// The first Paint control with the id gets these rectangles and lines; other kinds keep theirs.
void set_paint_shapes(View& view, const DialogTemplate& dialog_template, std::uint16_t control_id,
                      std::vector<PaintFill> fills, std::vector<PaintLine> lines);

// Rebuilds the page of the entry at `position` and fills the view's dialog. Changes nothing
// without a game, a current human with a club and its overview, or an entry at the position.
void refresh(ScreenContext& context, View& view, std::span<const PageEntry> entries, std::size_t position);

// The page fills.
void player_current_tab(const PlayerPage& page, View& view);
void player_private_tab(const PlayerPage& page, View& view);
void player_career_tab(const PlayerPage& page, View& view);
void player_season_tab(const PlayerPage& page, View& view);

// One row of the career list: club, dates, fee, number and the two counts, tab-separated.
std::string career_row(const PlayerPage& page, std::span<const std::uint8_t, 20> entry);

// The texts of the set ability bits of the two ability words (420, then 422), bits 0..8 from the
// goalkeeper table, 0..15 from the field players', at most `limit`.
std::vector<std::string> collect_texts_a(const Game& game, std::uint16_t first_word, std::uint16_t second_word,
                                         bool goalkeeper, std::size_t limit = 3);
// The texts of the set trait bits: bit b of word k (424, then 426) from trait table k, at most
// `limit`.
std::vector<std::string> collect_ability_texts(const Game& game, std::uint16_t first_word, std::uint16_t second_word,
                                               std::size_t limit = 4);

// The page cycle 399 -> 402 -> 400 -> 401 -> 399 (backward the other way).
std::uint16_t next_page(std::uint16_t dialog, bool forward);

class PlayerInfoScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const std::vector<PageEntry>& entries() const { return entries_; }
    std::size_t current() const { return current_; }

private:
    std::vector<PageEntry> entries_;
    std::size_t current_ = 0;
};

}  // namespace qz::screens::playerinfo
