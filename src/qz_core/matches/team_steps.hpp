// Per-team steps of the season and the week. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/world/base_data.hpp"

namespace qz {

// Updates each team's league-position gap at the season end.
void team_position_gap(World& world, const BaseData& base);

// Clears two per-team fields of the human-managed clubs at every week end.
void day_cycle_team_reset(World& world);

}  // namespace qz
