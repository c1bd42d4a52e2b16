// The match day: every match due on a day in the simulated countries. For the countries among the
// data folder's first twelve (an absent one is not a playable country), in list order, it plays
// what the calendar holds for the day: the national cup round or the two-legged cup's leg, the
// international cup round (in the step of nation 16 only), then the league match days from the
// top level down. All of it draws from the game's one generator in that order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/data_files.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
struct GameState;
namespace matches {

// Plays every match due on the game's day (already increased) and records the results.
void play_day(World& world, const DataFiles& data, const CalendarTemplate& calendar, GameState& game);

}  // namespace matches
}  // namespace qz
