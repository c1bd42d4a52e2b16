// The outermost loop of the game-cycle thread: the start menu (dialog 9) and its branches — the
// new-game setup, loading a saved game, the two network variants that end in a stub, the
// highscores — and, once a game exists, the running game. It ends on the quit choice or when
// the host goes.
//
// The loop holds the shared-state lock only for short steps and never while a request is
// outstanding; the one longer hold builds a new game, so that no screen sees it half-built.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "qz_core/cycle/cycle.hpp"
#include "qz_core/cycle/run_game.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_files/result.hpp"

namespace qz::cycle {

// What the start menu works with.
struct StartEnvironment {
    const BaseData& base;
    StateMutex& state;
    Ask ask;
    SeedSource seed;
    const StartSteps& steps;
    // The running game: true when the cycle ends, false for back to the start menu.
    std::function<bool(bool show_overlay)> run_game;
};

// The start menu until the quit choice or a closed channel.
void run_start_menu(const StartEnvironment& env);

// Dialog 256: 1 for `Done`, 0 for any other answer, 2 when the host is gone.
int confirm_new_game(const StartEnvironment& env);

// Dialog 416, the network game that is not played: true when the host is gone.
bool network_game_stub(const StartEnvironment& env);

// The job offers of the human managers after a new game: true when the host is gone.
bool start_careers(const StartEnvironment& env);

// "saves/<name>.qtx" in the game directory, as the folder spells it when it holds the file in
// another case; an error when the name is not a plain file name.
Result<std::filesystem::path> savegame_path(const std::filesystem::path& game_dir, std::string_view name);

// The running game of a loaded savegame's world, its generator in the two given states.
GameState game_state_from_world(const World& world, const BaseData& base, std::int64_t first_state,
                                std::int64_t second_state, const StartSteps& steps);

}  // namespace qz::cycle
