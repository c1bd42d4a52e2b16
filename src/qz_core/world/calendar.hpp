// The season calendar: for every day of a season and every league level of every nation, what is
// played that day. The template is the classic game's own table, read once at start from the
// classic executable into the base data and adjusted there for the bonus country.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qz_core/world/data_files.hpp"
#include "qz_core/world/date.hpp"
#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct GameState;

struct CalendarTemplate {
    static constexpr std::size_t kRows = 34;
    static constexpr std::size_t kDays = 364;
    static constexpr std::size_t kNations = 117;

    // Row r, entry d: the day cell of day d of the season. On a league's matchdays the value in
    // that league's row is the matchday number 1..59.
    std::vector<std::vector<std::uint32_t>> rows;
    // Per nation 0..116, the row of its top league; level l is that row + l.
    std::vector<std::uint16_t> first_row;
};

namespace calendar {

// Classic addresses of the template's two arrays.
inline constexpr std::uint32_t kDayCellsAddress = 0x8914E0;
inline constexpr std::uint32_t kFirstRowAddress = 0x8315C8;

// The template as the executable holds it, with the bonus country's row patched in when the
// data folder has an enabled bonus country. Fails with the executable reader's error.
Result<CalendarTemplate> load_calendar_template(const ExeImage& exe, const DataFiles& data);

// Kinds of day cells (the cell masked with kKindMask). A league day is kind 0 and the whole cell
// is the matchday number.
inline constexpr std::uint32_t kKindMask = 0x7F000000;
// The kind of a day cell as a small number (0x30 for kSecondCup, 1 for the international cup).
inline constexpr std::uint8_t cell_kind(std::uint32_t cell) { return static_cast<std::uint8_t>((cell & kKindMask) >> 24); }
inline constexpr std::uint32_t kSecondCupOfNation16 = 0x01000000;
inline constexpr std::uint32_t kLeagueLike = 0x10000000;
inline constexpr std::uint32_t kEventBit5 = 0x20000000;
inline constexpr std::uint32_t kSecondCup = 0x30000000;
inline constexpr std::uint32_t kNationalCup = 0x40000000;
inline constexpr std::uint32_t kEventBit14 = 0x50000000;
inline constexpr std::uint32_t kSupercup = 0x60000000;
// Set on a deciding match: a single match, or the leg after which a two-legged tie is decided.
inline constexpr std::uint32_t kDecidingBit = 0x00080000;
// Set on a return leg: home and away exchanged.
inline constexpr std::uint32_t kReturnLegBit = 0x80000000;

// The cell of one day of the template, 0 for a row or day outside it.
std::uint32_t day_cell(const CalendarTemplate& calendar, std::size_t row, std::uint64_t day);

// What a club of nation `nation` at league level `level` has on `day`, the rows combined: in a
// nation of kind 1 (the Countries kind byte, `country_kind`), its own level's league cell, else a
// cup or event day of its nation's top-level row; otherwise, and in every other nation, an event
// of row 0, which applies to every club. 0 when none applies.
std::uint32_t club_day_cell(const CalendarTemplate& calendar, std::uint8_t country_kind, std::uint32_t nation,
                            std::uint32_t level, std::uint64_t day);

// Seasons run from a day early in July (day 0) for 364 days.
inline constexpr std::uint64_t kSeasonDays = 364;

// The first day of the season that starts in `season_year`: a day from 1 to 7 July, by the
// classic game's own rule (not a fixed weekday). Ends the program with "a day early in July" for
// a year the calendar cannot hold.
Date season_start(std::int32_t season_year);

// Day `day` of that season. Ends the program when the date leaves the calendar.
Date date_of_day(std::int32_t season_year, std::uint64_t day);

// Today in the running game.
Date current_date(const GameState& game);

// How many days ahead a club's next match may lie for its pre-match view to be offered.
inline constexpr int kPrematchDays = 7;

// Whether a match on season day `match_day` falls in the pre-match week that starts `today`.
// Both days are read as the signed words the records hold, and the week's end wraps as a word:
// a day already past counts, and so does a day the records hold as negative.
bool within_prematch_week(std::uint16_t match_day, std::uint16_t today);

}  // namespace calendar
}  // namespace qz
