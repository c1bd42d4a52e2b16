// Plays a test script on the running classic game through the probe, so that the same script can
// be watched in both games and their dialogs compared. The runner cannot see the classic game's
// state: it sees only which classic dialog is on top and the day counter. It waits until the
// classic screen has settled, looks up the script's actions for that dialog and turns each into
// clicks, drags and keys. To know where to click it lays the classic dialog out as we do: the
// action is resolved against the dialog's template, and the runner clicks the centre of the
// click target that gives that event in a fresh view of the same template.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qz_screens/host/game.hpp"
#include "qz_screens/host/targets.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/script/probe.hpp"
#include "qz_screens/script/script.hpp"

namespace qz::script::original {

// Consecutive passes on an unchanged screen after which the run gives up.
inline constexpr std::size_t kMaxPasses = 20;

struct ClassicRunner {
    ClassicRunner(const Game& game, Probe probe, bool explore, ClassicTimings timings)
        : probe(std::move(probe)), game(game), explore(explore), timings(timings) {}

    std::vector<std::string> lines;
    std::optional<ClassicScreen> current;  // the screen last written to `lines`
    Probe probe;
    const Game& game;
    std::map<std::uint16_t, std::vector<Action>> on;
    std::map<std::uint16_t, std::deque<std::vector<Action>>> once;
    std::optional<std::pair<float, float>> popup;  // where the last right click went
    bool explore = false;
    ClassicTimings timings;
};

struct ClassicRun {
    std::unique_ptr<ClassicRunner> runner;
    Outcome outcome;
};

ClassicRun run(const Game& game, Probe probe, const TestScript& script, bool explore,
               const ClassicTimings& timings = {});

ScriptResult<std::optional<ClassicScreen>> top_dialog(ClassicRunner& runner);
ScriptResult<std::uint16_t> classic_day(ClassicRunner& runner);
Outcome click(ClassicRunner& runner, float x, float y);

ScriptResult<ClassicScreen> settle(ClassicRunner& runner);
Outcome run_until(ClassicRunner& runner, const Until& goal);
// With `pause` false the action is one half of a double action and the pause after it is left out.
Outcome perform(ClassicRunner& runner, const ClassicScreen& screen, const Action& action, bool pause);

ScriptResult<RectF> target_rect(const rch::DialogTemplate& dialog_template, const View& view, std::uint16_t dialog,
                                const Action& action, const UiEvent& event);
std::optional<RectF> cell_rect(const rch::DialogControl& control, std::uint64_t row, std::uint64_t column);

}  // namespace qz::script::original
