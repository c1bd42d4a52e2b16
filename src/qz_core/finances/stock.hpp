// The share market. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/world/rng.hpp"

namespace qz {
namespace stock {

// Moves the share prices; called once a week.
void daily_update(World& world, std::uint64_t day, GameRng& rng);

}  // namespace stock
}  // namespace qz
