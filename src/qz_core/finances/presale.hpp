// Advance ticket sales of the match days. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/cycle/calendar.hpp"
#include "qz_core/finances/presale_tables.hpp"

namespace qz {
namespace presale {

// Runs the day's advance ticket sales.
void daily_presale(World& world, std::uint64_t day, GameRng& rng, const PresaleTables& tables);

// Plans the club's presale for the next 28 days.
void plan_club_presale(World& world, const CalendarTemplate& calendar, std::uint16_t country, std::uint16_t club, std::uint64_t day, GameRng& rng, const PresaleTables& tables);

}  // namespace presale
}  // namespace qz
