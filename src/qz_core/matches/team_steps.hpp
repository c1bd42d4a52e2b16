// Per-team steps of the season and the week. Still to build: each operation below ends the program when reached.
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

// Updates each team's league-position gap at the season end.
void team_position_gap(World& world, const BaseData& base);

// Season start: clears the played matchdays and results of every league block.
void reset_league_matchdays(World& world);

// Season start: clears the national cup blocks.
void league_season_start_setup(World& world);

// Season start: league levels, table slots and top-division seasons of the teams.
void season_start_team_values(World& world);

// Season start: each team's expected outcome and season target (draws).
void season_start_team_targets(World& world, const BaseData& base, GameRng& rng);

}  // namespace qz
