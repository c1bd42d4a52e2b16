// The season-end settlement and the premiums of national cup wins. Still to build, except
// `match_income`: each other operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/rng.hpp"

namespace qz {
namespace settlement {

// Settlement of the human managers' clubs.
void season_settlement(World& world, const BaseData& base);

// Counts down the coaches' contract years.
void contract_years(World& world, GameRng& rng);

// Books the premiums of a won national cup tie (the final when `final`): the club's manager
// (Team byte 136, 1-based) earns Manager i32 356, and 360 in the final, into his i32 280 and the
// club's i32 1248; a club with a cup sponsor (byte 1889 set, bit 3 of byte 2132 clear) adds its
// i32 1912, and 1908 in the final, to its i32 1356. A club without a team is passed over.
void match_income(World& world, std::uint16_t nation, std::uint16_t club, bool final);

}  // namespace settlement
}  // namespace qz
