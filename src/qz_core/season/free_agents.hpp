// Players without a club at the season end. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/season/turnover_types.hpp"

namespace qz {
namespace free_agents {

// Demands, offers and signings of players without a club.
void run(World& world, const std::vector<ReleasedPlayer>& released, const BaseData& base, GameRng& rng);

}  // namespace free_agents
}  // namespace qz
