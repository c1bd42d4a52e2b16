// The transfer rounds of the computer clubs. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/world/rng.hpp"

namespace qz {
namespace transfer_week {

// Completes pending transfers.
void complete_pending(World& world, bool season_end, GameRng& rng);

// The weekly transfer round.
void run(World& world, GameRng& rng);

}  // namespace transfer_week
}  // namespace qz
