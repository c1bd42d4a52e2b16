// The transfer week: the weekly step in which players in the last year of their contracts
// decide whether to extend (from day 217 of the season), old players decide to end their careers,
// and transfer-list rows that stood too long are closed. A player marked to retire (byte 591
// bit 7) stays with his club to the season end, where the rollover releases him.
#pragma once

#include <cstdint>

#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace transfer_week {

// The weekly step: contract ends and retirements over the clubs of the kind-2 countries and then
// the simulated countries (leagues up to level 5), then the stale listings.
void run(World& world, GameRng& rng);

// Closes the transfer-list rows that stood too long (140 days in a simulated country, 30
// elsewhere) and releases the listings of countries without clubs (at the season end all of
// them, otherwise those not listed today).
void close_stale_listings(World& world, bool season_end, GameRng& rng);

// 0 (content) .. 3 (unhappy) from his seven current values; 1 for a record index above 17000.
int satisfaction_grade(const Player& player);

// Whether a player of that age ends his career with the draw s (below 1000).
bool retires(std::int32_t age, bool keeper, std::uint32_t s);

// The chance in percent that a player in his last contract year declines to extend, on that day
// of the season: 0 never, 100 always.
int decline_chance(int season_day, int grade);

}  // namespace transfer_week
}  // namespace qz
