// The start of a season and the weekly copy of the managers' club data. Still to build: each operation below ends the program when reached.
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
namespace season {

// Starts the new season; afterwards the Globals season year holds the new year.
void start_new_season(World& world, GameRng& rng, const BaseData& base);

// Copies the human managers' club data into their Manager records.
void store_manager_club_data(World& world);

}  // namespace season
}  // namespace qz
