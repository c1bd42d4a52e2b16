// Treatment of injured players. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/player.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/season/turnover_types.hpp"

namespace qz {
namespace medical {

// Applies the day's treatment.
Treatment treat_injured(Player& player, GameRng& rng, std::int32_t injury);

}  // namespace medical
}  // namespace qz
