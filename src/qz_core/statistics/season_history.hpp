// Histories, all-time tables and coefficients kept from season to season. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz {
namespace statistics {

// Shifts the per-country five-year histories.
void roll_yearly_histories(World& world);

// Copies the finished season into the history records.
void archive_season(World& world);

// Adds the finished season to the all-time tables.
void add_season_to_alltime(World& world);

// Shifts the countries' yearly coefficients.
void roll_country_coefficients(World& world);

}  // namespace statistics
}  // namespace qz
