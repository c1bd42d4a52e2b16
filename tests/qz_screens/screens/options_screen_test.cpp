/*
 * Drives the options dialog (503) from opening to OK or Cancel and checks what reaches the world.
 * The fixture builds a world from raw bytes, opens the screen on it and turns control ids into
 * click events. Clicks change only the screen's working state and the shown texts; OK (control 1)
 * carries that state into the globals, the manager and the human player, and Cancel (control 2)
 * drops it. Value n has the text "Wn", so a button's text tells which value it holds.
 */
#include "qz_screens/screens/office/optionen.hpp"

#include <gtest/gtest.h>

#include "qz_screens/host/screen_helpers.hpp"
#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace options_screen_test {

namespace opt = screens::optionen;
using testkit::put_i16;
using testkit::put_u16;

// Dialog 503 as the patch leaves it: the caption, a button per option, the variant and
// once-only buttons, the interval text and slider, the template text, OK and Cancel.
rch::DialogTemplate options_dialog() {
    testkit::DialogBuilder b("Optionen");
    for (std::uint16_t id = 6320; id <= 6345; ++id) b.button(id);
    b.button(6349).button(6350).button(opt::kVariantControl).button(opt::kOnceControl);
    b.text("", opt::kIntervalText);
    b.control(rch::ControlKind::Slider{}, {0, 0, 120, 20}, opt::kIntervalSlider);
    b.text("Einmal: %s", opt::kOnceTemplate);
    b.button(1, 1272).button(2, 1260);
    // The patch works on a map of dialogs, so the dialog goes in under its number and is taken out
    // again patched.
    rch::DialogMap dialogs{{503, b.build()}};
    opt::patch_dialog(dialogs);
    return dialogs.at(503);
}

// Values 0 to 32 have consecutive texts from 4653 on; 33, 34 and 35 sit at scattered ids and are
// added one by one.
std::map<std::uint16_t, std::string> options_texts() {
    std::map<std::uint16_t, std::string> t;
    for (std::uint16_t v = 0; v <= 32; ++v) t[static_cast<std::uint16_t>(4653 + v)] = "W" + std::to_string(v);
    t[4973] = "W33";
    t[5116] = "W34";
    t[5146] = "W35";
    return t;
}

// A running game with one human in manager slot 0; option `option` holds `value`.
struct OptionsFixture {
    rch::DialogTemplate d = options_dialog();
    Game game{{}, {}, nullptr, options_texts(), {}};
    SharedState state;
    View view;
    // Kept across calls of open(), so that a second opening shows whether the screen reloads its
    // state from the world.
    opt::OptionsScreen screen;

    explicit OptionsFixture(std::vector<std::pair<std::size_t, std::uint8_t>> options = {},
                            std::uint16_t once_word = 0) {
        testkit::WorldBuilder b;
        put_i16(b.globals, 20, 1);
        // The options are single bytes from 1460 on in the globals, so option 16 is byte 1476. All
        // bytes have to be set before b.world() builds the world.
        for (const auto& [option, value] : options) testkit::put_u8(b.globals, 1460 + option, value);
        put_u16(b.managers[0], 276, once_word);
        state.world = b.world();
        state.game.emplace();
        state.game->humans.emplace_back();
        open();
    }
    // Makes a fresh view with the dialog's own texts, but opens the same screen object again.
    void open() {
        view = View::make(d, 503);
        ScreenContext context{game, d, state};
        screen.open(context, view, args::Plain{});
    }
    // Meant for ids that options_dialog() puts in, as the lookup's result is dereferenced
    // directly. Indices shift with the caption the patch inserts, so tests go by id.
    std::size_t at(std::uint16_t id) const { return *screen::control_index(d, id); }
    // Hands the click to the screen alone; the slider test passes its events through the view
    // first.
    Transition click(std::uint16_t id) {
        ScreenContext context{game, d, state};
        return screen.event(context, view, ev::Click{at(id)}, false);
    }
    const std::string& shown(std::uint16_t id) const { return view.control_text(at(id)); }
    // Reads the world's byte, which stays at its old value until OK, unlike screen.state().
    std::uint8_t world_option(std::size_t option) const { return state.world->globals.options()[option]; }
};

// The caption takes over the dialog's title and becomes the first control, ahead of the buttons.
TEST(OptionsDialog, PatchInsertsTheCaption) {
    const auto d = options_dialog();
    EXPECT_EQ(d.controls.front().id, std::optional<std::uint16_t>(opt::kCaptionId));
    EXPECT_EQ(d.controls.front().text, "Optionen");
}

