// Entry into the European cups. Still to build: each operation below ends the program when reached.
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
namespace europe_entry {

// The European cup places per simulated country.
void fill_places(World& world, const BaseData& base);

// Enters the clubs into the European cups.
void enter_clubs(World& world, GameRng& rng);

}  // namespace europe_entry
}  // namespace qz
