/*
 * Checks the start menu and the helper functions for dialogs around it: caption patching, OK and
 * Cancel recognition, choices, placeholders, heading stops, date clamping and trimming. The menu
 * tests drive a StartMenu through a ScreenRig: open it, set or read widget state in the rig's
 * view, send an event, and compare the transition that comes back. The helper tests skip the rig
 * and work on a dialog template and the View made from it. Controls are addressed by their
 * position in the builder chain, so inserting a control in a chain shifts the indices that the
 * events and expectations use.
 */
#include "qz_screens/screens/start/start.hpp"

#include <gtest/gtest.h>

#include "qz_screens/start/rig.hpp"

namespace qz {
namespace {

using namespace screens::start;
using testkit::DialogBuilder;
using testkit::kCancel;
using testkit::kDone;
using testkit::kStay;
using testkit::option_items;
using testkit::ScreenRig;
using testkit::with_id;
using Kind = rch::ControlKind;

// The patch concerns dialog 9: it puts a text control before the existing ones, which moves the
// button from index 0 to 1. Dialog 10 has the same button and must keep its single control.
TEST(StartMenuPatch, PutsTheTitleCaptionInFront) {
    rch::DialogMap dialogs;
    dialogs[9] = DialogBuilder("Hauptmenü").button(1, 1272).frame({100, 50, 500, 400}).build();
    dialogs[10] = DialogBuilder("Anderer").button(1, 1272).build();
    patch_start_menu(dialogs);

    const auto& controls = dialogs[9].controls;
    ASSERT_EQ(controls.size(), 2u);
    const auto& caption = controls[0];
    EXPECT_EQ(caption.id, kStartMenuCaption);
    EXPECT_EQ(caption.text, "Hauptmenü");
    EXPECT_EQ(caption.kind.id(), Kind::Id::Text);
    // The caption is placed relative to the frame {100, 50, 500, 400}: left 100 + 8, top 50 + 2,
    // the frame's own right edge 500, bottom 50 + 20. The outer parentheses keep the macro from
    // splitting its arguments at the commas inside the braces.
    EXPECT_EQ(caption.rect, (rch::Rect{108, 52, 500, 70}));
    EXPECT_EQ(caption.font, 3);
    EXPECT_EQ(caption.align, 0);
    EXPECT_EQ(caption.colour, (rch::Rgb{0, 0, 0}));
    EXPECT_EQ(controls[1].kind.id(), Kind::Id::Button);
    EXPECT_EQ(dialogs[10].controls.size(), 1u);

    // Without a rectangle of its own the dialog counts as lying at the origin, 640 wide.
    rch::DialogMap plain;
    plain[9] = DialogBuilder("Menü").build();
    patch_start_menu(plain);
    EXPECT_EQ(plain[9].controls.at(0).rect, (rch::Rect{8, 2, 640, 20}));

    // A map without dialog 9 must stay empty, so the patch may not create the entry while looking
    // it up.
    rch::DialogMap without;
    patch_start_menu(without);
    EXPECT_TRUE(without.empty());
}

// Fixes the indices used by the menu tests: 0 is OK (picture 1272), 1 is Cancel (picture 1260), 2
// is the option group with seven entries, if present.
rch::DialogTemplate start_menu(bool with_options = true) {
    DialogBuilder builder("Hauptmenü");
    builder.button(1, 1272).button(2, 1260);
    if (with_options) builder.options({"Neu", "Laden", "Netz", "Netz laden", "Beitreten", "Rekorde", "Ende"});
    return builder.build();
}

// Returns a reference into the view, so a test can set the selection as well as read it. std::get
// throws if the widget at that index is not an option group, which fails the test.
widget::Options& options_at(View& view, std::size_t index) { return std::get<widget::Options>(view.states.at(index).widget); }

TEST(StartMenu, OpensWithTheFirstEntryChosenEveryTime) {
    ScreenRig rig(std::make_unique<StartMenu>(), start_menu());
    rig.open();
    EXPECT_EQ(options_at(rig.view, 2).selected, 0);
    // Choosing entry 3 of control 2 changes the selection but keeps the menu open; the OK click
    // that follows reads it and closes with 3.
    EXPECT_EQ(rig.send(ev::Item{2, 3}), kStay);
    EXPECT_EQ(rig.send(ev::Click{0}), (Transition{transition::Close{answer::Choice{3}}}));
    // Opened again after a cancelled path: the first entry, not the one chosen before.
    rig.open();
    EXPECT_EQ(options_at(rig.view, 2).selected, 0);
    EXPECT_EQ(rig.send(ev::Click{0}), (Transition{transition::Close{answer::Choice{0}}}));
}

// Entry 5 is selected before the event is sent, so an OK click has a choice other than the default
// to report. An item event closes the menu when the flag is true; the same event with false leaves
// it open.
TEST(StartMenu, AnswersTheChoiceOnOkOrAnActivatedItem) {
    struct Case {
        UiEvent event;
        bool flag;
        Transition expected;
    };
    const std::vector<Case> cases = {
        {ev::Click{0}, false, transition::Close{answer::Choice{5}}},
        {ev::Item{2, 5}, true, transition::Close{answer::Choice{5}}},
        {ev::Item{2, 5}, false, kStay},
        {ev::Click{1}, false, kCancel},
        {ev::ControlClick{2}, false, kStay},
    };
    for (const auto& c : cases) {
        // A fresh rig for each case keeps a closed menu or a changed selection from leaking into
        // the next one.
        ScreenRig rig(std::make_unique<StartMenu>(), start_menu());
        rig.open();
        options_at(rig.view, 2).selected = 5;
        EXPECT_EQ(rig.send(c.event, c.flag), c.expected) << events::kind(c.event);
    }
}

TEST(StartMenu, AnswersChoiceZeroWithoutAnOptionGroup) {
    ScreenRig rig(std::make_unique<StartMenu>(), start_menu(false));
    rig.open();
    EXPECT_EQ(rig.send(ev::Click{0}), (Transition{transition::Close{answer::Choice{0}}}));
}

// The styled group is control 1 and the plain group control 2. Both show 0 after the second
// opening. Then 2 is set in the styled group while the plain one stays at 0, so the answer 2
// proves that OK reads the first group whatever its style.
TEST(StartMenu, ReadsTheFirstOptionsOfAnyStyleButResetsOnlyAPlainGroup) {
    auto dialog = DialogBuilder("Menü").button(1, 1272).options({"a", "b", "c"}, 0x10).options({"x", "y"}).build();
    ScreenRig rig(std::make_unique<StartMenu>(), dialog);
    rig.open();
    options_at(rig.view, 1).selected = 2;
    options_at(rig.view, 2).selected = 1;
    rig.open();
    EXPECT_EQ(options_at(rig.view, 1).selected, 0);  // a fresh view
    options_at(rig.view, 1).selected = 2;
    EXPECT_EQ(options_at(rig.view, 2).selected, 0);
    EXPECT_EQ(rig.send(ev::Click{0}), (Transition{transition::Close{answer::Choice{2}}}));
}

TEST(StartDialogs, OkAndCancelArePictureButtonsByPictureOrId) {
    const auto dialog = DialogBuilder()
                            .button(1, 99)       // 0: OK by id
                            .button(7, 1272)     // 1: OK by picture
                            .button(2, 99)       // 2: Cancel by id
                            .button(std::nullopt, 1260)  // 3: Cancel by picture
                            .button(9, 99)       // 4: neither
                            .text_button(1)      // 5: not a picture button
                            .build();
    // Pairs of (is OK, is Cancel), indexed like the buttons above. Either the id (1 or 2) or the
    // picture (1272 or 1260) is enough, so button 1 counts as OK despite its id 7, while the text
    // button with id 1 counts as neither.
    const std::vector<std::pair<bool, bool>> expected = {{true, false}, {true, false}, {false, true},
                                                         {false, true}, {false, false}, {false, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(is_ok(dialog, ev::Click{i}), expected[i].first) << i;
        EXPECT_EQ(is_cancel(dialog, ev::Click{i}), expected[i].second) << i;
    }
    // An index past the six controls must give false rather than read out of range, and a
    // ControlClick on a real OK button is not an OK click.
    EXPECT_FALSE(is_ok(dialog, ev::Click{17}));
    EXPECT_FALSE(is_ok(dialog, ev::ControlClick{0}));
}

TEST(StartDialogs, ChoicesComeFromOptionsAndBars) {
    const auto dialog = DialogBuilder().text("t").options({"a", "b"}).bar().build();
    View view = View::make(dialog, 1);
    std::get<widget::Options>(view.states[1].widget).selected = 1;
    std::get<widget::Bar>(view.states[2].widget).current = 4;
    EXPECT_EQ(choice_of(view, 0), 0u);
    EXPECT_EQ(choice_of(view, 1), 1u);
    EXPECT_EQ(choice_of(view, 2), 4u);
    // Index 9 lies beyond the three controls and gives 0, as does the text control at index 0,
    // which has no choice to offer.
    EXPECT_EQ(choice_of(view, 9), 0u);
    std::get<widget::Options>(view.states[1].widget).selected = -1;
    EXPECT_EQ(choice_of(view, 1), 0u);  // nothing chosen counts as the first entry

    set_choice(view, 1, 1);
    set_choice(view, 2, 3);
    // Setting a choice on a text control must change nothing; its text is checked below.
    set_choice(view, 0, 5);
    EXPECT_EQ(std::get<widget::Options>(view.states[1].widget).selected, 1);
    EXPECT_EQ(std::get<widget::Bar>(view.states[2].widget).current, 3u);
    EXPECT_EQ(std::get<widget::Text>(view.states[0].widget).text, "t");
    EXPECT_EQ(first_option_choice(view, dialog), std::optional<std::uint64_t>(1));
    // Bars do not count as options. The view passed still holds an option group, but the dialog
    // passed with it has none, and the result is empty.
    EXPECT_EQ(first_option_choice(view, DialogBuilder().bar().build()), std::nullopt);
}

// The order matters because the inserted text may itself contain a placeholder. "Trainer %d: %s"
// first becomes "Trainer 2: %s" and then "Trainer 2: Anna %d"; the other order would turn the name
// into "Anna 2". Repeated placeholders are all replaced, as "%d%d" giving "22" shows.
TEST(StartDialogs, PlaceholdersTakeTheNumberFirstThenTheText) {
    DialogBuilder builder;
    builder.text("Trainer %d: %s")
        .text("%s und %s")
        .text("ohne")
        .button(1, 1272)
        .edit("%d%d")
        .tab_text("Nr. %d\t%s")
        .options({"%d"});
    builder.control(Kind::Button{1272, 1272}, {0, 0, 40, 20}, 1, "OK %d");
    const auto dialog = builder.build();
    View view = View::make(dialog, 1);
    fill_placeholders(view, dialog, 2, "Anna %d");
    EXPECT_EQ(view.control_text(0), "Trainer 2: Anna %d");
    EXPECT_EQ(view.control_text(1), "Anna %d und Anna %d");
    EXPECT_EQ(view.control_text(2), "ohne");
    EXPECT_EQ(view.control_text(3), "");  // a button with no text of its own gets an empty caption
    EXPECT_EQ(view.control_text(4), "22");
    EXPECT_EQ(view.control_text(5), "Nr. 2\tAnna %d");
    // Option entries are not filled in: their "%d" stays as it is.
    EXPECT_EQ(std::get<widget::Options>(view.states[6].widget).texts, std::vector<std::string>{"%d"});
    EXPECT_EQ(view.control_text(7), "OK 2");
}

TEST(StartDialogs, HeadingsTakeTheStopsOfTheNearestListBelow) {
    const auto dialog = DialogBuilder()
                            .control(Kind::TabText{}, {20, 30, 300, 44})          // 0: heading
                            .control(Kind::List{}, {10, 100, 300, 200})           // 1: further down
                            .control(Kind::List{}, {50, 43, 300, 90})             // 2: nearest (top >= 44 - 1)
                            .control(Kind::List{}, {0, 0, 300, 20})               // 3: above
                            .control(Kind::TabText{}, {0, 250, 300, 264})         // 4: nothing below
                            .build();
    View view = View::make(dialog, 1);
    std::get<widget::List>(view.states[2].widget).tab_stops = {0, 150, 205};
    std::get<widget::TabText>(view.states[4].widget).tab_stops = {7};
    align_headings(view, dialog);
    // Stops are relative to the control's own left edge, so they shift by the distance between the
    // two: the list starts at 50 and the heading at 20, which turns 0, 150 and 205 into 30, 180
    // and 235.
    EXPECT_EQ(std::get<widget::TabText>(view.states[0].widget).tab_stops, (std::vector<float>{30, 180, 235}));
    EXPECT_EQ(std::get<widget::TabText>(view.states[4].widget).tab_stops, std::vector<float>{7});

    // A list without stops empties the heading's stops too, so the values from the first call may
    // not linger.
    std::get<widget::List>(view.states[2].widget).tab_stops.clear();
    align_headings(view, dialog);
    EXPECT_TRUE(std::get<widget::TabText>(view.states[0].widget).tab_stops.empty());
}

// The three texts take indices 0 to 2 and the three inputs 3 to 5, in the order day, month, year.
// The year input is a slider, unlike the other two.
rch::DialogTemplate date_dialog() {
    DialogBuilder builder;
    with_id(builder, Kind::Text{}, kDayText);
    with_id(builder, Kind::Text{}, kMonthText);
    with_id(builder, Kind::Text{}, kYearText);
    with_id(builder, Kind::Spin{}, kDaySpin);
    with_id(builder, Kind::Spin{}, kMonthSpin);
    with_id(builder, Kind::Slider{}, kYearSpin);
    return builder.build();
}

TEST(StartDialogs, DateDisplayCutsTheDayToTheMonth) {
    struct Case {
        DayMonthYear date;
        std::int32_t shown_day;
        std::int32_t length;
    };
    const std::vector<Case> cases = {
        {{29, 2, 1900}, 28, 28},  // 1900 is no leap year
        {{29, 2, 2000}, 29, 29},
        {{29, 2, 1980}, 29, 29},
        {{31, 4, 1975}, 30, 30},
        {{31, 12, 1975}, 31, 31},
        {{31, 13, 1975}, 31, 31},  // month values outside 1..12 count 31 days
        {{5, 2, 1979}, 5, 28},
    };
    const auto dialog = date_dialog();
    for (const auto& c : cases) {
        View view = View::make(dialog, 1);
        // The returned date, the day text and the day spin must agree on the shortened day:
        // 29.2.1900 gives 28 in all three, and the spin's upper limit becomes 28 as well.
        const DayMonthYear shown = date_dialog_clamp_day(view, dialog, c.date, 1998);
        EXPECT_EQ(shown.day, c.shown_day);
        EXPECT_EQ(view.control_text(0), std::to_string(c.shown_day));
        EXPECT_EQ(view.control_text(1), std::to_string(c.date.month));
        EXPECT_EQ(view.control_text(2), std::to_string(c.date.year));
        const auto& day = std::get<widget::Spin>(view.states[3].widget);
        EXPECT_EQ(std::tie(day.min, day.max, day.value), std::make_tuple(1, c.length, c.shown_day));
        const auto& month = std::get<widget::Spin>(view.states[4].widget);
        // The month is shown as given, even outside its range: month 13 leaves a value of 13
        // beside a maximum of 12.
        EXPECT_EQ(std::tie(month.min, month.max, month.value), std::make_tuple(1, 12, c.date.month));
        const auto& year = std::get<widget::Slider>(view.states[5].widget);
        EXPECT_EQ(std::tie(year.min, year.max, year.value), std::make_tuple(1900, 1980, c.date.year));
    }
    // A dialog without the controls is left alone.
    const auto empty = DialogBuilder().text("x").build();
    View view = View::make(empty, 1);
    // The day is still cut in the returned date, 31.2.2001 becoming 28, although there is no
    // control to show it.
    EXPECT_EQ(date_dialog_clamp_day(view, empty, {31, 2, 2001}, 1998).day, 28);
    EXPECT_EQ(view.control_text(0), "x");
}

// White space includes the no-break space, which takes two bytes in UTF-8, so both must go without
// harming the bytes of "ö". Inner blanks stay, and a string of nothing but blanks becomes empty.
TEST(StartDialogs, TrimsSurroundingWhiteSpace) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  Anna  ", "Anna"}, {"\tA b\n", "A b"}, {"   ", ""}, {"", ""}, {"\u00a0Jörg\u00a0", "Jörg"}, {"x", "x"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(trimmed(in), out) << in;
}

}  // namespace
}  // namespace qz
