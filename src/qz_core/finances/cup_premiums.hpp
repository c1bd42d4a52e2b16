// The premiums a national cup win pays: the manager's contract bonus per won tie (and for the
// final) and, for a club with a cup sponsor, the sponsor's money.
#pragma once

#include <cstdint>

#include "qz_core/world/world.hpp"

namespace qz::settlement {

// Books the premiums of a won national cup tie (the final when `final`): the club's manager
// (`Team::human_manager`) earns Manager i32 356, and 360 in the final, into his i32 280 and the
// club's i32 1248; a club with a cup sponsor (byte 1889 set, bit 3 of byte 2132 clear) adds its
// i32 1912, and 1908 in the final, to its i32 1356. A club without a team is passed over.
void match_income(World& world, std::uint16_t nation, std::uint16_t club, bool final);

}  // namespace qz::settlement
