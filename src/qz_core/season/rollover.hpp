// Squads and contracts from one season to the next. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/season/turnover_types.hpp"

namespace qz {
namespace rollover {

// Season end of the human managers' squads.
void human_squads(World& world, GameRng& rng);

// Marks every squad player of the simulated countries for the new season.
void mark_squad_players(World& world);

// Releases the players whose contracts end.
std::vector<ReleasedPlayer> contracts_and_youth(World& world, GameRng& rng);

// Season reset of the simulated countries' teams and squads.
void reset_country_squads(World& world, GameRng& rng);

// The same reset for the further listed teams.
void reset_listed_teams(World& world, GameRng& rng);

}  // namespace rollover
}  // namespace qz
