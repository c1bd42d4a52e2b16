// Tables, promotion, relegation and titles at the season end. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/season/turnover_types.hpp"

namespace qz {
namespace promotion {

// Closes the season's tables; the leagues whose compositions change.
LeagueChanges season_end(World& world, const RandomOrder& random_order);

// Credits the season's titles.
void credit_titles(World& world);

// Puts the next season's team lists of those leagues into effect.
void apply_league_compositions(World& world, const LeagueChanges& changes);

}  // namespace promotion
}  // namespace qz
