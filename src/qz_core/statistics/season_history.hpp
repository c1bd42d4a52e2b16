// The statistics of the season end: the yearly histories of every club and player, the best
// squad of each season, the league histories and final standings, the all-time tables and the
// country coefficient ranking. Each step reads the league blocks, teams and players as the steps
// before it left them, so the season end calls them in a fixed order between its own steps.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

// Moves the clubs' five-year and twenty-year histories on by one year and writes the finished
// year; adds a season history byte to every squad player who played; offers each club's squad
// strength to the best-squad list.
void roll_yearly_histories(World& world);

// Keeps last season's club figures, then writes the final standings and the league history of
// every league with a statistics slot.
void archive_season(World& world);

// Adds the full, home and away tables of each simulated country's top league to its all-time
// tables.
void add_season_to_alltime(World& world);

// Moves the countries' yearly coefficients on by one year and orders the rows by their
// five-year totals, largest first.
void roll_country_coefficients(World& world);

// The status byte (Team byte 266) of each club number of the country; 0 for a negative number
// or a club without a Team record.
std::vector<std::uint8_t> team_status_bytes(const World& world, int country,
                                            std::span<const std::int16_t> clubs);

}  // namespace qz::statistics
