/*
 * Drives the dialog keyboard handling one update at a time and reads the result from the view, the
 * control states and the events the screen received. Input takes two paths: text, Tab and
 * Backspace arrive as key messages, while arrows, Enter and Escape are read from the pressed and
 * held state of the physical keys. A test sets the focus and queues its messages first, then runs
 * a frame, because the frame uses up what was queued.
 */
#include "app/dialog/keys.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "dialog_rig.hpp"
#include "engine/input.hpp"
#include "support/dialog_builder.hpp"

namespace brenlow_3_1::dialog {
namespace {

using Kind = qz::rch::ControlKind;
using engine::LogicalKey;
using engine::PhysicalKey;
using qz::testkit::DialogBuilder;
using testing::DialogRig;
namespace ev = qz::ev;

// Dialog 9: 0 OK, 1 Cancel, 2 and 3 edit fields of up to 6 characters, 4 an option group with
// the classic check mark. Dialog 30: a list of three rows and nothing else. Dialog 466: option
// group but its screen takes the arrows itself.
qz::rch::DialogMap keys_dialogs() {
    qz::rch::DialogMap map;
    // The tests address controls by this build order: focus 2 and 3, clicks 0 and 1. The option
    // group has to stay last, since the rig's option() reads the last state.
    map[9] = DialogBuilder("Name")
                 .control(Kind::Button{1272, 1272}, {0, 0, 40, 20}, 1)
                 .control(Kind::Button{1260, 1260}, {50, 0, 90, 20}, 2)
                 .control(Kind::Edit{6}, {10, 40, 110, 54}, 7, "alt")
                 .control(Kind::Edit{6}, {10, 60, 110, 74}, 8, "neu")
                 .options({"A", "B", "C"})
                 .build();
    map[30] = DialogBuilder("Liste").list({10, 40, 210, 100}).build();
    map[466] = DialogBuilder("Gelaende").options({"A", "B", "C"}).build();
    return map;
}

struct KeysRig : DialogRig {
    // The order of the dialog numbers gives the index into screens: 1 is dialog 30 and 2 is dialog
    // 466. Their on_open handlers are set before open(), so they are in place when the dialog
    // opens.
    explicit KeysRig(std::uint16_t dialog = 9) : DialogRig(keys_dialogs(), {{9}, {30}, {466}}) {
        screens[1]->on_open = [](qz::View& view) {
            std::get<qz::widget::List>(view.states[0].widget).items = {"a", "b", "c"};
        };
        screens[2]->on_open = [](qz::View& view) { view.arrows_to_screen = true; };
        app.insert_resource(engine::Input{});
        open(dialog);
        add_chain();
    }

