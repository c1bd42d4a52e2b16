// League places judged on one outcome scale: a small code per place, lower is better. A club's
// season target (Team byte 278) is a code on the same scale; the board, the honours, the
// settlement and the player evaluation compare place and target through these operations.
// The codes of the lower places come from the outcome table (384 bytes of the classic
// executable, `RuleTables::settlement_bytes`): row r covers leagues of 10 + 2r clubs, 24 places.
#pragma once

#include <cstdint>
#include <span>

#include "qz_core/world/team.hpp"
#include "qz_core/world/world.hpp"

namespace qz::market {

// The number of clubs of a league: 18 for a level above 5 or a league block missing or shorter
// than 50 bytes; otherwise the block's count as it stands (it may be 0 or negative).
std::int16_t league_size(const World& world, std::uint8_t country, std::uint8_t level);

// The matchdays played in the club's league, at least 0.
std::int16_t league_matchday(const World& world, const Team& team);

// Team byte 278, signed.
std::int8_t season_target(const Team& team);

// The outcome code of the club's current place (its expected outcome while it has no place).
std::int32_t league_place_outcome(const World& world, std::span<const std::uint8_t> table, const Team& team);

// How many places the club must climb to reach its target; 0 when it has.
std::int32_t places_to_target(const World& world, std::span<const std::uint8_t> table, const Team& team);

// How many places the club may drop and still be better than its target.
std::int32_t places_to_spare(const World& world, std::span<const std::uint8_t> table, const Team& team);

}  // namespace qz::market
