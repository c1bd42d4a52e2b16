// The automatic line-up that the club overview applies while it is built in a season's first
// week. Still to build: the operation below ends the program when reached.
#pragma once

#include "qz_core/cycle/club_overview.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/world.hpp"

namespace qz::autolineup {

// Rewrites the line-up part of `overview`, just built from `team`, with the automatic line-up
// (mode from the club's training reference and its Extra automation word) and takes every
// unavailable player out of every place.
void for_rating(const World& world, const BaseData& base, const Team& team, ClubOverview& overview);

}  // namespace qz::autolineup
