// The supercup of a nation. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/world/rng.hpp"

namespace qz {
namespace supercup {

// Arranges the nation's supercup; called after each nation's cup draw.
void arrange(World& world, std::uint16_t nation, GameRng& rng);

}  // namespace supercup
}  // namespace qz
