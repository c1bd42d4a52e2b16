// Automatic line-ups of the computer-managed teams. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/world/base_data.hpp"

namespace qz {
namespace autolineup {

// Sets the line-up and team strength of every computer-managed team.
void all_teams(World& world, const BaseData& base);

}  // namespace autolineup
}  // namespace qz
