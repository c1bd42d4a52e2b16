// Friendly matches offered to and by the clubs. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz {
namespace friendly {

// Processes the friendly offers; called once a week.
void daily_offers(World& world, std::uint64_t day);

}  // namespace friendly
}  // namespace qz
