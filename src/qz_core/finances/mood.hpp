// The players' mood. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/player.hpp"

namespace qz {
namespace mood {

// Moves one mood component by one step within 0..120 and recomputes the overall value.
void adjust_component(Player& player, int component, int delta);

}  // namespace mood
}  // namespace qz