    engine::ButtonInput<PhysicalKey>& keys() { return world().resource_mut<engine::Input>()->keys; }
    void type(const std::string& text) {
        // Only the first byte becomes the logical key, so this suits one-byte characters. The
        // physical key is A whatever the text is, and the release that follows carries no text.
        world().write_message(engine::KeyMessage{static_cast<LogicalKey>(text[0]), PhysicalKey::A, true, false, text});
        world().write_message(engine::KeyMessage{static_cast<LogicalKey>(text[0]), PhysicalKey::A, false, false, {}});
    }
    // Sends a message only; the button state that frame() changes is left alone.
    void key(LogicalKey logical) { world().write_message(engine::KeyMessage{logical, PhysicalKey::Unknown, true, false, {}}); }
    // One frame in which `down` went down (and stays held) and `up` was let go.
    void frame(std::vector<PhysicalKey> down = {}, std::vector<PhysicalKey> up = {}) {
        // Ends the freshness of the previous call's presses before new ones are added, so a press
        // counts as new for one update and merely as held afterwards.
        keys().next_frame();
        for (auto k : down) keys().press(k);
        for (auto k : up) keys().release(k);
        app.update(0.016);
    }
    std::string text(std::size_t control) { return std::get<qz::widget::Edit>(view().states[control].widget).text; }
    std::int64_t option() { return std::get<qz::widget::Options>(view().states[view().states.size() - 1].widget).selected; }
};

TEST(Keys, TypingGoesToTheFocusedFieldOnlyAndIsNotKeptForLater) {
    KeysRig rig;
    rig.type("x");
    rig.frame();
    EXPECT_EQ(rig.text(2), "alt");
    // The focus comes one frame too late for the "x", which the frame before has already consumed.
    rig.view().focus = 2;
    rig.frame();
    EXPECT_EQ(rig.text(2), "alt") << "what was typed without a focus is gone";
    // "alt" fills 3 of the 6 places, so x, y and z still fit and "!" is dropped.
    rig.type("x");
    rig.type("y");
    rig.type("z");
    rig.type("!");
    rig.frame();
    EXPECT_EQ(rig.text(2), "altxyz") << "up to the field's length";
    EXPECT_EQ(rig.text(3), "neu");
}

TEST(Keys, TabMovesTheFocusAndBackspaceDeletesInTheFocusedFieldOnly) {
    KeysRig rig;
    // Without a focus neither key does anything: Tab does not pick a first field.
    rig.key(LogicalKey::Backspace);
    rig.key(LogicalKey::Tab);
    rig.frame();
    EXPECT_EQ(rig.text(2), "alt");
    EXPECT_FALSE(rig.view().focus);

    rig.view().focus = 2;
    // Messages take effect in the order sent: Tab moves the focus from 2 to 3 first, so Backspace
    // cuts "neu" to "ne" and leaves "alt" whole.
    rig.key(LogicalKey::Tab);
    rig.key(LogicalKey::Backspace);
    rig.frame();
    EXPECT_EQ(rig.view().focus, 3u);
    EXPECT_EQ(rig.text(2), "alt");
    EXPECT_EQ(rig.text(3), "ne");
    rig.key(LogicalKey::Tab);
    rig.frame();
    EXPECT_EQ(rig.view().focus, 2u) << "round to the first field";
}

TEST(Keys, ArrowsAreHeldInTheViewAndOnlyFreshPressesStepTheOptions) {
    KeysRig rig;
    const std::int64_t start = rig.option();
    // Left fills slot 0 of held_arrows and Down slot 3. Only Down moves the option, by one and
    // wrapping at three.
    rig.frame({PhysicalKey::Down, PhysicalKey::Left});
    EXPECT_EQ(rig.view().held_arrows, (std::array<std::uint8_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(rig.option(), (start + 1) % 3);
    rig.frame();
    rig.frame();
    EXPECT_EQ(rig.option(), (start + 1) % 3) << "holding the key steps once";
    rig.frame({}, {PhysicalKey::Down, PhysicalKey::Left});
    EXPECT_EQ(rig.view().held_arrows, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    rig.frame({PhysicalKey::Down, PhysicalKey::Up});
    EXPECT_EQ(rig.option(), (start + 1) % 3) << "down and up together step nothing";
    // Up has to be let go here, or the press in the next frame would not be a fresh one.
    rig.frame({}, {PhysicalKey::Down, PhysicalKey::Up});
    rig.frame({PhysicalKey::Up});
    EXPECT_EQ(rig.option(), start);
}

TEST(Keys, WithoutAnOptionGroupTheArrowsStepTheFirstList) {
    KeysRig rig(30);
    auto selected = [&] { return std::get<qz::widget::List>(rig.view().states[0].widget).selected; };
    EXPECT_FALSE(selected());
    std::vector<std::optional<std::size_t>> seen;
    for (int i = 0; i < 4; ++i) {
        // The first press selects row 0 from no selection; the fourth wraps from row 2 back to 0.
        // The release after each press makes the next one fresh.
        rig.frame({PhysicalKey::Down});
        seen.push_back(selected());
        rig.frame({}, {PhysicalKey::Down});
    }
    EXPECT_EQ(seen, (std::vector<std::optional<std::size_t>>{0, 1, 2, 0}));
}

TEST(Keys, AScreenThatTakesTheArrowsItselfOnlySeesThemHeld) {
    // This dialog does have an option group that Down would step; arrows_to_screen, set when it
    // opens, prevents that.
    KeysRig rig(466);
    const std::int64_t start = rig.option();
    rig.frame({PhysicalKey::Down});
    EXPECT_EQ(rig.option(), start);
    EXPECT_EQ(rig.view().held_arrows, (std::array<std::uint8_t, 4>{0, 0, 0, 1}));
}

TEST(Keys, EnterAndEscapeClickOkAndCancelAlsoWhileAFieldHasTheFocus) {
    struct Case {
        std::uint16_t dialog;
        std::vector<PhysicalKey> keys;
        std::vector<qz::UiEvent> clicks;
    };
    // With both keys down in one frame the OK click comes before the Cancel click. The keypad's
    // Enter does not count as Enter.
    const Case cases[] = {
        {9, {PhysicalKey::Enter}, {ev::Click{0}}},
        {9, {PhysicalKey::Escape}, {ev::Click{1}}},
        {9, {PhysicalKey::Enter, PhysicalKey::Escape}, {ev::Click{0}, ev::Click{1}}},
        {9, {PhysicalKey::KeypadEnter}, {}},
        {30, {PhysicalKey::Enter, PhysicalKey::Escape}, {}},  // neither OK nor Cancel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        KeysRig rig(c.dialog);
        // Dialog 30 has no edit field, so only dialog 9 gets a focus.
        if (c.dialog == 9) rig.view().focus = 2;
        rig.frame(c.keys);
        EXPECT_EQ(rig.calls->events, c.clicks) << "handed to the screen in the same frame";
    }
}

// Enter and Escape press OK and Cancel only as a click with the mouse could: not while the
// button is hidden, greyed or switched off.
TEST(Keys, EnterAndEscapeLeaveAnOkOrCancelAloneThatCannotBePressed) {
    const std::vector<std::pair<const char*, std::function<void(qz::View&, std::size_t)>>> states = {
        {"hidden", [](qz::View& view, std::size_t i) { view.states[i].hidden = true; }},
        {"greyed", [](qz::View& view, std::size_t i) { view.states[i].as<qz::widget::Button>()->inactive = true; }},
        {"switched off", [](qz::View& view, std::size_t i) { view.disabled.push_back(ev::Click{i}); }},
    };
    for (const auto& [what, make] : states) {
        SCOPED_TRACE(what);
        KeysRig rig;
        // OK stays blocked, and Enter held, while Cancel is tried below, so the events must still
        // be empty after both frames. The "switched off" case names the very click event that the
        // button would send.
        make(rig.view(), 0);
        rig.frame({PhysicalKey::Enter});
        make(rig.view(), 1);
        rig.frame({PhysicalKey::Escape});
        EXPECT_TRUE(rig.calls->events.empty());
    }
    // The other button of the pair is still pressed.
    KeysRig rig;
    rig.view().states[0].hidden = true;
    rig.frame({PhysicalKey::Enter, PhysicalKey::Escape});
    EXPECT_EQ(rig.calls->events, (std::vector<qz::UiEvent>{ev::Click{1}}));
}

TEST(Keys, TheCaretBlinksEveryHalfSecondWhileAFieldHasTheFocus) {
    KeysRig rig;
    auto caret = [&] { return *rig.world().resource<Caret>(); };
    rig.view().focus = 2;
    std::vector<bool> shown;
    for (int i = 0; i < 6; ++i) {
        // Steps of a quarter second make the caret change on every second update: hidden at 0.25
        // s, shown at 0.5 and 0.75, hidden at 1.0 and 1.25, shown again at 1.5. The step is exact
        // in binary, so no rounding shifts a change.
        rig.app.update(0.25);
        shown.push_back(caret().visible);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false, false, true}));
    // The caret was visible after the last step, so this shows that losing the focus hides it at
    // the next update.
    rig.view().focus.reset();
    rig.app.update(0.25);
    EXPECT_FALSE(caret().visible);
    // The half second is counted afresh from here: after 0.25 s the caret is not yet due.
    rig.view().focus = 3;
    rig.app.update(0.25);
    EXPECT_FALSE(caret().visible) << "a new focus starts hidden";
}

}  // namespace
}  // namespace brenlow_3_1::dialog
