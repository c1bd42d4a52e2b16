// A league block as a savegame holds it (6792 bytes, "0x1a09d48[n]"), from values a test states:
// the name, the clubs by slot, the schedule (a double round robin, or pairs set one by one), the
// result cells of both cycles, the matchdays played, and the league's calendar row.
//
//     LeagueBlockBuilder league("Erste Liga", {4, 9, 2, 7});   // club numbers of slots 0..3
//     league.round_robin();                 // rows 0..5: every pair once at home, once away
//     league.result(0, 1, 2, 1);            // matchday index 0, pair 1 ended 2:1
//     league.play_through(3, /*seed=*/7);   // results for indexes 0..2, three played
//     b.blocks.push_back({league_block_name(3), league.bytes});   // into a WorldBuilder
//     league.calendar_row(base.calendar, row, {20, 27, 34, ...});  // matchday numbers on days
//
// With the second cycle (`second_cycle(true)`) a league of t clubs plays its 2t - 2 schedule
// rows twice: matchday index 2t - 2 + m plays row m again, its results in the columns t + away
// slot of the home slot's row. The count at 50 (`matchdays()`) is the season's, both cycles;
// result(m, ...) takes the index over both cycles and finds the right cell itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/world/calendar.hpp"

namespace qz::testkit {

inline constexpr std::size_t kLeagueBlockSize = 6792;

// "0x1a09d48[n]".
std::string league_block_name(std::size_t n);

struct LeagueBlockBuilder {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kLeagueBlockSize);

    // A league without clubs: every result cell unplayed (255).
    LeagueBlockBuilder();
    // Name, team count and the club numbers of slots 0.. in order; no schedule yet.
    LeagueBlockBuilder(std::string_view name, std::span<const std::uint16_t> clubs);
    LeagueBlockBuilder(std::string_view name, std::initializer_list<std::uint16_t> clubs)
        : LeagueBlockBuilder(name, std::span<const std::uint16_t>(clubs.begin(), clubs.size())) {}

    LeagueBlockBuilder& name(std::string_view text);  // at most 47 bytes, zero after it
    LeagueBlockBuilder& team_count(int t);
    LeagueBlockBuilder& matchday_count(int n);  // the i16 at 50: the schedule rows in use
    LeagueBlockBuilder& played(int n);
    LeagueBlockBuilder& second_cycle(bool on);
    LeagueBlockBuilder& club(int slot, std::uint16_t number);
    // Pair i of schedule row `row`.
    LeagueBlockBuilder& pair(int row, int i, int home, int away);

    // A double round robin for an even number of clubs (the circle method): rows 0..t-2 are the
    // first half, rows t-1..2t-3 the same pairs with home and away exchanged, so every slot
    // plays every other once at home and once away. Sets the matchday count to 2t - 2. Ends the
    // program for an odd t (a league with a resting club sets its pairs one by one).
    LeagueBlockBuilder& round_robin();

    int teams() const;
    // The matchdays of the season: the schedule rows, twice with the second cycle.
    int matchdays() const;
    // The schedule row and the column offset (0, or t in the second cycle) of matchday index m.
    int row_of(int m) const;
    int column_offset_of(int m) const;
    // The offset of the result cell of pair i on matchday index m.
    std::size_t cell_offset(int m, int i) const;

    // The result of pair i on matchday index m, with the half-time goals in bytes 2 and 3.
    LeagueBlockBuilder& result(int m, int i, int home_goals, int away_goals, int home_half = 0,
                               int away_half = 0);
    // Marks the cell of pair i on matchday index m unplayed again.
    LeagueBlockBuilder& unplayed(int m, int i);
    // Results for matchday indexes 0..n-1 from a small generator of its own (the game's random
    // numbers are not touched), and n matchdays played.
    LeagueBlockBuilder& play_through(int n, std::uint64_t seed);

    // Writes matchday numbers 1..days.size() into row `row` of the calendar on the given days
    // (a day past the calendar is an error that ends the program).
    void calendar_row(CalendarTemplate& calendar, std::size_t row, std::span<const std::uint16_t> days) const;
};

// A small seeded generator of the fixture kit's own (splitmix64), so that generated fixtures
// draw nothing from the game's random numbers.
struct KitRandom {
    std::uint64_t state = 0;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int below(std::size_t n) { return static_cast<int>(next() % n); }
    int between(int lo, int hi) { return lo + below(static_cast<std::size_t>(hi - lo + 1)); }
};

// `count` match days from `first`, one a week, leaving out the seven-day steps that fall in
// [break_from, break_to) (a winter break): the days a league plays on.
std::vector<std::uint16_t> weekly_days(std::uint16_t first, int count, std::uint16_t break_from = 0,
                                       std::uint16_t break_to = 0);

// An empty calendar template of the classic size, every nation's first row 0.
CalendarTemplate empty_calendar();

}  // namespace qz::testkit
