// How well a club's current line-up plays together, 0..200 (shown in tenths): how long its core
// players have been at the club, whether the starting players stand in their own positions,
// whom they like and dislike among the later places, their mood and long injuries. Computed on
// demand from the club overview; never stored.
#pragma once

#include <cstdint>

#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/date.hpp"
#include "qz_core/world/rules/lineup.hpp"

namespace qz::cohesion {

std::int32_t compute(const LineupRules& rules, const ClubOverview& overview, const Date& today);

}  // namespace qz::cohesion
