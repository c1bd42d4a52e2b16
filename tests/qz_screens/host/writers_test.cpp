/*
 * Exercises View, the changeable state behind a dialog, along with the free functions that search
 * a dialog, work out rectangles and gather picture ids. The tests build a dialog through a
 * DialogBuilder chain, make a View from it and then call writers, key handling or target listing
 * on that view. The state of control i sits at view.states[i], so the numbers in the expectations
 * are positions in the builder chain, not control ids. Calls that depend on ids or kinds get the
 * same dialog passed in again. Many cases check what must stay untouched as well as what changes,
 * since a write that doesn't fit its control is expected to be ignored.
 */
#include <gtest/gtest.h>

#include "qz_screens/host/view.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace {

using Kind = rch::ControlKind;

// Id 7 is used twice on purpose: set_text stops at the first control, so index 1 keeps "b". The
// check with id 8 holds a label rather than a text and keeps it, and the unknown id 99 is ignored.
// set_text_at goes by position instead, where index 40 is past the five controls: the write is
// dropped and control_text answers with an empty string.
TEST(Writers, SetTextReachesTheFirstControlOfTheIdAndOnlyTextStates) {
    auto d = testkit::DialogBuilder()
                 .text("a", 7)
                 .text("b", 7)
                 .control(Kind::Check{}, {0, 0, 10, 10}, 8, "haken")
                 .control(Kind::Button{1, 1}, {0, 0, 10, 10}, 9)
                 .control(Kind::Edit{5}, {0, 0, 10, 10}, 10)
                 .build();
    View view = View::make(d, 1);
    // The copy has to be taken before the first write, as the comparison at the end starts from
    // it.
    const View before = view;
    view.set_text(d, 7, "neu");
    view.set_text(d, 8, "x");
    view.set_text(d, 99, "x");
    EXPECT_EQ(view.control_text(0), "neu");
    EXPECT_EQ(view.control_text(1), "b");
    EXPECT_EQ(view.states[2].as<widget::Check>()->label, "haken");
    EXPECT_EQ(view.control_text(3), "");
    view.set_text(d, 9, "OK");
    EXPECT_EQ(view.control_text(3), "OK");
    view.set_text_at(4, "feld");
    view.set_text_at(40, "weg");
    EXPECT_EQ(view.control_text(4), "feld");
    EXPECT_EQ(view.control_text(40), "");
    // Nothing else changed.
    View expected = before;
    expected.states[0].as<widget::Text>()->text = "neu";
    expected.states[3].as<widget::Button>()->caption = "OK";
    expected.states[4].as<widget::Edit>()->text = "feld";
    EXPECT_EQ(view.states.size(), expected.states.size());
    for (std::size_t i = 0; i < view.states.size(); ++i) EXPECT_EQ(view.control_text(i), expected.control_text(i));
    EXPECT_EQ(view.states[2].as<widget::Check>()->checked, false);
}

// Each writer is aimed once at a fitting state and once at another kind. The picture sent to the
// text at index 1 and the tip sent to the static at index 0 must leave no trace.
TEST(Writers, PictureAndTipGoOnlyToTheirStates) {
    auto d = testkit::DialogBuilder().picture_area().text("t").control(Kind::Tip{}, {0, 0, 1, 1}).build();
    View view = View::make(d, 1);
    const Picture picture{source::Graphic{5}, std::nullopt, true};
    view.set_picture_at(0, picture);
    view.set_picture_at(1, picture);
    TipContent tip;
    tip.title = "T";
    view.set_tip_at(2, tip);
    view.set_tip_at(0, tip);
    EXPECT_EQ(view.states[0].as<widget::Static>()->picture, picture);
    EXPECT_EQ(view.control_text(1), "t");
    EXPECT_EQ(view.states[2].as<widget::Tip>()->content->title, "T");
}

// reset_anims fills in the twelve frames 1762 to 1773 for the control with id 2116 but keeps the
// current position, here 3.
TEST(Writers, AnimationsResetAndAdvance) {
    auto d = testkit::DialogBuilder().control(Kind::Anim{}, {0, 0, 1, 1}, 2116).text("x", 1336).build();
    View view = View::make(d, 1);
    view.states[0].as<widget::Anim>()->current = 3;
    view.reset_anims(d);
    const auto& anim = *view.states[0].as<widget::Anim>();
    ASSERT_EQ(anim.frames.size(), 12u);
    EXPECT_EQ(anim.frames.front(), 1762);
    EXPECT_EQ(anim.frames.back(), 1773);
    EXPECT_EQ(anim.current, 3u);
    EXPECT_TRUE(view.has_running_anim());
    // Nine steps from position 3 reach 12, which is the frame count, so the position wraps to 0.
    // The reference anim still points into the view and sees each step.
    for (int i = 0; i < 9; ++i) view.advance_anims();
    EXPECT_EQ(anim.current, 0u);
    // A single frame doesn't count as a running animation, and advancing it stays at 0.
    view.states[0].as<widget::Anim>()->frames = {1};
    EXPECT_FALSE(view.has_running_anim());
    view.advance_anims();
    EXPECT_EQ(anim.current, 0u);
}

