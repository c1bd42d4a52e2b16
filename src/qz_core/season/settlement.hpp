// The season-end settlement. Still to build: each operation below ends the program when reached.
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

}  // namespace settlement
}  // namespace qz
