// Plays a test script on our own screen host, without a window. The runner builds a host, which
// starts the game cycle exactly as the window application does, and takes the place of the
// user: whenever the cycle asks for a dialog, the host opens its screen and the runner performs
// the script's actions for that dialog as events, ticks the screens in simulated time where an
// action must wait, and keeps a transcript of the screens that appeared and the actions done.
//
// Simulated time passes only in `Wait` (0.05 s a tick) and in the 0-s ticks after `Type` and
// `PointAt`, so screens that close themselves after a while (the calendar) need a `Wait`.
// Afterwards the host keeps its stack of open screens for the picture of the final dialogs; the
// cycle thread stays blocked in its request and ends with the process.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qz_screens/host/game.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/script/script.hpp"

namespace qz::script {

// The number by which scripts know a dialog: the calendar's dialogs 1000..1004 are all dialog 2.
constexpr std::uint16_t script_dialog(std::uint16_t dialog) {
    return dialog >= 1000 && dialog <= 1004 ? 2 : dialog;
}

// How often a dialog may be served in a row with actions that leave it where it was, before the
// run gives up on it as stuck.
inline constexpr std::size_t kMaxPassesInPlace = 1000;
// How often the game cycle may ask in a row for the same dialog that no screen serves (the host
// answers such requests at once) before the run gives up on it as stuck.
inline constexpr std::size_t kMaxUnservedRequests = 100;

// How many dialogs an until statement may serve without progress toward its goal (a dialog not
// served since the last progress, or another day of the running game) before the run gives up
// on the dialog that kept coming back as stuck. Actions that send a dialog away only for the
// game to ask for it again would otherwise go round for ever.
inline constexpr std::size_t kMaxRequestsWithoutProgress = 1000;

class ScriptRunner {
public:
    // The program's run: a host over the full registry whose new games all start from `seed`.
    ScriptRunner(const Game& game, std::uint64_t seed);
    // A run on a host at hand (tests drive their own screens and cycle this way).
    ScriptRunner(const Game& game, ScreenHost host);

    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Plays the statements in order; the first failure ends the run.
    Outcome run(const TestScript& script);

    const std::vector<std::string>& lines() const { return lines_; }
    ScreenHost& host() { return host_; }
    const ScreenHost& host() const { return host_; }

private:
    Outcome wait_for_dialog();
    Outcome run_until(const Until& goal);
    void warn_unreachable(const Until& goal) const;
    Outcome perform(std::uint16_t dialog, const Action& action);
    Outcome perform_one(std::uint16_t dialog, const Action& action, bool repeat);
    void note_screen(DialogAction result);
    void deliver(const UiEvent& event, bool repeat);
    std::uint16_t top_dialog() const { return host_.stack().back().view.dialog; }
    bool open_and_serving() const { return !host_.stack().empty() && !host_.waiting(); }
    ScriptResult<InteractionTarget> target_at(std::uint16_t dialog, float x, float y);

    const Game& game_;
    ScreenHost host_;
    std::vector<std::string> lines_;
    std::map<std::uint16_t, std::vector<Action>> on_actions_;
    std::map<std::uint16_t, std::deque<std::vector<Action>>> once_actions_;
    std::size_t screen_changes_ = 0;
};

struct SystemRun {
    std::unique_ptr<ScriptRunner> runner;  // its transcript and host's open screens stay for the caller
    Outcome outcome;
};

SystemRun play_on_system(const Game& game, const TestScript& script);

// The centre of the first target whose event matches the element (the runners' grab and drop
// points); none when no target matches.
std::optional<std::pair<float, float>> next_matching_target(const std::vector<InteractionTarget>& targets,
                                                            const ElementRef& key);

}  // namespace qz::script
