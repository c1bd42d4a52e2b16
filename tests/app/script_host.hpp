// The program's own host, screens, game cycle and script runner in the test's process, on a
// scratch copy of a generated installation: what `brenlow-3.1 --script` plays, with the host and
// its shared state at hand for the test's own checks between two parts of a script.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "qz_core/cycle/cycle.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/script/runner.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {

struct ScriptHost {
    qz::testkit::ScratchDir dir;
    std::optional<qz::Game> game;
    // Empty when the installation does not load (the test has then failed).
    std::unique_ptr<qz::script::ScriptRunner> runner;

    explicit ScriptHost(const qz::testkit::GameInstallationPlan& plan = qz::testkit::demo_game()) {
        qz::testkit::write_game_installation(dir.path(), plan);
        auto loaded = qz::Game::load(dir.path());
        if (!loaded) {
            ADD_FAILURE() << loaded.error().message;
            return;
        }
        game.emplace(std::move(*loaded));
        qz::patches::patch_dialogs(*game);
        auto state = qz::make_shared_state(qz::cycle::new_play_time());
        auto ends = qz::cycle::spawn_game_cycle(game->base(), state, [] { return std::uint64_t{7}; });
        runner = std::make_unique<qz::script::ScriptRunner>(*game, qz::ScreenHost(qz::registry::screen_registry(), state,
                                                                                  std::move(ends)));
    }

    // The failure text of the run, "" for success.
    std::string play(std::string_view text) {
        auto script = qz::script::TestScript::parse(text);
        if (!script) return "the script does not parse";
        const auto outcome = runner->run(script.value());
        return outcome ? qz::script::failure_text(*outcome) : "";
    }
};

}  // namespace brenlow_3_1
