// Daily events of the human managers. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/rng.hpp"

namespace qz {
namespace human_day {

// One value per human slot, 0xFFFF for none.
std::array<std::uint16_t, 4> roll_events(GameRng& rng, std::uint64_t weekday);

}  // namespace human_day
}  // namespace qz
