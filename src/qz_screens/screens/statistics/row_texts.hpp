// The texts the statistics pages share: ratios and fixed-decimal numbers as the classic game
// printed them, season labels of the topics, the header line's tab stops, the club name with its
// status marker and the text of one cup match.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/statistics/cups.hpp"
#include "qz_core/world/date.hpp"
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

// The season that began in year y: "y/(y+1) mod 100" with two digits, or "y/y+1" in full when
// the next year ends in 00 (1998/99, 1999/2000).
std::string season_label(std::int64_t year);
// The same season in two digits each, "98/99" and "99/00" (a year before 0 counts from its
// remainder brought into 0..99).
std::string short_season_label(std::int64_t year);

// The season a topic's slot code 101..110 stands for, counted back from the running season, as
// `season_label` writes it; empty for other codes.
std::string slot_season_text(std::int32_t season_year, std::uint16_t slot);

// The name of two name indexes: "first second", the one that is set, or empty for both 0.
std::string text_pair(const World& world, std::uint16_t first, std::uint16_t second);

// The alignment of a column word's column.
enum class ColumnAlign : std::uint32_t { left = 0, centre = 1u << 14, right = 1u << 15 };
// One column word: left edge (bits 0..13), alignment, width in the high half (0 = up to the next
// stop).
constexpr std::uint32_t column_word(std::uint32_t left, ColumnAlign align, std::uint32_t width) {
    return (left & 0x3FFFu) | static_cast<std::uint32_t>(align) | (width << 16);
}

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

// A club's name (text 4079 for country 0), then its country's text of the base data's list
// beside the nation names in parentheses (empty parentheses past that list).
std::string club_with_country(const Game& game, const World& world, std::uint8_t country, std::uint16_t club);
// The cells of `match_row_text`, each club with its country.
std::string cup_match_text(const Game& game, const World& world, const qz::statistics::CupMatch& match);

// The selector's width per position: the control's width less 40 for fewer than two positions,
// else an equal share, at least 8 pixels.
std::int32_t selector_step_width(std::int32_t control_width, std::size_t positions);

// The template with its "%s" and "%d" filled, one at a time and in order, by the texts; texts
// left over are ignored, placeholders left over stay as they are.
std::string fill_placeholders(std::string text, std::span<const std::string> values);

// The classic text with each backslash followed by "t" turned into a tab, as the classic texts
// write their column breaks.
std::string text_with_tabs(std::string_view raw);

// Text 1058 (its backslash-t pairs as tabs) for a club: the first "%1" becomes the club's Team byte 274 (0
// for a club that does not exist), the first "%2" a point.
std::string club_text_1058(const World& world, const Game& game, std::uint16_t country, std::uint16_t club);

// The text up to its first "1000" (the whole text without one), followed by the number: the
// axis caption of a chart whose unit the number names.
std::string text_with_number(std::string_view text, std::int32_t number);

// What the player rows read besides the player: the trait texts (one id per trait bit), the
// season's stars by position and today's date.
struct PlayerRowContext {
    const World& world;
    const Game& game;
    std::span<const std::uint16_t> trait_texts;
    std::array<std::uint16_t, 11> stars{};
    Date today{};
};

// The player's Globals stars by position, as the player rows take them.
std::array<std::uint16_t, 11> player_row_stars(const World& world);

// Name, position, category ("?" while bit 0x40 of byte 593 is set) and the trait texts joined
// by ", "; none for player 0 or an id past the player slots.
std::optional<widget::TableRow> player_name_cells(const PlayerRowContext& context, std::uint16_t player);
// Name, position, category, form grade, value (in thousands), asking price (text 1029 for none),
// season average with one decimal and the form trend.
std::optional<widget::TableRow> player_row_cells(const PlayerRowContext& context, std::uint16_t player);
// As `player_row_cells`, with the stored value and money figures in cells 5 and 6.
std::optional<widget::TableRow> player_row_cells_b(const PlayerRowContext& context, std::uint16_t player);
// The value `player_row_cells` shows: 0 above id 17000, for a player flagged 0x80 in byte 591
// or without a view; else his contract value for the years his view gives.
std::int64_t player_row_value(const PlayerRowContext& context, std::uint16_t player);

// The rows of `player_row_cells` (resp. `player_row_cells_b`) for the players, in order; a player
// without a row is left out.
std::vector<widget::TableRow> collect_rows_b(const PlayerRowContext& context, std::span<const std::uint16_t> players);
std::vector<widget::TableRow> collect_rows_c(const PlayerRowContext& context, std::span<const std::uint16_t> players);

}  // namespace qz::screens::statistics