// The edit fields sit at 0, 2 and 3. Without a focus, focus_next doesn't pick one; from 2 it goes
// to 3 and then wraps to 0. A focus on the text at 1 goes to the first edit field, 0, and not to
// the next one, 2. In a dialog without edit fields the focus is cleared.
TEST(TextField, FocusMovesAlongTheEditFields) {
    auto d = testkit::DialogBuilder().edit().text("x").edit().edit().build();
    View view = View::make(d, 1);
    view.focus_next(d);
    EXPECT_FALSE(view.focus);
    view.focus = 2;
    view.focus_next(d);
    EXPECT_EQ(view.focus, 3u);
    view.focus_next(d);
    EXPECT_EQ(view.focus, 0u);
    view.focus = 1;
    view.focus_next(d);
    EXPECT_EQ(view.focus, 0u);
    auto none = testkit::DialogBuilder().text("x").build();
    View other = View::make(none, 1);
    other.focus = 0;
    other.focus_next(none);
    EXPECT_FALSE(other.focus);
}

// The "ü" takes two bytes in UTF-8, so cutting one byte would leave a broken string. Backspace
// does nothing without a focus or on an empty text.
TEST(TextField, BackspaceRemovesAWholeCharacter) {
    auto d = testkit::DialogBuilder().edit("Mü").build();
    View view = View::make(d, 1);
    view.backspace();
    EXPECT_EQ(view.control_text(0), "Mü");
    view.focus = 0;
    view.backspace();
    EXPECT_EQ(view.control_text(0), "M");
    view.backspace();
    view.backspace();
    EXPECT_EQ(view.control_text(0), "");
}

TEST(TextField, AClickOnAnEditFieldPastTheControlsLeavesTheFocusAlone) {
    // A damaged dialog file names an edit field beyond its last control.
    auto d = testkit::DialogBuilder().control(rch::ControlKind::Edit{20}, {0, 0, 60, 14}, std::nullopt, "Name").text("x").build();
    // The dialog has just the controls 0 and 1, so a click naming index 5 must not move the focus
    // from 0; the typing that follows shows that the field still takes keys.
    View view = View::make(d, 1);
    view.focus = 0;
    view.handle_event(d, ev::EditClick{5});
    EXPECT_EQ(view.focus, 0u);
    view.type_text(d, "ab");
    EXPECT_EQ(view.control_text(0), "Nameab");

    // A focus that points past the controls takes no keys.
    view.focus = 7;
    view.type_text(d, "c");
    view.backspace();
    EXPECT_EQ(view.control_text(0), "Nameab");
}

// One typing run: the text already in the field, its maximum, the keys and the text expected
// afterwards.
struct TypeCase {
    std::string start;
    std::uint16_t max_length;
    std::string typed;
    std::string expected;
};

TEST(TextField, TypingKeepsTheMaximumAndWindows1252) {
    // Characters that don't fit are dropped one at a time: "abcd" with a maximum of 5 takes the
    // "x" of "xyz" and loses the rest. The euro sign is kept because Windows-1252 has a byte for
    // it; the range 127..159 is meant as code points. The literals are split after \x92 and \x7f
    // because a hex escape would otherwise swallow the following "b" or "c" as a further digit.
    const std::vector<TypeCase> cases = {
        {"", 5, "abc", "abc"},
        {"abcd", 5, "xyz", "abcdx"},
        {"abcde", 5, "x", "abcde"},
        {"", 10, "€ä", "€ä"},
        {"", 10, "a\xe2\x86\x92" "b", "ab"},         // an arrow has no Windows-1252 byte
        {"", 10, "a\tb\x7f" "c\xc2\x81", "abc"},       // control characters and 127..159
        {"ää", 3, "öü", "ääö"},                        // characters, not bytes, are counted
        {"", 0, "ab", "a"},                            // a maximum of 0 counts as 1
    };
    for (const auto& c : cases) {
        auto d = testkit::DialogBuilder().control(Kind::Edit{c.max_length}, {0, 0, 10, 10}, std::nullopt, c.start).build();
        View view = View::make(d, 1);
        view.focus = 0;
        view.type_text(d, c.typed);
        EXPECT_EQ(view.control_text(0), c.expected) << c.typed;
    }
}

