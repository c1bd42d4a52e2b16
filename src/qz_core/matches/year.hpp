// The year planner's entries of the managers. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/cycle/calendar.hpp"

namespace qz {
namespace year {

// Processes the planner entries at the start of a season.
void process_day(World& world, const CalendarTemplate& calendar);

// Turns the planner entries of that day into events.
void daily_entries(World& world, const CalendarTemplate& calendar, std::uint64_t day);

}  // namespace year
}  // namespace qz
