/*
 * Runs ScriptRunner on a ScreenHost with simple screens and a small game cycle in place of the
 * real ones. The cycle asks for a dialog through cycle::exchange, the screen registered for it
 * opens, the runner turns script actions into events, and the screen's Close answers the cycle,
 * which then makes its next request. Rig wires this up, and the tests compare the runner's log,
 * the final state and what the menu screen recorded.
 */
#include "qz_screens/script/runner.hpp"

#include <functional>

#include <gtest/gtest.h>

#include "qz_core/cycle/play_time.hpp"
#include "support/dialog_builder.hpp"

namespace qz::script {
namespace {

using Kind = rch::ControlKind;
using testkit::DialogBuilder;

// A screen that closes with `Done` on a click of its OK button (control 0), opens dialog 20 on
// a click of control 1, and after `close_after` seconds of ticks when that is set.
class TestScreen final : public DialogScreen {
public:
    // Without close_after no number of ticks closes the screen; only a click on control 0 does.
    TestScreen(std::vector<std::uint16_t> dialogs, std::optional<float> close_after = std::nullopt)
        : dialogs_(std::move(dialogs)), close_after_(close_after) {}

    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    void open(ScreenContext&, View& view, const DialogArgs&) override {
        // One object serves every opening of its dialogs, so the time has to start again here;
        // otherwise a second calendar would close on its first tick. The recorded events, flags
        // and ticks are kept across openings.
        elapsed_ = 0;
        for (auto& state : view.states) {
            // Makes the text controls targets for clicks, which the tests with control 41 rely on.
            if (auto* text = state.as<widget::Text>()) text->clickable = true;
        }
    }
    Transition event(ScreenContext&, View&, const UiEvent& event, bool flag) override {
        // Recorded before the decision, so the click that closes the screen is in the list too.
        events.push_back(event);
        flags.push_back(flag);
        if (event == UiEvent{ev::Click{0}}) return transition::Close{answer::Done{}};
        if (event == UiEvent{ev::Click{1}}) return transition::Open{CycleRequest{20, args::Plain{}}};
        return transition::Stay{};
    }
    Transition tick(ScreenContext&, View&, float dt) override {
        ++ticks;
        elapsed_ += dt;
        if (close_after_ && elapsed_ > *close_after_) return transition::Close{answer::Done{}};
        return transition::Stay{};
    }

    std::vector<UiEvent> events;
    std::vector<bool> flags;
    std::size_t ticks = 0;

private:
    std::vector<std::uint16_t> dialogs_;
    std::optional<float> close_after_;
    float elapsed_ = 0;
};

// Dialog 9 (the start menu): 0 OK button, 1 button 101 (opens 20), 2 edit 7 of length 12 at
// (10, 40)-(110, 54), 3 text 41 at (10, 60)-(110, 74), 4 button 5 at (200, 200)-(240, 220).
// Dialog 20: its OK button. Dialog 1000: the calendar, closing after 0.5 s of ticks.
Game test_game() {
    rch::DialogMap dialogs;
    dialogs[9] = DialogBuilder("Start")
                     .control(Kind::Button{1272, 1272}, {0, 0, 40, 20}, 1)
                     .control(Kind::Button{0, 0}, {50, 0, 90, 20}, 101)
                     .control(Kind::Edit{12}, {10, 40, 110, 54}, 7, "alt")
                     .control(Kind::Text{}, {10, 60, 110, 74}, 41, "Titel")
                     .control(Kind::Button{0, 0}, {200, 200, 240, 220}, 5)
                     .build();
    dialogs[20] = DialogBuilder("Kind").control(Kind::Button{1272, 1272}, {0, 0, 40, 20}, 1).build();
    dialogs[1000] = DialogBuilder("Kalender").control(Kind::Button{1272, 1272}, {0, 0, 40, 20}, 1).build();
    // The calendar screen serves 1000 to 1004, but only 1000 and 1001 have a template here, so a
    // cycle should ask for one of those.
    dialogs[1001] = dialogs[1000];
    Game game("/nonexistent", std::move(dialogs), nullptr, {}, {});
    game.settle_help(std::nullopt);
    return game;
}

// The cycle: the start menu, and after its answer the calendar, the start menu again, then the
// end of the cycle.
void test_cycle(GameCycleContext& context) {
    for (std::uint16_t dialog : {9, 1000, 9}) {
        // A failed exchange means no answer will come, so the body returns and lets the cycle end.
        if (!cycle::exchange(context, CycleRequest{dialog, args::Plain{}})) return;
    }
}

struct Rig {
    // Declared before the runner, which is built on it, so that it is destroyed after the runner.
    Game game = test_game();
    TestScreen* menu = nullptr;
    std::unique_ptr<ScriptRunner> runner;

