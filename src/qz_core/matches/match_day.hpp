// The match day: every match due on a day in the simulated countries. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/world/data_files.hpp"
#include "qz_core/cycle/calendar.hpp"

namespace qz {
struct GameState;
namespace matches {

// Plays every match due on the game's day (already increased) and records the results.
void play_day(World& world, const DataFiles& data, const CalendarTemplate& calendar, GameState& game);

}  // namespace matches
}  // namespace qz
