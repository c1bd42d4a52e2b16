// The new-game summary 256: its rows and buttons, and the game cycle's confirmation asked through
// the real host and registry.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "qz_core/cycle/play_time.hpp"
#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/screens/start/new_game_summary.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace new_game_summary_test {

namespace summary = screens::new_game_summary;

// The tests address these controls by index: 0 is OK, 1 is Cancel, 2 the list, 3 a button with
// Cancel's id but OK's picture, and 4 a button with neither a known id nor a known picture.
rch::DialogTemplate summary_dialog() {
    return testkit::DialogBuilder("Neues Spiel")
        .button(1, 1272)
        .button(2, 1260)
        .control(rch::ControlKind::List{}, {10, 40, 400, 300}, summary::kList)
        .button(2, 1272)
        .button(7, 0)
        .build();
}

TEST(NewGameSummary, ListsTheHumansAndAnswersByPictureAndId) {
    // The base data is null, so opening the screen and answering its events must get by with the
    // dialog and the shared state.
    const Game game{{}, {}, nullptr, {}, {}};
    const rch::DialogTemplate d = summary_dialog();
    SharedState state;
    HumanSetup first;
    first.first_name = "Otto";
    first.last_name = "Rehm";
    state.setup.humans = {first};
    View view = View::make(d, summary::kDialog);
    summary::NewGameSummaryScreen screen;
    ScreenContext context{game, d, state};
    screen.open(context, view, args::Plain{});
    // Rows are numbered from 1, and the name is joined from the first and last name in the setup.
    EXPECT_EQ(view.states[2].as<widget::List>()->items, (std::vector<std::string>{"1. Otto Rehm"}));

    const Transition done = transition::Close{answer::Done{}};
    const Transition cancel = transition::Close{answer::Cancel{}};
    EXPECT_EQ(screen.event(context, view, ev::Click{0}, false), done);
    EXPECT_EQ(screen.event(context, view, ev::Click{1}, false), cancel);
    // The picture outranks the id: index 1 has the same id 2 but picture 1260, and it cancels.
    EXPECT_EQ(screen.event(context, view, ev::Click{3}, false), done);  // id 2 with the OK picture
    EXPECT_EQ(screen.event(context, view, ev::Click{2}, false), (Transition{transition::Stay{}}));
    EXPECT_EQ(screen.event(context, view, ev::Click{4}, false), (Transition{transition::Stay{}}));
    EXPECT_EQ(screen.event(context, view, ev::Row{2, 0}, false), (Transition{transition::Stay{}}));
}

// The cycle asks only for the confirmation; the host serves it with the registry's screen.
int confirmation_through_the_host(std::size_t button) {
    rch::DialogMap dialogs{{summary::kDialog, summary_dialog()}};
    const Game game{{}, std::move(dialogs), nullptr, {}, {}};
    // Atomic because the cycle writes it while this function polls it; -1 means not answered yet.
    std::atomic<int> result{-1};
    auto state = make_shared_state(cycle::new_play_time());
    static const StartSteps steps{};
    const BaseData base;
    // The body captures result and base by reference, so both must outlive the cycle that runs it.
    auto body = [&result, &base](GameCycleContext& c) {
        cycle::StartEnvironment env{base, *c.state, [&c](CycleRequest r) { return cycle::exchange(c, std::move(r)); },
                             c.seed_source, steps, [](bool) { return true; }};
        result = cycle::confirm_new_game(env);
    };
    auto ends = cycle::spawn_game_cycle_with(body, nullptr, state, [] { return 1; });
    ScreenHost host(registry::screen_registry(), state, std::move(ends));
    // One deadline covers both waits, for the screen to appear and for the answer, so a stuck
    // cycle ends in a failed check instead of hanging.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() < until) {
        host.poll(game);
        // The stack is tested first, as there is no top view to ask while it is empty. The click
        // must wait until the summary is on top and the host is no longer waiting.
        shown = !host.stack().empty() && !host.waiting() && host.top_view().dialog == summary::kDialog;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(shown);
    host.event(game, ev::Click{button}, false);
    while (result < 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return result;
}

TEST(NewGameSummary, TheCycleConfirmsWithOkAndNotWithCancel) {
    EXPECT_EQ(confirmation_through_the_host(0), 1);
    EXPECT_EQ(confirmation_through_the_host(1), 0);
}

}  // namespace new_game_summary_test
}  // namespace qz
