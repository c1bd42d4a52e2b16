// The squad list of the office hub (list control 2509 of dialogs 147 and 429): one row per
// player in the order the hub's sort choice gives, in one of two layouts (mode 0: eleven columns
// of positions, strengths and status; mode 1: nine columns of nation, marks, value and goals).
// Besides the cells: for each player whether he is available, the colour of his row, the status
// cell and the status picture, and in dialog 147 his tip.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/office/hub_view.hpp"

namespace qz {
class Game;
struct GameState;
struct PlayerContractView;
}

namespace qz::screens::hub {

// What the squad list reads of a player's status record.
struct SquadStatus {
    std::int32_t state = 0;
    std::int32_t state_days = 0;
    std::int32_t days_out = 0;
    bool days_out_open = false;
    std::int32_t away_days = 0;
    std::int32_t other_days = 0;
    std::uint8_t suspension = 0;  // count in bits 0..5, open flag in bit 7
    bool mark_a = false;
    bool mark_b = false;
    bool registered = false;      // the registration bit of the dialog shown
    std::uint8_t kind = 0;        // bit 4 a flag, bits 0..3 a kind code
};

enum class SquadRowColour : std::uint8_t { Unavailable, Starter, Substitute, Other };
rch::Rgb row_colour_value(SquadRowColour colour);

// The scroll position kept after a rebuild: min(old, max(0, rows - visible)), with `visible` as
// `view::visible_rows` counts it.
std::size_t squad_scroll(std::size_t old_scroll, std::size_t rows, std::size_t visible);

// A player without a status record is available.
bool is_unavailable(const std::optional<SquadStatus>& status);
SquadRowColour row_colour(const std::optional<SquadStatus>& status, bool starter, bool substitute);

// The status cell of mode 0 (text 3609 for days of another absence).
std::string status_text(const Game& game, const std::optional<SquadStatus>& status);

// The status picture of mode 0 as an index into the list pictures (0..15), or none. `dialog` is
// 147 or 429; `flag_318_bit4` is bit 4 of the player's flag word (0 without a world record).
std::optional<std::uint8_t> status_picture(std::uint16_t dialog, const std::optional<SquadStatus>& status,
                                           bool flag_318_bit4);

inline constexpr std::uint16_t kSquadListId = 2509;

// The list's pictures: the status pictures (index 0..15), then the pictures of categories 0..3.
inline constexpr std::array<std::uint16_t, 16> kStatusPictures{1281, 1277, 1279, 1280, 1275, 1276, 1282, 1283,
                                                                1284, 1285, 1286, 2311, 2312, 2313, 1907, 1278};
inline constexpr std::array<std::uint16_t, 4> kCategoryPictures{1807, 1808, 1806, 1809};

// The status record read from a player's contract view: state 1 with the contract years left as
// its days, days out until the date at 460 (open while bit 7 of byte 590 is set), absent until
// the date at 442, other days until 452, the blocking byte 521 as suspension, the status bits 587
// as kind, the two marks from byte 593 (bit 5 preferred, bit 4 set aside). The contract view
// carries no registration bits: they read as clear.
SquadStatus squad_status(const PlayerContractView& contract);

// "{surname}, {first letter}." or the surname alone without a first name.
std::string squad_player_name(const SquadEntry& player);

// The second and third positions "{}/{}", the second alone, or " " without a second.
std::string other_positions_text(const Game& game, const SquadEntry& player);

// "-" when the previous base strength is above the current one, "+" when below, " " otherwise.
std::string trend_sign(std::optional<std::int32_t> previous, std::int32_t current);

// The rating category 0..3 of a world player: 1 by default; for slots up to 17000 from the
// seven effective abilities (3 weakest, 0 strongest).
std::uint8_t player_category(std::size_t slot, const std::array<std::int32_t, 7>& abilities);

// The tab stops and column formats of a list mode (mode 0: eleven columns, other: nine).
std::vector<float> squad_tab_stops(std::uint8_t mode);
std::vector<ColumnFormat> squad_column_formats(std::uint8_t mode);

// `lineup_player_row` written into an existing tip, whose buffers it reuses.
void fill_player_tip(TipContent& tip, const Game& game, const SquadEntry& player, const LineupPlayer& values,
                     std::uint8_t place_kind);

// Fills list 2509: its rows in the order of the hub's sort choice, texts, colours, pictures, tips
// (dialog 147) and row values (the squad index of each row); no selection; the scroll position
// kept where the new rows allow. Nothing without the control or when it is not a list.
void fill_squad_list(View& view, const DialogTemplate& dialog_template, const Game& game,
                     const GameState& game_state, const ClubOverview& overview, const World* world,
                     const HubViewState& state);

}  // namespace qz::screens::hub
