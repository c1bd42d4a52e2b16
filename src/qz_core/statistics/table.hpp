// League tables, computed on demand from a league block: nothing stores a table. One counting
// loop gives every kind (full, home, away, the two halves of the season, half-time, second-half
// goals, two points a win); the rows are ordered by the classic rules.
#pragma once

#include <compare>
#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/world.hpp"

namespace qz::statistics {

struct LeagueTableRow {
    std::uint64_t index = 0;  // league team index
    std::int32_t played = 0;
    std::int32_t points = 0;
    std::int32_t goals_for = 0;
    std::int32_t goals_against = 0;
    std::int32_t wins = 0;
    std::int32_t draws = 0;
    std::int32_t losses = 0;
    std::uint16_t team = 0;   // club number (bit 15 set: no team)
    std::uint16_t flags = 0;  // Team u16 at 266: bits 0-1 three-point deductions, bit 7 placed last

    friend bool operator==(const LeagueTableRow&, const LeagueTableRow&) = default;
};

enum TableKind : std::uint8_t {
    kFullTable = 0,
    kHomeTable = 1,
    kAwayTable = 2,
    kFirstHalfTable = 3,
    kSecondHalfTable = 4,
    kHalfTimeTable = 5,
    kSecondHalfGoalsTable = 6,
    kTwoPointsTable = 7,
};

// Counts one side's result into its row: the points of a win (`win_points`), a draw's one point
// or a loss, the goals, and with `extra_point` a point more for three goals or more.
void count_side(LeagueTableRow& row, std::int32_t own, std::int32_t other, std::int32_t win_points, bool extra_point);

// The table of one league. `with_rules` counts the points deductions and the extra point for
// three goals; every caller but the forecast passes true. Kinds above 7 count as the full table.
std::vector<LeagueTableRow> league_table(const World& world, const LeagueBlock& block,
                                         std::uint8_t kind, bool with_rules);
// The table with rules.
std::vector<LeagueTableRow> table_of(const World& world, const LeagueBlock& block, std::uint8_t kind);

// The rows before any match is counted, one per league team index.
std::vector<LeagueTableRow> init_table_rows(const World& world, const LeagueBlock& block,
                                            bool with_rules);

// The order of two rows (less: a ranks before b): teams placed last (flags bit 7) below the
// others, then points, then goals for and goal difference in the league's order, then matches
// played; rows equal in all of these are equivalent.
std::weak_ordering compare_table_rows(const LeagueTableRow& a, const LeagueTableRow& b,
                                      bool goals_for_first);

// The block as the statistics read it. A block holds 24 team slots and 96 fixture rows (the
// rows that fit before the results), so larger counts are damage and read as 24 and 96 (through
// a copy with the counts mended, kept in `copy`). Without this a forged count would make one
// table walk hundreds of millions of fixtures.
inline constexpr int kFixtureRows = 96;
LeagueBlock bounded_league(const LeagueBlock& block, std::vector<std::uint8_t>& copy);

// Sorts the rows stably by `compare_table_rows` (equivalent rows keep their order).
void sort_table_rows(std::span<LeagueTableRow> rows, bool goals_for_first);

}  // namespace qz::statistics
