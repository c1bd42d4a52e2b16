// The season odds of all teams. Still to build: each operation below ends the program when reached.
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
namespace season_odds {

// Top-scorer and coach odds of all simulated countries; called inside the season start.
void season_start(World& world, GameRng& rng);

// Recomputes the odds; called once at the start of a season.
void update(World& world, const BaseData& base, GameRng& rng);

}  // namespace season_odds
}  // namespace qz
