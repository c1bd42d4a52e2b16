// Averages of a club's line-up over a per-player measure. Still to build: each operation below
// ends the program when reached.
#pragma once

#include <cstdint>
#include <functional>

#include "qz_core/cycle/club_overview.hpp"
#include "qz_core/matches/lineup.hpp"

namespace qz::lineup {

using PlayerMeasure = std::function<std::int32_t(const LineupPlayer&)>;

// The average of the measure over the line-up's players; 50 for an empty squad.
std::int32_t team_average(const ClubOverview& overview, const PlayerMeasure& measure);

// The two parts of a player's strength that the week plans average.
std::int32_t strength_part_a(const LineupPlayer& player);
std::int32_t strength_part_b(const LineupPlayer& player);

}  // namespace qz::lineup
