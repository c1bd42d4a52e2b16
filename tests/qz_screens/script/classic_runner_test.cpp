// The runner against the classic game, on a probe of the test's own that plays a few screens:
// the once-queues before the on-lists, the exploring choices, waiting for a change, drags between
// controls and onto the first list, and the click rectangles of the events that the fresh view
// has no click target for.
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "qz_screens/script/original.hpp"
#include "qz_screens/script/resolve.hpp"
#include "quick_timings.hpp"
#include "support/dialog_builder.hpp"
#include "support/fake_probe.hpp"

namespace qz::script {
namespace classic_runner_test {

using Kind = rch::ControlKind;
using qz::testkit::FakeProbe;
using original::ClassicRun;

ClassicTimings classic_runner_quick() { return quick_classic_timings(); }

// The probe's answer to "dialogs" with one dialog on top, in a window of its own number.
std::string classic_runner_top(std::uint16_t dialog) { return fmt::format("ok 1 {}:{:#x}:0x10:0x0:0\n", dialog, dialog); }

// Dialog 12: an OK button (id 1) at (100, 100)-(140, 120) and a plain button (id 2) at
// (200, 100)-(240, 120). Dialog 20: an OK button and options 5 of two items, the second reaching
// past the control's bottom. Dialog 30: two buttons and a list 8 of row height 0 with columns
// at 0 and 50. Dialog 31: a button and no list.
Game classic_runner_game() {
    rch::DialogMap dialogs;
    dialogs[12] = testkit::DialogBuilder("Zwoelf")
                      .control(Kind::Button{1272, 1272}, {100, 100, 140, 120}, 1)
                      .control(Kind::Button{1273, 1273}, {200, 100, 240, 120}, 2)
                      .build();
    Kind::Options options;
    options.items.push_back(rch::OptionItem{"A", {0, 0, 80, 14}, {}});
    options.items.push_back(rch::OptionItem{"B", {0, 16, 200, 60}, {}});
    dialogs[20] = testkit::DialogBuilder("Zwanzig")
                      .control(Kind::Button{1272, 1272}, {100, 300, 140, 320}, 1)
                      .control(options, {300, 200, 400, 240}, 5)
                      .build();
    Kind::List list;
    list.tab_stops = {rch::TabStop{255, 0, 0}, rch::TabStop{255, 0, 50}};
    dialogs[30] = testkit::DialogBuilder("Dreissig")
                      .control(Kind::Button{1272, 1272}, {100, 100, 140, 120}, 3)
                      .control(Kind::Button{1273, 1273}, {200, 200, 260, 240}, 4)
                      .control(list, {10, 20, 210, 300}, 8)
                      .build();
    dialogs[31] = testkit::DialogBuilder("Einunddreissig").control(Kind::Button{1272, 1272}, {0, 0, 20, 20}, 3).build();
    return Game("/nonexistent", std::move(dialogs), nullptr, {}, {});
}

std::vector<std::string> classic_runner_sent(std::vector<std::string> commands) {
    std::erase_if(commands, [](const std::string& c) { return c == "dialogs" || c.rfind("peek", 0) == 0; });
    return commands;
}

struct ClassicRunnerPlay {
    ClassicRun run;
    std::vector<std::string> sent;
    std::string failure;
};

// Plays the script on a probe whose dialog on top is `top(k)` after k commands other than
// "dialogs" and peeks.
template <class Top>
ClassicRunnerPlay classic_runner_play(const std::string& text, Top top, bool explore = false) {
    const Game game = classic_runner_game();
    std::atomic<int> acted{0};
    FakeProbe server([&](const std::string& command) -> std::optional<std::string> {
        if (command == "dialogs") return top(acted.load());
        if (command.rfind("peek", 0) != 0) ++acted;
        return "ok\n";
    });
    ClassicRunnerPlay out;
    auto probe = Probe::connect(server.port(), classic_runner_quick());
    EXPECT_TRUE(probe);
    if (!probe) return out;
    auto script = TestScript::parse(text);
    EXPECT_TRUE(script) << text;
    if (!script) return out;
    out.run = original::run(game, std::move(probe.value()), script.value(), explore, classic_runner_quick());
    out.sent = classic_runner_sent(server.commands());
    out.failure = out.run.outcome ? failure_text(*out.run.outcome) : "";
    return out;
}

TEST(ClassicRunnerScripts, OnAndOnceAloneAskTheProbeNothing) {
    const auto play = classic_runner_play("once 12 press 1\non 12 ok\nonce 12 press 2\n",
                                          [](int) { return classic_runner_top(12); });
    EXPECT_EQ(play.failure, "");
    EXPECT_TRUE(play.run.runner->lines.empty());
    EXPECT_TRUE(play.sent.empty());
}

// Dialog 12 and dialog 13 take turns, one click each, until dialog 14 comes after the sixth.
TEST(ClassicRunnerScripts, TheOnceListsComeFirstInTheirOrderThenTheOnList) {
    const auto play = classic_runner_play("once 12 press 2\nonce 12 ok\non 12 press 1\non 13 click at 5 5\nuntil dialog 14\n",
                                          [](int k) { return classic_runner_top(k >= 6 ? 14 : k % 2 == 0 ? 12 : 13); });
    EXPECT_EQ(play.failure, "");
    EXPECT_EQ(play.run.runner->lines,
              (std::vector<std::string>{"screen 12", "  Press(2)", "screen 13", "  ClickAt((5, 5))", "screen 12", "  Ok",
                                        "screen 13", "  ClickAt((5, 5))", "screen 12", "  Press(1)", "screen 13",
                                        "  ClickAt((5, 5))", "screen 14"}));
    EXPECT_EQ(play.sent, (std::vector<std::string>{"click 220 110", "click 5 5", "click 120 110", "click 5 5",
                                                   "click 120 110", "click 5 5"}));
}

// Exploring: OK in the first pass; when that left the screen as it was, the first option of the
// first Options control in the second; then OK again.
TEST(ClassicRunnerScripts, ExploringTakesOkThenTheFirstOptionOnAnUnchangedScreen) {
    const auto play = classic_runner_play("until dialog 21\n", [](int k) { return classic_runner_top(k >= 3 ? 21 : 20); }, true);
    EXPECT_EQ(play.failure, "");
    EXPECT_EQ(play.run.runner->lines,
              (std::vector<std::string>{"screen 20", "  (exploring)", "  Ok", "  (exploring)", "  Choose(5, 0)",
                                        "  (exploring)", "  Ok", "screen 21"}));
    EXPECT_EQ(play.sent, (std::vector<std::string>{"click 120 310", "click 339 207", "click 120 310"}));
    // Without exploring, the same screen has no actions.
    const auto plain = classic_runner_play("until dialog 21\n", [](int) { return classic_runner_top(20); });
    EXPECT_EQ(plain.failure, "dialog 20 waits, and the script has no actions for it");
}

TEST(ClassicRunnerScripts, WaitEndsWhenTheScreenChangesAndIsStuckWhenItNeverDoes) {
    // The screen changes on its own after some polls: Wait sends nothing and returns.
    std::atomic<int> polls{0};
    const auto changing = classic_runner_play("now wait\nuntil dialog 13\n", [&](int) {
        return classic_runner_top(++polls > 40 ? 13 : 12);
    });
    EXPECT_EQ(changing.failure, "");
    EXPECT_EQ(changing.run.runner->lines, (std::vector<std::string>{"screen 12", "  Wait", "screen 13"}));
    EXPECT_TRUE(changing.sent.empty());
    const auto still = classic_runner_play("now wait\n", [](int) { return classic_runner_top(12); });
    EXPECT_EQ(still.failure, "dialog 12 did not move on");
    EXPECT_EQ(still.run.runner->lines, (std::vector<std::string>{"screen 12", "  Wait"}));
}

TEST(ClassicRunnerScripts, DragsGoFromCentreToCentreOrOntoTheFirstList) {
    struct Case {
        std::uint16_t dialog;
        const char* action;
        std::vector<std::string> sent;
        const char* failure;
    };
    const Case cases[] = {
        {30, "drag 3 4", {"drag 120 110 230 220"}, ""},
        {30, "drag 3 off", {"drag 120 110 110 160"}, ""},
        {30, "drag at -5 7 to 600 470", {"drag -5 7 600 470"}, ""},
        {31, "drag 3 off", {}, "dialog 31: the original cannot be driven to Drag(Control(3), None) yet"},
        {31, "drag 3 9", {}, "dialog 31 has no control 9"},
    };
    for (const Case& c : cases) {
        const std::uint16_t dialog = c.dialog;
        const auto play = classic_runner_play(fmt::format("now {}\n", c.action), [dialog](int) { return classic_runner_top(dialog); });
        EXPECT_EQ(play.failure, c.failure) << c.action;
        EXPECT_EQ(play.sent, c.sent) << c.action;
    }
}

// The events the fresh view has no click target for: an option's own rectangle (its second
// corner held inside the control), a cell of a list by its columns and rows (14 pixels a row
// when the list gives none), and nothing for an option past the last.
TEST(ClassicRunnerScripts, ClickRectanglesOfOptionsAndListCells) {
    const Game game = classic_runner_game();
    struct Case {
        std::uint16_t dialog;
        const char* action;
        std::optional<RectF> rect;
    };
    const Case cases[] = {
        {20, "row 5 0", RectF{300, 200, 380, 214}},
        {20, "row 5 1", RectF{300, 216, 400, 240}},
        {20, "row 5 2", std::nullopt},
        {30, "cell 8 0 0", RectF{10, 21, 60, 35}},
        {30, "cell 8 2 1", RectF{60, 49, 210, 63}},
        {30, "cell 8 1 5", RectF{10, 35, 210, 49}},
    };
    for (const Case& c : cases) {
        const auto& t = game.dialogs().at(c.dialog);
        auto action = Action::parse(c.action);
        ASSERT_TRUE(action) << c.action;
        auto event = resolve_action(t.controls, c.dialog, *action);
        ASSERT_TRUE(event) << c.action;
        const View view = View::make(t, c.dialog);
        const auto rect = original::target_rect(t, view, c.dialog, *action, event.value());
        if (c.rect) {
            ASSERT_TRUE(rect) << c.action << ": " << failure_text(rect.failure());
            EXPECT_EQ(rect.value(), *c.rect) << c.action;
        } else {
            EXPECT_FALSE(rect) << c.action;
        }
    }
    // The same cell through the runner: a click at its centre.
    const auto play = classic_runner_play("now cell 8 2 1\n", [](int) { return classic_runner_top(30); });
    EXPECT_EQ(play.failure, "");
    EXPECT_EQ(play.sent, (std::vector<std::string>{"click 135 56"}));
}

}  // namespace classic_runner_test
}  // namespace qz::script
