/*
 * Walks the first twelve nation records and turns the day's calendar words into matches for the
 * active nations among them. A nation's first calendar row decides between a national cup round
 * and a two-legged tie, nation 16 may get an international round, and `play_leagues` then reads
 * one row per league level. The same generator is handed through all these calls, so moving a step
 * or reordering the records changes the results that follow.
 */
#include "qz_core/matches/match_day.hpp"

#include <algorithm>
#include <span>

#include "qz_core/matches/league_day.hpp"
#include "qz_core/matches/national_cup.hpp"
#include "qz_core/matches/two_legged.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/shared_state.hpp"

namespace qz::matches {

namespace {

constexpr std::size_t kNationRecords = 12;
constexpr int kLevels = 10;
constexpr std::uint16_t kInternationalNation = 16;
constexpr std::uint32_t kLastMatchday = 59;
constexpr std::uint32_t kKindTwoLegged = 0x30;
constexpr std::uint32_t kKindNationalCup = 0x40;
constexpr std::uint32_t kKindInternational = 1;

// The row of the calendar, empty when there is none.
std::span<const std::uint32_t> row_of(const CalendarTemplate& calendar, std::size_t row) {
    if (row >= calendar.rows.size()) return {};
    return calendar.rows[row];
}

// The word of `row` on `day`, none when the row has no such day.
std::optional<std::uint32_t> word_of(const CalendarTemplate& calendar, std::size_t row, std::uint64_t day) {
    const auto r = row_of(calendar, row);
    if (day >= r.size()) return std::nullopt;
    return r[day];
}

// Level l reads calendar row `first_row[nation] + l`: a nation with three levels whose first row
// is 10 uses rows 10, 11 and 12. Level 0 therefore shares its row with the nation's cup words.
void play_leagues(World& world, const CalendarTemplate& calendar, std::uint16_t nation, std::uint64_t day,
                  GameRng& rng) {
    if (nation >= calendar.first_row.size() || nation >= kCountryCount) return;
    const int levels = std::min<int>(world.countries.league_levels(nation), kLevels);
    for (int l = 0; l < levels; ++l) {
        const auto word = word_of(calendar, std::size_t{calendar.first_row[nation]} + static_cast<std::size_t>(l), day);
        // A league word is the bare match day number, 1 to 59. Cup words carry their kind above
        // the low 16 bits, so they fall outside this range and are skipped here.
        if (!word || *word < 1 || *word > kLastMatchday) continue;
        const auto level = static_cast<std::uint8_t>(l);
        const auto league = league_blocks::league_block(world, nation, level);
        if (!league) continue;
        // The word must be one above the i16 stored at offset 70: with 4 stored, only word 5 is
        // played. A negative stored value counts as 0, and a block too short to hold the field
        // expects match day 1.
        const std::uint32_t expected = league->bytes.size() < 72
                                           ? 1
                                           : static_cast<std::uint32_t>(std::max<int>(block_read::i16(league->bytes, 70), 0)) + 1;
        if (*word != expected || league->next_matchday_fixtures().empty()) continue;
        play_league_matchday(world, nation, level, day, rng);
    }
}

}  // namespace

void play_day(World& world, const DataFiles& data, const CalendarTemplate& calendar, GameState& game) {
    const std::uint64_t day = game.day;
    GameRng& rng = game.rng;
    const std::size_t records = std::min(data.countries.size(), kNationRecords);
    for (std::size_t i = 0; i < records; ++i) {
        const auto& record = data.countries[i];
        if (!record) continue;
        // A nation id is an i16 in the classic records: a negative one counts as 0.
        const std::uint16_t nation = record->nation_id >= 0x8000 ? 0 : record->nation_id;
        if (!world.globals.is_active_country(nation)) continue;

        if (nation < calendar.first_row.size()) {
            const std::size_t first = calendar.first_row[nation];
            if (const auto word = word_of(calendar, first, day)) {
                // One word has one kind, so a nation plays at most one of these two cups on a day.
                // The low 16 bits of a national cup word are the round number.
                if (calendar::cell_kind(*word) == kKindNationalCup) {
                    play_national_cup_round(world, nation, row_of(calendar, first), static_cast<int>(*word & 0xFFFF), day,
                                            rng);
                } else if (calendar::cell_kind(*word) == kKindTwoLegged) {
                    play_two_legged_tie(world, calendar, nation, *word, day, rng);
                }
            }
        }
        if (nation == kInternationalNation && calendar.first_row.size() > kInternationalNation) {
            const auto word = word_of(calendar, calendar.first_row[kInternationalNation], day);
            if (word && calendar::cell_kind(*word) == kKindInternational) play_international_round(world, *word, rng);
        }
        play_leagues(world, calendar, nation, day, rng);
    }
}

}  // namespace qz::matches