// A click moves to the next value of the option's list and wraps at its end. A value outside the
// list goes to the first entry: 7 becomes 9 in the pair (9, 8), and 5 becomes 26 in the list 26,
// 33, 27, 34, 0.
TEST(OptionsDialog, ClicksStepThroughEachOptionsValues) {
    struct Case {
        const char* name;
        std::uint16_t control;
        std::size_t option;
        std::uint8_t start;
        std::vector<std::uint8_t> after_clicks;
    };
    // For most rows the control is 6320 + option, as in 6336 for 16. Options 10 and 11 are swapped
    // and 29 sits on 6350, so these rows guard the exceptions.
    const std::vector<Case> cases = {
        {"pair (9, 8)", 6323, 3, 7, {9, 8, 9}},
        {"list from 27", 6336, 16, 27, {34, 0, 26, 33, 27}},
        {"list from a value not in it", 6336, 16, 5, {26}},
        {"option 10 sits on control 6331", 6331, 10, 0, {1, 0}},
        {"option 11 sits on control 6330", 6330, 11, 1, {0, 1}},
        {"option 29 sits on control 6350", 6350, 29, 0, {1}},
        {"three-value list", 6328, 8, 0, {1, 2, 0}},
        {"option 20 runs from 13 to 22", 6340, 20, 21, {22, 13, 14}},
        {"option 22 reaches 5, which the day events test for", 6342, 22, 12, {5, 7, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsFixture f({{c.option, c.start}});
        for (std::uint8_t expected : c.after_clicks) {
            EXPECT_EQ(f.click(c.control), Transition{transition::Stay{}});
            EXPECT_EQ(f.screen.state().options[c.option], expected);
            EXPECT_EQ(f.shown(c.control), "W" + std::to_string(expected));
        }
        EXPECT_EQ(f.world_option(c.option), c.start);  // nothing written before OK
    }
}

// From 36 on there is no text of its own, and the value falls back to 4653, the text of 0. The
// fixture then shows that an out-of-range byte in the world opens the same way.
TEST(OptionsDialog, ValueTexts) {
    const std::vector<std::pair<std::uint32_t, std::uint16_t>> cases = {
        {0, 4653}, {32, 4685}, {33, 4973}, {34, 5116}, {35, 5146}, {36, 4653}, {40, 4653}, {255, 4653}};
    for (const auto& [value, text] : cases) EXPECT_EQ(opt::value_text_id(value), text) << value;
    OptionsFixture f({{0, 40}});
    EXPECT_EQ(f.shown(6320), "W0");  // text 4653
}

// Option 16 is written twice on OK: into its option byte and as a word at 1556. Option 31 isn't
// touched by a click and has to come through unchanged.
TEST(OptionsDialog, OkWritesTheOptionsAndTheMirroredWord) {
    OptionsFixture f({{16, 27}, {31, 4}});
    f.click(6336);  // 34
    EXPECT_EQ(f.click(1), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(f.world_option(16), 34);
    EXPECT_EQ(f.state.world->globals.get_at<records::U16>(1556, "test"), 34);
    EXPECT_EQ(f.world_option(31), 4);

    // 35 goes into the block but leaves byte 1556 alone.
    OptionsFixture g({{16, 35}});
    // A recognisable value, so that any write to the word would show.
    put_u16(g.state.world->globals, 1556, 0x1234);
    g.click(1);
    EXPECT_EQ(g.world_option(16), 35);
    EXPECT_EQ(g.state.world->globals.get_at<records::U16>(1556, "test"), 0x1234);
}

// The interval runs from 1 to 10, so a stored 0 is raised to 1 on opening. OK writes the raised
// value even though the slider wasn't moved.
TEST(OptionsDialog, IntervalZeroShowsAndWritesOne) {
    OptionsFixture f({{31, 0}});
    const auto* slider = f.view.states[f.at(opt::kIntervalSlider)].as<widget::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value, 1);
    EXPECT_EQ(slider->min, 1);
    EXPECT_EQ(slider->max, 10);
    EXPECT_EQ(f.shown(opt::kIntervalText), "1");
    f.click(1);
    EXPECT_EQ(f.world_option(31), 1);

}

// What a slider sends: a step from its arrows, a new value from a click on its track or a drag
// of its knob. Each reaches the view first (which moves the slider), then the screen.
TEST(OptionsDialog, TheIntervalSliderTakesTheValuesASliderSends) {
    // In a step, 1 goes up and 0 goes down: from 3 to 4 or to 2.
    const auto step = [](std::size_t i) { return UiEvent{ev::Step{i, 1}}; };
    const auto back = [](std::size_t i) { return UiEvent{ev::Step{i, 0}}; };
    const auto set_7 = [](std::size_t i) { return UiEvent{ev::SetValue{i, 7}}; };
    const auto set_40 = [](std::size_t i) { return UiEvent{ev::SetValue{i, 40}}; };
    const struct {
        UiEvent (*event)(std::size_t);
        // Expected both as the interval text and as the byte that OK writes. The unary plus below
        // turns each lambda into a plain function pointer, as their types differ; 40 ends at the
        // maximum of 10.
        std::uint8_t shown;
    } cases[] = {{+step, 4}, {+back, 2}, {+set_7, 7}, {+set_40, 10}};
    for (const auto& c : cases) {
        OptionsFixture f({{31, 3}});
        const UiEvent event = c.event(f.at(opt::kIntervalSlider));
        f.view.handle_event(f.d, event);
        ScreenContext context{f.game, f.d, f.state};
        EXPECT_EQ(f.screen.event(context, f.view, event, false), Transition{transition::Stay{}});
        EXPECT_EQ(f.shown(opt::kIntervalText), std::to_string(c.shown));
        f.click(1);
        EXPECT_EQ(f.world_option(31), c.shown);
    }
}

// Bit 0x80 marks the setting as fixed and the bits below hold the value: 0x0083 is 3, fixed. OK
// sets the mark only if the value differs from the one at opening, and five clicks run 2, 3, 4, 0,
// 1, 2 back to the start. With 0x1200 the value counts as 4, two clicks lead over 0 to 1, and
// 0x1281 keeps the upper byte.
TEST(OptionsDialog, OnceOnlySettingIsFixedTheFirstTimeItChanges) {
    struct Case {
        const char* name;
        std::uint16_t word;
        int clicks;
        std::uint16_t written;
        bool disabled;
    };
    const std::vector<Case> cases = {
        {"fixed value stays", 0x0083, 0, 0x0083, true},
        {"one click fixes the new value", 0x0002, 1, 0x0083, false},
        {"five clicks come back: nothing", 0x0002, 5, 0x0002, false},
        {"a set upper byte reads as value 4 and is kept", 0x1200, 2, 0x1281, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsFixture f({}, c.word);
        // Checked before the clicks: the button is inactive only if the word was already fixed at
        // opening.
        EXPECT_EQ(f.view.states[f.at(opt::kOnceControl)].as<widget::Button>()->inactive, c.disabled);
        for (int k = 0; k < c.clicks; ++k) f.click(opt::kOnceControl);
        f.click(1);
        EXPECT_EQ(f.state.world->managers[0].option_word(), c.written);
    }
    // Value 3 appears as W31 both on the button and inside the template's %s. One click makes it
    // 4, which OK also stores as the human's level.
    OptionsFixture shown({}, 0x0003);
    EXPECT_EQ(shown.shown(opt::kOnceTemplate), "Einmal: W31");
    EXPECT_EQ(shown.shown(opt::kOnceControl), "W31");
    shown.click(opt::kOnceControl);
    shown.click(1);
    EXPECT_EQ(shown.state.game->humans[0].level, 4u);
}

// Variant 0 has text W23, so two clicks show W25. OK stores the 2 in two places, the manager's
// option bits and the human's office kind.
TEST(OptionsDialog, VariantCyclesAndGoesToManagerAndGame) {
    OptionsFixture f;
    EXPECT_EQ(f.shown(opt::kVariantControl), "W23");
    f.click(opt::kVariantControl);
    f.click(opt::kVariantControl);
    EXPECT_EQ(f.shown(opt::kVariantControl), "W25");
    f.click(1);
    EXPECT_EQ(f.state.world->managers[0].option_bits(), 2u);
    EXPECT_EQ(f.state.game->humans[0].office_kind, 2);
}

TEST(OptionsDialog, CancelWritesNothingAndTheNextOpeningShowsTheWorld) {
    OptionsFixture f({{3, 7}}, 0x0002);
    // Copies taken before the clicks, so the comparisons after Cancel cover the whole globals and
    // manager records and not just the options that were clicked.
    const Globals globals = f.state.world->globals;
    const Manager manager = f.state.world->managers[0];
    f.click(6323);
    f.click(opt::kOnceControl);
    f.click(opt::kVariantControl);
    EXPECT_EQ(f.click(2), Transition{transition::Close{answer::Cancel{}}});
    EXPECT_EQ(f.state.world->globals, globals);
    EXPECT_EQ(f.state.world->managers[0], manager);
    EXPECT_EQ(f.state.game->humans[0].office_kind, 0);
    // The screen still went through the click from 7 to 9, so 7 here proves that opening reads the
    // world again.
    f.open();
    EXPECT_EQ(f.screen.state().options[3], 7);
    EXPECT_EQ(f.shown(6323), "W7");
}

// With no human slot there is no manager to read from, so the template keeps its raw %s. OK still
// closes with Done but leaves the globals as they were.
TEST(OptionsDialog, WithoutAManagerSlotTheDialogFileTextsStay) {
    OptionsFixture f({{3, 7}});
    f.state.world->globals.set_human_slots(0);
    // The fixture's constructor has already opened the screen with a manager; a new screen carries
    // nothing over from that.
    f.screen = opt::OptionsScreen{};
    f.open();
    EXPECT_EQ(f.shown(opt::kOnceTemplate), "Einmal: %s");
    const Globals globals = f.state.world->globals;
    EXPECT_EQ(f.click(1), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(f.state.world->globals, globals);
}

}  // namespace options_screen_test
}  // namespace qz