    explicit Rig(cycle::CycleBody body = test_cycle) {
        ScreenRegistry registry;
        auto m = std::make_unique<TestScreen>(std::vector<std::uint16_t>{9});
        // Taken before ownership moves to the registry. The screen itself does not move, so the
        // pointer holds as long as the runner and its host do.
        menu = m.get();
        registry.push_back(registry::entry("menu", std::move(m)));
        registry.push_back(registry::entry("child", std::make_unique<TestScreen>(std::vector<std::uint16_t>{20})));
        registry.push_back(registry::entry(
            "calendar", std::make_unique<TestScreen>(std::vector<std::uint16_t>{1000, 1001, 1002, 1003, 1004}, 0.5f)));
        auto state = make_shared_state(cycle::new_play_time());
        auto ends = cycle::spawn_game_cycle_with(std::move(body), nullptr, state, [] { return 1; });
        runner = std::make_unique<ScriptRunner>(game, ScreenHost(std::move(registry), state, std::move(ends)));
    }

    // The failure text of the run, "" for success.
    std::string run(std::string_view text) {
        auto script = TestScript::parse(text);
        EXPECT_TRUE(script) << text;
        auto outcome = runner->run(script.value());
        return outcome ? failure_text(*outcome) : "";
    }
    const std::vector<std::string>& lines() const { return runner->lines(); }
    const View& top() const { return runner->host().top_view(); }
};

using Lines = std::vector<std::string>;

TEST(ScriptRunner, ScreensActionsAndTheCalendar) {
    Rig rig;
    // Pressing 101 opens dialog 20 over the menu, and its OK leads back to dialog 9, which is
    // logged again. The calendar is dialog 1000 but is addressed and logged as 2; "wait" lets its
    // ticks run until it closes. The last OK ends the cycle and so meets "until end".
    EXPECT_EQ(rig.run("until dialog 9\nnow press 101\non 20 ok\non 9 ok\non 2 wait\nuntil end"), "");
    EXPECT_EQ(rig.lines(), (Lines{"screen 9", "  Press(101)", "screen 20", "  Ok", "screen 9", "  Ok", "screen 2",
                                  "  Wait", "screen 9", "  Ok"}));
}

TEST(ScriptRunner, OnceListsComeFirstAndLaterOnStatementsReplace) {
    Rig rig;
    // The "once" list is used up on the first visit to dialog 9, so the second visit falls to the
    // "on" list. Had "press 5" not been replaced there, the run would be stuck, as that button
    // changes nothing.
    EXPECT_EQ(rig.run("once 9 click 41; ok\non 9 press 5\non 2 wait\non 9 ok\nuntil end"), "");
    EXPECT_EQ(rig.lines(),
              (Lines{"screen 9", "  Click(41)", "  Ok", "screen 2", "  Wait", "screen 9", "  Ok"}));
}

TEST(ScriptRunner, Failures) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // A dialog counts as gone when it closes and also when another opens over it, as "press 101;
    // ok" shows. A click at (600, 470) hits no control, and a double click may not be nested.
    // Dialog 77 is never asked for, so the cycle runs out first.
    const Case cases[] = {
        {"until end", "dialog 9 waits, and the script has no actions for it"},
        {"on 9 ok; ok\nuntil end", "dialog 9 was gone before its actions were done"},
        {"on 9 press 101; ok\nuntil end", "dialog 9 was gone before its actions were done"},
        {"now press 99", "dialog 9 has no control 99"},
        {"now click at 600 470", "dialog 9: the original cannot be driven to a click at 600 470 yet"},
        {"now dbl dbl click 41", "dialog 9: the original cannot be driven to a double click yet"},
        {"repeat 3 days", "there is no season to count days in"},
        {"on 9 ok\non 2 wait\nuntil dialog 77", "the game ended first"},
        {"on 9 press 5\nuntil end", "dialog 9 did not move on"},
    };
    for (const auto& c : cases) {
        // A new rig for each case, because a cycle can be played through once.
        Rig rig;
        EXPECT_EQ(rig.run(c.script), c.failure) << c.script;
    }
}

TEST(ScriptRunner, WaitGivesUpAfterSixtySimulatedSeconds) {
    Rig rig;
    EXPECT_EQ(rig.run("now wait"), "dialog 9 did not move on");
    // Sixty seconds in 1200 steps makes 0.05 s a tick, and one more tick passes the limit. The
    // menu has no closing time, so nothing else ends the wait.
    EXPECT_EQ(rig.menu->ticks, 1201u);
}

TEST(ScriptRunner, DoubleClicksTypingAndPointing) {
    Rig rig;
    EXPECT_EQ(rig.run("now dbl click 41; type 7 abcdefghijklmnop; type 41 x; point at 600 470; point at 20 45"), "");
    EXPECT_EQ(rig.lines(), (Lines{"screen 9", "  Click(41)", "  Click(41)", "  Type(7, \"abcdefghijklmnop\")",
                                  "  Type(41, \"x\")", "  PointAt((600, 470))", "  PointAt((20, 45))"}));
    // The flag marks the second click of a double click. Each typing action adds one event without
    // it, and pointing adds none.
    EXPECT_EQ(rig.menu->flags, (std::vector<bool>{false, true, false, false}));
    const View& view = rig.top();
    // Typing replaces the initial "alt", and the sixteen letters are cut to the field's length of
    // 12.
    EXPECT_EQ(view.states[2].as<widget::Edit>()->text, "abcdefghijkl");
    // A text control is emptied and takes no typing.
    EXPECT_EQ(view.states[3].as<widget::Text>()->text, "");
    // (20, 45) lies in the edit field, control 2. The earlier point at (600, 470) hit nothing,
    // which is no failure for pointing as it is for a click.
    EXPECT_EQ(view.hovered, std::optional<TargetKey>(ev::EditClick{2}));
    EXPECT_EQ(view.pointer, (std::optional<std::pair<float, float>>{{20.0f, 45.0f}}));
}

TEST(ScriptRunner, ClicksByPixelsAndDrags) {
    Rig rig;
    EXPECT_EQ(rig.run("now click at 220 210; drag at 0 0 to 0 0; drag 41 off"), "");
    // Three actions but two events: the drag from a point to itself sends none.
    ASSERT_EQ(rig.menu->events.size(), 2u);
    EXPECT_EQ(rig.menu->events[0], UiEvent(ev::Click{4}));
    // The drop starts at the centre of the text's click target.
    EXPECT_EQ(rig.menu->events[1], UiEvent(ev::Drop{element::Control{3}, std::nullopt, 60, 67, 0, 0}));
}

TEST(ScriptRunner, ADialogThatCannotAppearIsStuck) {
    // The cycle asks for dialog 30 again after every answer, and no screen serves it.
    Rig rig([](GameCycleContext& context) {
        // Repeats the request until an exchange fails, so that the run ends by the runner giving
        // up and not by the cycle coming to its end.
        while (cycle::exchange(context, CycleRequest{30, args::Plain{}})) {
        }
    });
    EXPECT_EQ(rig.run("until dialog 9"), "dialog 30 did not move on");
}

TEST(ScriptRunner, RandomWithoutAGameDoesNothing) {
    Rig rig;
    EXPECT_EQ(rig.run("now random 1 2"), "");
    auto guard = rig.runner->host().lock_state();
    // The random action passed without a game to act on and did not create one.
    EXPECT_FALSE(guard->game);
}

TEST(ScriptRunner, RandomAndDaysWithARunningGame) {
    // A cycle that starts a game at day 5 and asks for the calendar until day 8.
    Rig rig([](GameCycleContext& context) {
        {
            // The inner block gives the lock back before the exchange. Held across it, the lock
            // would keep the host's side from the shared state while the cycle waits for an
            // answer.
            auto guard = context.state->lock();
            guard->game.emplace();
            guard->game->day = 5;
        }
        while (true) {
            if (!cycle::exchange(context, CycleRequest{1001, args::Plain{}})) return;
            auto guard = context.state->lock();
            // Counts before comparing: day 5 becomes 6, 7 and 8, so the calendar is shown three
            // times before the menu.
            if (++guard->game->day == 8) break;
        }
        (void)cycle::exchange(context, CycleRequest{9, args::Plain{}});
    });
    // "repeat 2 days" covers days 5 to 7, and the third calendar is played on the way to dialog 9.
    // "now" acts on the calendar already open, so Random stands before the first Wait.
    EXPECT_EQ(rig.run("on 2 wait\nnow random 1 2\nrepeat 2 days\nuntil dialog 9"), "");
    EXPECT_EQ(rig.lines(), (Lines{"screen 2", "  Random(1, 2)", "  Wait", "screen 2", "  Wait", "screen 2", "  Wait",
                                  "screen 9"}));
    auto guard = rig.runner->host().lock_state();
    EXPECT_EQ(guard->game->day, 8u);
    // The two numbers go straight into the generator's state, and the test's cycle draws nothing
    // from it, so they are still there at the end.
    EXPECT_EQ(guard->game->rng.s1, 1);
    EXPECT_EQ(guard->game->rng.s2, 2);
}

}  // namespace
}  // namespace qz::script
