// The statistics of the season start: the per-team season-day block is stamped and cleared, the
// per-league lists of the statistics store are emptied, each league's new team list is written
// and the season's 30 luck values are drawn.
#pragma once

#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz::statistics {

// Stamps the day of the season into the season-day block and zeroes the records of the
// simulated countries' teams.
void reset_team_block(World& world);

// Empties the top-scorer lists, player lists, season team lists and slot season records, writes
// the new season's team lists and draws the 30 luck values: exactly 30 draws below 30, whether
// or not the statistics block exists.
void reset_season(World& world, GameRng& rng);

}  // namespace qz::statistics
