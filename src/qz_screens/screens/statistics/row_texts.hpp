// The texts the statistics pages share: ratios and fixed-decimal numbers as the classic game
// printed them, season labels of the topics, the header line's tab stops, the club name with its
// status marker and the text of one cup match.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/statistics/cups.hpp"
#include "qz_core/world/world.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"

namespace qz::screens::statistics {

// a / b with two decimals, rounded half up; "1.#J" for b below 1 (and a not 0), "-1.#J" for 0/0
// below 1, the way the classic game printed a division it could not make.
std::string ratio_text(std::int16_t a, std::int16_t b);

// x with exactly `decimals` decimals, rounded half up on the exact value of the double (0.15 is
// stored just below 0.15 and gives 0.1); a negative value that rounds to zero has no sign.
std::string float_text(double x, int decimals);

// The season a topic's slot code 101..110 stands for, counted back from the running season:
// "1999/2000" for a season that ends in a full hundred, else "1998/99"; empty for other codes.
std::string slot_season_text(std::int32_t season_year, std::uint16_t slot);

// The name of two name indexes: "first second", the one that is set, or empty for both 0.
std::string text_pair(const World& world, std::uint16_t first, std::uint16_t second);

// The header line's tab stops and column formats of the column words (left edge in bits 0..13,
// bit 14 centred, bit 15 right-aligned, both or neither left; width in the high half).
struct HeaderLayout {
    std::vector<float> tab_stops;
    std::vector<ColumnFormat> formats;
};
HeaderLayout header_layout(std::span<const std::uint32_t> columns);

// The marker of a club's status word: one letter of text 1488 chosen by the first status bit
// set, then text 1489 (bit 0x1000) or 1490 (bit 0x2000), separated by "," from a letter.
std::string status_marker(const Game& game, std::uint16_t status);

// The club's name, followed by " (marker)" when its status gives one.
std::string club_name_marked(const Game& game, const World& world, std::uint8_t country, std::uint16_t club);

// The cells of one cup match: home, "-", away, the first result as three cells (or three empty
// ones), the second result only when there is one, then the marker (1890, 1889 or a space).
std::string match_row_text(const Game& game, const World& world, const qz::statistics::CupMatch& match);

// The selector's width per position: the control's width less 40 for fewer than two positions,
// else an equal share, at least 8 pixels.
std::int32_t selector_step_width(std::int32_t control_width, std::size_t positions);

}  // namespace qz::screens::statistics
