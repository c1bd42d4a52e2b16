// The forecast of a league's final table: the remaining match days played out with a generator of
// its own, seeded by the number of match days played, so the forecast stays the same all through
// one match day and changes when the next is played. Results come from bands of the two teams'
// distance in the current table: the better-placed team wins more often and by more goals.
//
// The forecast changes nothing: not the world, and not the draw log of a scripted run (its draws
// are no part of the game's run).
#pragma once

#include <vector>

#include "qz_core/statistics/table.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/world.hpp"

namespace qz::statistics {

// The forecast final table, ordered by points, goal difference, goals for and matches played
// (goal difference first whatever the league's own rule). Played counts are the current table's.
std::vector<LeagueTableRow> table_forecast(const World& world, const LeagueBlock& block);

}  // namespace qz::statistics
