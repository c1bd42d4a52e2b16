// The automatic line-up that the club overview applies while it is built in a season's first
// week: a club whose line-up is set automatically gets it anew, and no club keeps a player who
// may not play in any place.
#pragma once

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/rules/lineup.hpp"
#include "qz_core/world/world.hpp"

namespace qz::autolineup {

// With the club's automation flag (Team i16 at 130) and bit 1 or 2 of its automation word (the
// Extra word at 10244): the automatic line-up (bit 2: without a formation choice) and the bench.
// Then every unavailable player leaves every place.
void for_rating(const LineupRules& rules, ClubOverview& overview);

// The same for the overview just built from `team`, with the base data's line-up rules.
void for_rating(const World& world, const BaseData& base, const Team& team, ClubOverview& overview);

}  // namespace qz::autolineup
