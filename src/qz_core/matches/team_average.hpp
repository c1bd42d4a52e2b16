// Averages of a club's line-up over a per-player measure.
#pragma once

#include <cstdint>
#include <functional>

#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/rules/lineup.hpp"

namespace qz::lineup {

using PlayerMeasure = std::function<std::int32_t(const LineupPlayer&)>;

// The average of the measure over the filled starting and substitute places; with none filled,
// over the whole squad; 50 for an empty squad. A slot without a row counts the default row.
std::int32_t team_average(const ClubOverview& overview, const PlayerMeasure& measure);

}  // namespace qz::lineup
