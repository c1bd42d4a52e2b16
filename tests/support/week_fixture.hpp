// A running game for tests of the week loop: base data with a small calendar and one country, a
// world from the world builder, a game state with human managers, and a table of week steps whose
// entries only record their names (or whatever a test puts in their place).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qz_core/cycle/run_game.hpp"
#include "qz_core/cycle/week_steps.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit {

// The names of the steps and dialogs in the order they came.
struct CallLog {
    std::mutex mutex;
    std::vector<std::string> calls;
    void add(std::string name) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(name));
    }
};

// Every entry records its own name ("youth_day", "play_day" ...) and gives an empty result.
WeekSteps recording_steps(CallLog& log);

// The nation of country 0 of the fixture's base data and the first team of its clubs.
inline constexpr std::uint16_t kFixtureNation = 7;
inline constexpr std::int16_t kFixtureFirstTeam = 10;
inline constexpr std::size_t kFixtureClubs = 18;

// Base data: country 0 (nation 7) with 18 clubs and one league whose calendar row (row 1) has a
// matchday on every seventh day up to `last_matchday`.
BaseData fixture_base(std::uint64_t last_matchday = 300);

// A world builder in which nation 7's clubs are Team records 10..27 with squads of `squad`
// players each (player ids from 1 on), and human slot 0 manages club `club` of it.
WorldBuilder fixture_world(std::size_t squad = 20, std::uint16_t club = 3);

// A game state of one human with club `club` of country 0 and his club overview.
GameState fixture_game(std::uint16_t club = 3, std::size_t squad = 20);

}  // namespace qz::testkit
