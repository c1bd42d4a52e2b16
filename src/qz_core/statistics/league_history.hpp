// The league history: the last ten finished seasons of every league with a statistics slot, as
// the season end archives them in block "0xb1f860". One stored season turns back into its final
// table (recomputed from the stored results at 3 points a win, whatever the league's own rule
// was), its position markers, its clubs and its first-round results.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

struct HistoryRow {
    std::uint16_t played = 0;
    std::uint16_t points = 0;  // compared as i16: deductions can make it negative
    std::uint16_t goals_for = 0;
    std::uint16_t goals_against = 0;
    std::uint8_t club = 0;
    std::uint8_t flags = 0;  // bit 7 ranked last, bits 0-1 three-point deductions
    friend bool operator==(const HistoryRow&, const HistoryRow&) = default;
};

// Plain bytes without default values, so that a season's grid of them is cleared and copied as a
// block: value-initialise one (`HistoryCell{}`) for an unplayed cell.
struct HistoryCell {
    bool played;
    std::uint8_t home_goals;
    std::uint8_t away_goals;
    friend bool operator==(const HistoryCell&, const HistoryCell&) = default;
};

struct LeagueHistory {
    std::vector<HistoryRow> rows;     // the final table, ranked
    std::vector<std::int16_t> markers;  // marker of final position p
    std::vector<std::uint8_t> clubs;    // club number of each team slot
    // n x n cells, home slot j's row from j * n: the first round only.
    std::vector<HistoryCell> results;
    std::uint16_t country = 0;

    const HistoryCell& result(std::size_t home, std::size_t away) const { return results[home * clubs.size() + away]; }
};

// Season 0 is the oldest of the ten, 9 the newest; none without a slot, a block, a whole entry
// or a team count in 1..24.
std::optional<LeagueHistory> league_history(const World& world, std::int16_t country, std::uint8_t level,
                                            std::uint16_t season);

// The table order (less: a before b): rows not ranked last first, then points, then goals and
// goal difference in the rule's order (1 = goals first), then matches played; all as i16.
std::weak_ordering compare_history_rows(const HistoryRow& a, const HistoryRow& b, std::uint16_t rule);

}  // namespace qz::statistics
