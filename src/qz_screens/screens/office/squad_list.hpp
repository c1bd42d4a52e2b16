// The squad list of the office hub (list control 2509 of dialogs 147 and 429): how many rows it
// shows and where it scrolls, and for each player whether he is available, the colour of his
// row, the status cell and the status picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qz_files/rch.hpp"

namespace qz {
class Game;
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

}  // namespace qz::screens::hub