// The OK button is found at index 2 through picture 1272, although its id is 40, and the text with
// id 1 is never taken for a button. Cancel is the button with id 2, at index 1.
TEST(Finders, OkAndCancelButtons) {
    auto d = testkit::DialogBuilder()
                 .text("x", 1)
                 .control(Kind::Button{5, 5}, {0, 0, 1, 1}, 2)
                 .control(Kind::Button{1272, 1273}, {0, 0, 1, 1}, 40)
                 .control(Kind::Button{7, 7}, {0, 0, 1, 1}, 1)
                 .build();
    EXPECT_EQ(view::ok_button(d), 2u);
    EXPECT_EQ(view::cancel_button(d), 1u);
    EXPECT_FALSE(view::ok_button(testkit::DialogBuilder().text("x", 1).build()));
}

// The two numbers form a half-open range, so 5 covers all five controls. PlainOptions leaves out
// the options with id 4, while Options takes both.
TEST(Finders, ControlIndicesByTest) {
    auto d = testkit::DialogBuilder().edit().options({"a"}).options({"b"}, 4).edit().control(Kind::Button{1272, 0}, {0, 0, 1, 1}).build();
    EXPECT_EQ(view::control_indices(d, 0, 5, view::ControlTest::Edit), (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(view::control_indices(d, 1, 5, view::ControlTest::Edit), (std::vector<std::size_t>{3}));
    EXPECT_EQ(view::control_indices(d, 0, 5, view::ControlTest::PlainOptions), (std::vector<std::size_t>{1}));
    EXPECT_EQ(view::control_indices(d, 0, 5, view::ControlTest::Options), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(view::control_indices(d, 0, 5, view::ControlTest::OkPictureButton), (std::vector<std::size_t>{4}));
    // An end past the number of controls stops the process instead of being cut down to it.
    EXPECT_DEATH(view::control_indices(d, 0, 6, view::ControlTest::Edit), "");
}

TEST(Geometry, BarPartsAndArrowSquares) {
    rch::DialogControl bar;
    bar.rect = {100, 200, 400, 230};
    bar.kind.payload = Kind::Bar{{{{{30, 10}, {10, 2}}}}};
    // The first pair of a part is its far corner and the second its near corner, both counted from
    // the bar's own corner: 100+10, 200+2, 100+30, 200+10. A part left at zero gives an empty
    // rectangle at that corner, and a control that isn't a bar gives its whole rectangle for any
    // part asked here.
    EXPECT_EQ(view::part_rect(bar, 0), (RectF{110, 202, 130, 210}));
    EXPECT_EQ(view::part_rect(bar, 1), (RectF{100, 200, 100, 200}));
    rch::DialogControl other;
    other.rect = {1, 2, 41, 62};
    EXPECT_EQ(view::part_rect(other, 3), (RectF{1, 2, 41, 62}));
    // Both squares have a side of 20 and lie against the right edge, 41-20=21, one at the top and
    // one at the bottom. The halves split the height of 60 at 2+30=32.
    const auto [up, down] = classic_geometry().arrow_squares(other);
    EXPECT_EQ(up, (RectF{21, 2, 41, 22}));
    EXPECT_EQ(down, (RectF{21, 42, 41, 62}));
    const auto [upper, lower] = classic_geometry().halves(other);
    EXPECT_EQ(upper, (RectF{1, 2, 41, 32}));
    EXPECT_EQ(lower, (RectF{1, 32, 41, 62}));
}

// The order of the ids matters: the pictures of the control kind come first and the extra ones
// last, but the backdrop of options comes before the kind's own 11. Of the kinds tried, just the
// plain button asks for keyed pictures.
TEST(Pictures, ButtonAndOptionsNeeds) {
    widget::Button button;
    button.extra_pictures = {9};
    rch::DialogControl c;
    c.kind.payload = Kind::Button{1, 2};
    auto needs = button_pictures(c, button);
    EXPECT_EQ(needs.ids, (std::vector<std::uint16_t>{1, 2, 9}));
    EXPECT_TRUE(needs.keyed);
    c.kind.payload = Kind::StateButton{{4, 5, 6}, false};
    needs = button_pictures(c, button);
    EXPECT_EQ(needs.ids, (std::vector<std::uint16_t>{4, 5, 6, 9}));
    EXPECT_FALSE(needs.keyed);
    c.kind.payload = Kind::PressButton{7, 8};
    EXPECT_FALSE(button_pictures(c, button).keyed);
    widget::Options options;
    options.backdrop = 3;
    c.kind.payload = Kind::Options{{}, 11, 0, {}, {}, {}};
    needs = options_pictures(c, options);
    EXPECT_EQ(needs.ids, (std::vector<std::uint16_t>{3, 11}));
    EXPECT_FALSE(needs.keyed);
}

TEST(Targets, OrderHiddenControlsAndTitleButtons) {
    auto d = testkit::DialogBuilder()
                 .control(Kind::Text{}, {0, 0, 10, 10})
                 .control(Kind::Button{1, 1}, {0, 0, 10, 10}, 3945)
                 .control(Kind::Edit{5}, {5, 5, 15, 15})
                 .control(Kind::Button{1, 1}, {0, 0, 10, 10}, 3945)
                 .control(Kind::Check{}, {0, 0, 10, 10})
                 .build();
    View view = View::make(d, 1);
    // A text becomes a target when it is clickable, and a disabled check yields none. Overlapping
    // controls are all listed, in control order.
    view.states[0].as<widget::Text>()->clickable = true;
    view.states[4].as<widget::Check>()->disabled = true;
    auto targets = view.targets(d, classic_geometry());
    std::vector<TargetKey> keys;
    for (const auto& t : targets) keys.push_back(t.key);
    EXPECT_EQ(keys, (std::vector<TargetKey>{ev::ControlClick{0}, ev::Click{1}, ev::EditClick{2}, ev::Click{3}}));
    EXPECT_EQ(targets[2].region, (RectF{5, 5, 15, 15}));

    // Enabling everything still leaves the two buttons with id 3945 disabled.
    view.enable_all_targets(d);
    EXPECT_EQ(view.disabled, (std::vector<TargetKey>{ev::Click{1}, ev::Click{3}}));
    // The keys that match come first, in target order, followed by the earlier entries not yet
    // listed. Click 3 matches and was disabled before, yet it appears once.
    view.disable_targets(d, [](const TargetKey& key) { return key == TargetKey{ev::Click{3}} || key == TargetKey{ev::EditClick{2}}; });
    EXPECT_EQ(view.disabled, (std::vector<TargetKey>{ev::EditClick{2}, ev::Click{3}, ev::Click{1}}));
}

TEST(Targets, StaticGridFaderAndComboArrow) {
    auto d = testkit::DialogBuilder()
                 .control(Kind::Static{}, {0, 0, 100, 50})
                 .control(Kind::Fader{0, true}, {0, 0, 10, 100})
                 .control(Kind::Fader{0, false}, {0, 0, 100, 10})
                 .combo({10, 10, 110, 30})
                 .build();
    View view = View::make(d, 1);
    // The grid starts at cell 1,2 with cells of 32. A width of 100 gives four columns, the last
    // clipped to 96..100, and a height of 50 gives two rows, the second clipped to 32..50: eight
    // targets, row by row.
    view.states[0].as<widget::Static>()->grid = widget::Grid{1, 2, 0, 0, 100, 50, 0, 0, 32};
    auto& vertical = *view.states[1].as<widget::Fader>();
    // Value 5 of 0..10 puts a knob of length 6 in the middle, at 47..53, which leaves one step
    // area on either side.
    vertical.value = 5, vertical.min = 0, vertical.max = 10;
    auto& flat = *view.states[2].as<widget::Fader>();
    // With equal limits the knob sits at the start, 0..6. Nothing is left before it, so just the
    // step after it becomes a target.
    flat.value = 3, flat.min = 3, flat.max = 3;
    const auto targets = view.targets(d, classic_geometry());
    ASSERT_EQ(targets.size(), 8u + 2 + 1 + 1);
    EXPECT_EQ(targets[0].key, TargetKey(ev::GridCell{0, 1, 2}));
    EXPECT_EQ(targets[3].key, TargetKey(ev::GridCell{0, 4, 2}));
    EXPECT_EQ(targets[3].region, (RectF{96, 0, 100, 32}));
    EXPECT_EQ(targets[7].region, (RectF{96, 32, 100, 50}));
    EXPECT_EQ(targets[8].key, TargetKey(ev::Step{1, 0}));
    EXPECT_EQ(targets[8].region, (RectF{0, 0, 10, 47}));
    EXPECT_EQ(targets[9].key, TargetKey(ev::Step{1, 1}));
    EXPECT_EQ(targets[9].region, (RectF{0, 53, 10, 100}));
    EXPECT_EQ(targets[10].key, TargetKey(ev::Step{2, 1}));
    EXPECT_EQ(targets[10].region, (RectF{6, 0, 100, 10}));
    EXPECT_EQ(targets[11].key, TargetKey(ev::ComboToggle{3}));
    EXPECT_EQ(targets[11].region, (RectF{90, 10, 110, 30}));
}

}  // namespace
}  // namespace qz
