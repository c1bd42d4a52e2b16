// One of the daily steps of the running game: on two weekdays a pass of draws over the clubs of
// the simulated countries; every day the human managers' squads' counters and mood; every day
// the weather. Many draws have no further effect, but every draw advances the game's random
// sequence, so they are made exactly in this order.
#pragma once

#include <cstdint>
#include <functional>

#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz::world_day {

// Moves mood component `component` (0..6) of a player by `delta` (+1 or -1).
using MoodStep = std::function<void(Player&, int component, int delta)>;

// The step of weekday `weekday` (0..6). The weather's new state and map are stored in the global
// record, where the presale of the match days reads them.
void run(World& world, std::uint64_t weekday, GameRng& rng);
// The same with another mood step in place of the mood code's own.
void run_with(World& world, std::uint64_t weekday, GameRng& rng, const MoodStep& mood);

// The draws of one nation's clubs; nothing else changes.
void country_step(World& world, std::int16_t nation, GameRng& rng);

// Where the weather lives in the global record.
inline constexpr std::int64_t kWeatherMap = 3490;   // 40 rows of 40 cells
inline constexpr std::int64_t kWeatherState = 5090;  // 0..5
inline constexpr int kWeatherSide = 40;

}  // namespace qz::world_day
