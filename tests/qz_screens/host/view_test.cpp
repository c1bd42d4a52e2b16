/*
 * Checks the run-time side of a dialog: how a View is built from a template and how it reacts to
 * events. View::make gives one ControlState per control in the same order, so a control's index
 * serves the template, the states and the events alike. handle_event first changes the state of
 * the control concerned and then returns whether the event goes on to the screen. Most of the file
 * is a table of such events, run against one shared dialog with a fresh View for each case.
 */
#include "qz_screens/host/view.hpp"

#include <functional>

#include <gtest/gtest.h>

#include "support/dialog_builder.hpp"

namespace qz {
namespace {

using testkit::DialogBuilder;
using Kind = rch::ControlKind;

// The numbers are positions in the widget variant, so a type inserted in the middle shifts those
// behind it. Button, StateButton and PressButton share variant 1; an unknown kind still gets a
// state of its own, 19, so no control is left without one.
TEST(ControlState, EveryKindGetsItsVariant) {
    const std::vector<std::pair<Kind::Payload, std::size_t>> cases = {
        {Kind::Text{}, 0},       {Kind::Button{}, 1},     {Kind::List{}, 2},       {Kind::Static{}, 4},
        {Kind::Anim{}, 5},       {Kind::Spin{}, 6},       {Kind::Slider{}, 7},     {Kind::TabText{}, 3},
        {Kind::Edit{}, 9},       {Kind::Options{}, 10},   {Kind::Check{}, 13},     {Kind::Combo{}, 14},
        {Kind::StateButton{}, 1}, {Kind::PressButton{}, 1}, {Kind::PopupList{}, 15}, {Kind::Tip{}, 11},
        {Kind::Image{}, 12},     {Kind::Bar{}, 16},       {Kind::Paint{}, 17},     {Kind::Table{}, 18},
        {Kind::Fader{}, 8},      {Kind::Unknown{}, 19},
    };
    for (const auto& [payload, variant] : cases) {
        rch::DialogControl control;
        control.kind.payload = payload;
        const auto state = ControlState::from_control(control);
        // Comparing the index finds a wrong type without naming twenty of them. The kind's own
        // index goes into the message because the loop has no other name for the case.
        EXPECT_EQ(state.widget.index(), variant) << "kind " << payload.index();
        EXPECT_FALSE(state.hidden);
    }
}

// The template stays as it was loaded, and what changes at run time lives in the states. The test
// therefore checks both the converted values and, for the options, that the template's text is
// still in its old form.
TEST(ControlState, TakesTextsColumnsAndOptionsFromTheTemplate) {
    auto dialog = DialogBuilder()
                      .text("Titel")
                      .list({0, 0, 100, 100})
                      .list({0, 0, 100, 100}, 0, {{1, 30, 0}, {2, 0, 50}})
                      .options({"Erste\\nZeile", "B"}, 0x400)
                      .options({"A"})
                      .check("Haken")
                      .edit("Name")
                      .tab_text("a\\tb")
                      .build();
    auto view = View::make(dialog, 77);
    EXPECT_EQ(view.dialog, 77);
    ASSERT_EQ(view.states.size(), dialog.controls.size());
    EXPECT_EQ(view.states[0].as<widget::Text>()->text, "Titel");

    const auto* bare = view.states[1].as<widget::List>();
    // A list without columns still gets one tab stop at 0, so code that places text can rely on a
    // first stop.
    EXPECT_EQ(bare->tab_stops, std::vector<float>{0.0f});
    EXPECT_TRUE(bare->column_formats.empty());
    EXPECT_FALSE(bare->selected);

    const auto* columns = view.states[2].as<widget::List>();
    // Each column of three numbers is split in two: the first two become its format and the third
    // its tab stop. So {1, 30, 0} and {2, 0, 50} give the stops 0 and 50 and the formats {1, 30}
    // and {2, 0}.
    EXPECT_EQ(columns->tab_stops, (std::vector<float>{0.0f, 50.0f}));
    EXPECT_EQ(columns->column_formats, (std::vector<ColumnFormat>{{1, 30.0f}, {2, 0.0f}}));

    const auto* options = view.states[3].as<widget::Options>();
    // A backslash followed by n is two characters in the template and becomes a real line break in
    // the state. Tab texts are not converted this way: their backslash and t are still there at
    // the end of this test.
    EXPECT_EQ(options->texts, (std::vector<std::string>{"Erste\nZeile", "B"}));
    EXPECT_EQ(options->selected, 0);
    // This comes from the flag 0x400 given to the first group; the second group has no flags and
    // is not deselectable.
    EXPECT_TRUE(options->deselectable);
    EXPECT_FALSE(view.states[4].as<widget::Options>()->deselectable);
    EXPECT_EQ(std::get<Kind::Options>(dialog.controls[3].kind.payload).items[0].text, "Erste\\nZeile");

    EXPECT_EQ(view.states[5].as<widget::Check>()->label, "Haken");
    EXPECT_EQ(view.states[6].as<widget::Edit>()->text, "Name");
    EXPECT_EQ(view.states[7].as<widget::TabText>()->text, "a\\tb");
}

// With no controls, an event's index points past the states and must not be used to reach one. A
// row needs a list or combo to act on and is dropped, while a click needs nothing from its control
// and is passed on.
TEST(View, EmptyTemplateGivesAnEmptyView) {
    auto view = View::make(DialogBuilder().build(), 5);
    EXPECT_TRUE(view.states.empty());
    EXPECT_FALSE(view.focus);
    EXPECT_FALSE(view.pointer);
    EXPECT_FALSE(view.handle_event(DialogBuilder().build(), ev::Row{0, 0}));
    EXPECT_TRUE(view.handle_event(DialogBuilder().build(), ev::Click{3}));
}

// The kind is a fixed number per event type, whatever the event carries. The control of a drop is
// that of its source element, not of its target, which may be missing as it is here.
TEST(Events, KindNumbersAndControls) {
    EXPECT_EQ(events::kind(ev::Drop{element::Cell{4, 1, 2}, std::nullopt}), 2u);
    EXPECT_EQ(events::kind(ev::SecondaryClick{element::Item{3, 1}}), 4u);
    EXPECT_EQ(events::kind(ev::Click{1}), 6u);
    EXPECT_EQ(events::kind(ev::DragHandle{1, 0.0f, 0, 0}), 20u);
    EXPECT_EQ(events::control(ev::Drop{element::Row{7, 1}, std::nullopt}), 7u);
    EXPECT_EQ(events::control(ev::ScrollPage{9, 1}), 9u);
    // Both begin with control 1 and row 2, but they are different event types, so they must not
    // compare equal.
    EXPECT_NE(UiEvent(ev::Row{1, 2}), UiEvent(ev::RowCell{1, 2, 0}));
    EXPECT_FALSE(events::flag_of_source(1));
    EXPECT_TRUE(events::flag_of_source(2));
    EXPECT_FALSE(events::flag_of_source(3));
    EXPECT_TRUE(events::flag_of_source(4));
}

// The dialog every event case works on: index 0 list (100 px high, 20 px rows: 5 visible),
// 1 combo, 2 second combo, 3 button, 4 spin, 5 slider, 6 check, 7 edit, 8 options, 9 bar,
// 10 popup list, 11 table, 12 text, 13 fader, 14 list without a row height (70 px high: 5 rows
// of 14).
rch::DialogTemplate event_dialog() {
    // The cases below name controls by their position in this chain. A new control belongs at the
    // end; put in the middle, it would move the later ones to other indices and break the cases
    // that use them.
    return DialogBuilder()
        .list({0, 0, 200, 100}, 20)
        .combo({0, 0, 100, 20}, 70)  // shows (20 + 70 - 19) / 16 = 4 rows
        .combo({0, 0, 100, 20})
        .button(1)
        .spin()
        .slider()
        .check("Haken")
        .edit()
        .options({"A", "B", "C"})
        .bar()
        .popup_list()
        .table()
        .text("Text")
        .fader()
        .list({0, 0, 200, 70})
        .build();
}

// The texts play no part in the checks. What counts is how many there are, since that sets the
// last valid row and the largest first row.
std::vector<std::string> view_items(std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back("Zeile " + std::to_string(i));
    return out;
}

// One line of the table: setup prepares a new view, event is handed to it, seen is the expected
// return value and check looks at the view afterwards.
struct EventCase {
    const char* name;
    std::function<void(View&)> setup;
    UiEvent event;
    // True if the event goes on to the screen. This says nothing about a change in the view: a
    // scrolled list changes unseen, and a click on a button is seen without changing anything.
    bool seen;
    std::function<void(const View&)> check;
};

// The second number of an event gives the direction, and its sense differs by type. In ScrollRows
// 0 goes forward and 1 back, in ScrollPage 0 goes back and 1 forward, and in SpinStep 0 goes down
// and 1 up.
TEST(HandleEvent, FollowsTheControlsOwnRules) {
    // A click on row r selects first_row + r, so row 1 from first row 4 gives item 5, and a sum
    // past the last item changes nothing. Scrolling stops where the last item is at the bottom: 8
    // items with 5 visible rows give a largest first row of 3.
    const auto list = [](View& v) -> widget::List& { return *v.states[0].as<widget::List>(); };
    // While open, a combo adds the row to its first row: 2 + 5 picks item 7. While closed it takes
    // the larger of the two, so the same event picks 5. Opening sets the first row back to 0. With
    // 6 items and 4 rows shown, scrolling stops at 2.
    const auto combo = [](View& v) -> widget::Combo& { return *v.states[1].as<widget::Combo>(); };
    // The checks get a const View, so list and combo each need a const twin of their accessor.
    const auto ccombo = [](const View& v) -> const widget::Combo& { return *v.states[1].as<widget::Combo>(); };
    const auto clist = [](const View& v) -> const widget::List& { return *v.states[0].as<widget::List>(); };
    // Stepping keeps the value between min and max, and min wins if the two are reversed: 5 and 3
    // give 5. std::clamp is undefined for such a range, so the order of the two limits matters
    // here.
    const auto spin = [](View& v) -> widget::Spin& { return *v.states[4].as<widget::Spin>(); };
    // Returns the value itself, since the checks on spins need nothing else of the widget.
    const auto cspin = [](const View& v) { return v.states[4].as<widget::Spin>()->value; };
    // For events that work on a view just as View::make leaves it.
    const auto nothing = [](View&) {};
    // For cases where the return value is the whole point. It compares nothing, so it does not
    // prove that the view stayed the same.
    const auto unchanged = [](const View&) {};

    // Order matters in several rules. An open drop-down is served before the event's own control,
    // so a click on a button closes it and goes no further. A deselectable group clears its
    // selected item before the lock is looked at, so locking does not prevent that. The disabled
    // and hidden lists may be shorter than the parts they describe; a part past their end counts
    // as enabled and shown. Tables scroll up to rows minus 25, so 30 rows give 5, unless a
    // scrolled chart brings its own maximum.
    const std::vector<EventCase> cases = {
        // An open drop-down takes every event first.
        {"click while a drop-down is open only closes it",
         [&](View& v) { combo(v).items = view_items(3); combo(v).open = true; }, ev::Click{3}, false,
         [&](const View& v) { EXPECT_FALSE(ccombo(v).open); }},
        {"row 2 of an open combo from first row 5 picks item 7",
         [&](View& v) { combo(v).items = view_items(10); combo(v).first_row = 5; combo(v).open = true; }, ev::Row{1, 2}, true,
         [&](const View& v) { EXPECT_EQ(ccombo(v).selected, 7u); EXPECT_FALSE(ccombo(v).open); }},
        {"row past the items of an open combo closes it unseen",
         [&](View& v) { combo(v).items = view_items(3); combo(v).open = true; }, ev::Row{1, 3}, false,
         [&](const View& v) { EXPECT_FALSE(ccombo(v).selected); EXPECT_FALSE(ccombo(v).open); }},
        {"scrolling an open combo keeps it open within its maximum",
         [&](View& v) { combo(v).items = view_items(6); combo(v).first_row = 1; combo(v).open = true; }, ev::ScrollRows{1, 0}, false,
         [&](const View& v) { EXPECT_EQ(ccombo(v).first_row, 2u); EXPECT_TRUE(ccombo(v).open); }},
        {"scrolling an open combo stops at its maximum",
         [&](View& v) { combo(v).items = view_items(6); combo(v).first_row = 2; combo(v).open = true; }, ev::ScrollRows{1, 0}, false,
         [&](const View& v) { EXPECT_EQ(ccombo(v).first_row, 2u); }},
        {"toggling an open combo closes it",
         [&](View& v) { combo(v).open = true; }, ev::ComboToggle{1}, false,
         [&](const View& v) { EXPECT_FALSE(ccombo(v).open); }},
        {"with two open drop-downs only the first is served",
         [&](View& v) { combo(v).open = true; v.states[2].as<widget::Combo>()->open = true; }, ev::Click{3}, false,
         [&](const View& v) { EXPECT_FALSE(ccombo(v).open); EXPECT_TRUE(v.states[2].as<widget::Combo>()->open); }},
        // Closed combo.
        {"row on a closed combo takes the larger of row and first row",
         [&](View& v) { combo(v).items = view_items(10); combo(v).first_row = 5; }, ev::Row{1, 2}, true,
         [&](const View& v) { EXPECT_EQ(ccombo(v).selected, 5u); }},
        {"row past the items of a closed combo is dropped",
         [&](View& v) { combo(v).items = view_items(3); }, ev::Row{1, 3}, false,
         [&](const View& v) { EXPECT_FALSE(ccombo(v).selected); EXPECT_FALSE(ccombo(v).open); }},
        {"toggle opens a closed combo from its first row",
         [&](View& v) { combo(v).first_row = 3; }, ev::ComboToggle{1}, false,
         [&](const View& v) { EXPECT_TRUE(ccombo(v).open); EXPECT_EQ(ccombo(v).first_row, 0u); }},
        {"a locked combo stays closed", [&](View& v) { combo(v).locked = true; }, ev::ComboToggle{1}, false,
         [&](const View& v) { EXPECT_FALSE(ccombo(v).open); }},
        // Lists.
        {"row on a list selects from its first row",
         [&](View& v) { list(v).items = view_items(10); list(v).first_row = 4; }, ev::Row{0, 1}, true,
         [&](const View& v) { EXPECT_EQ(clist(v).selected, 5u); }},
        {"row 3 of a list of 3 changes nothing", [&](View& v) { list(v).items = view_items(3); }, ev::Row{0, 3}, false,
         [&](const View& v) { EXPECT_FALSE(clist(v).selected); }},
        {"row cell selects like a row", [&](View& v) { list(v).items = view_items(3); }, ev::RowCell{0, 2, 1}, true,
         [&](const View& v) { EXPECT_EQ(clist(v).selected, 2u); }},
        {"row on a button is dropped", nothing, ev::Row{3, 0}, false, unchanged},
        {"list scrolling is never seen", [&](View& v) { list(v).items = view_items(8); }, ev::ScrollRows{0, 0}, false,
         [&](const View& v) { EXPECT_EQ(clist(v).first_row, 1u); }},
        {"list scrolling stops at items minus visible rows",
         [&](View& v) { list(v).items = view_items(8); list(v).first_row = 3; }, ev::ScrollRows{0, 0}, false,
         [&](const View& v) { EXPECT_EQ(clist(v).first_row, 3u); }},
        {"a list without a row height scrolls by rows of 14",
         [](View& v) { auto& l = *v.states[14].as<widget::List>(); l.items = view_items(8); l.first_row = 3; },
         ev::ScrollRows{14, 0}, false, [](const View& v) { EXPECT_EQ(v.states[14].as<widget::List>()->first_row, 3u); }},
        {"list scrolling up stops at 0", [&](View& v) { list(v).items = view_items(8); }, ev::ScrollRows{0, 1}, false,
         [&](const View& v) { EXPECT_EQ(clist(v).first_row, 0u); }},
        // Buttons and clicks.
        {"click on a button", nothing, ev::Click{3}, true, unchanged},
        {"click on an inactive button is kept", [](View& v) { v.states[3].as<widget::Button>()->inactive = true; },
         ev::Click{3}, false, unchanged},
        {"click on text", nothing, ev::Click{12}, true, unchanged},
        {"click past the controls", nothing, ev::Click{99}, true, unchanged},
        // Values.
        {"spin step down at the minimum stays", [&](View& v) { spin(v).max = 10; }, ev::SpinStep{4, 0}, true,
         [&](const View& v) { EXPECT_EQ(cspin(v), 0); }},
        {"spin step up", [&](View& v) { spin(v).max = 10; }, ev::SpinStep{4, 1}, true,
         [&](const View& v) { EXPECT_EQ(cspin(v), 1); }},
        {"a range whose max is below min pins the value to min",
         [&](View& v) { spin(v).min = 5; spin(v).max = 3; }, ev::SpinStep{4, 1}, true,
         [&](const View& v) { EXPECT_EQ(cspin(v), 5); }},
        {"step on a slider", [](View& v) { v.states[5].as<widget::Slider>()->max = 4; }, ev::Step{5, 1}, true,
         [](const View& v) { EXPECT_EQ(v.states[5].as<widget::Slider>()->value, 1); }},
        {"set value is clamped", [](View& v) { v.states[13].as<widget::Fader>()->max = 100; }, ev::SetValue{13, 250}, true,
         [](const View& v) { EXPECT_EQ(v.states[13].as<widget::Fader>()->value, 100); }},
        {"step on a button still reaches the screen", nothing, ev::SpinStep{3, 1}, true, unchanged},
        {"slider track is kept", nothing, ev::SliderTrack{5}, false, unchanged},
        // Check boxes, edit fields, options.
        {"check toggles", nothing, ev::CheckToggle{6}, true,
         [](const View& v) { EXPECT_TRUE(v.states[6].as<widget::Check>()->checked); }},
        {"a disabled check is kept", [](View& v) { v.states[6].as<widget::Check>()->disabled = true; },
         ev::CheckToggle{6}, false, [](const View& v) { EXPECT_FALSE(v.states[6].as<widget::Check>()->checked); }},
        {"check toggle on a button is kept", nothing, ev::CheckToggle{3}, false, unchanged},
        {"edit click takes the focus", nothing, ev::EditClick{7}, true,
         [](const View& v) { EXPECT_EQ(v.focus, 7u); }},
        {"a read-only edit field keeps the focus where it was",
         [](View& v) { v.focus = 2; v.states[7].as<widget::Edit>()->read_only = true; }, ev::EditClick{7}, false,
         [](const View& v) { EXPECT_EQ(v.focus, 2u); }},
        {"edit click on another control moves the focus there", nothing, ev::EditClick{12}, true,
         [](const View& v) { EXPECT_EQ(v.focus, 12u); }},
        {"option item selects", nothing, ev::Item{8, 2}, true,
         [](const View& v) { EXPECT_EQ(v.states[8].as<widget::Options>()->selected, 2); }},
        {"a disabled option is refused", [](View& v) { v.states[8].as<widget::Options>()->disabled = {false, true}; },
         ev::Item{8, 1}, false, [](const View& v) { EXPECT_EQ(v.states[8].as<widget::Options>()->selected, 0); }},
        {"a hidden option is refused", [](View& v) { v.states[8].as<widget::Options>()->hidden = {false, false, true}; },
         ev::Item{8, 2}, false, [](const View& v) { EXPECT_EQ(v.states[8].as<widget::Options>()->selected, 0); }},
        {"a locked group passes the click but keeps its selection",
         [](View& v) { v.states[8].as<widget::Options>()->locked = true; }, ev::Item{8, 2}, true,
         [](const View& v) { EXPECT_EQ(v.states[8].as<widget::Options>()->selected, 0); }},
        {"a deselectable group clears on its selected item",
         [](View& v) { v.states[8].as<widget::Options>()->deselectable = true; }, ev::Item{8, 0}, true,
         [](const View& v) { EXPECT_EQ(v.states[8].as<widget::Options>()->selected, -1); }},
        {"a locked deselectable group still clears on its selected item",
         [](View& v) { auto& o = *v.states[8].as<widget::Options>(); o.deselectable = true; o.locked = true; },
         ev::Item{8, 0}, true, [](const View& v) { EXPECT_EQ(v.states[8].as<widget::Options>()->selected, -1); }},
        // Bars and pop-up lists.
        {"item on a bar part past the disabled list is passed on", [](View& v) { v.states[9].as<widget::Bar>()->disabled = {false}; },
         ev::Item{9, 3}, true, unchanged},
        {"item on a disabled bar part is kept", [](View& v) { v.states[9].as<widget::Bar>()->disabled = {false, true}; },
         ev::Item{9, 1}, false, unchanged},
        {"item on a closed pop-up list is kept", nothing, ev::Item{10, 0}, false, unchanged},
        {"item on a shown pop-up list is passed on",
         [](View& v) { v.states[10].as<widget::PopupList>()->position = std::pair{10.0f, 10.0f}; }, ev::Item{10, 0}, true, unchanged},
        {"item on a button is dropped", nothing, ev::Item{3, 0}, false, unchanged},
        // Tables.
        {"table scrolling is seen", [](View& v) { v.states[11].as<widget::Table>()->rows.resize(30); },
         ev::ScrollRows{11, 0}, true, [](const View& v) { EXPECT_EQ(v.states[11].as<widget::Table>()->first_row, 1u); }},
        {"table scrolling stops at rows minus 25",
         [](View& v) { auto& t = *v.states[11].as<widget::Table>(); t.rows.resize(30); t.first_row = 5; },
         ev::ScrollRows{11, 0}, true, [](const View& v) { EXPECT_EQ(v.states[11].as<widget::Table>()->first_row, 5u); }},
        {"a scrolled chart scrolls to its own maximum",
         [](View& v) { v.states[11].as<widget::Table>()->layout = widget::ScrolledBarChart{2}; }, ev::ScrollRows{11, 0}, true,
         [](const View& v) { EXPECT_EQ(v.states[11].as<widget::Table>()->first_row, 1u); }},
        {"page scrolling with a page scroller",
         [](View& v) { auto& t = *v.states[11].as<widget::Table>(); t.rows.resize(12); t.page = 2; }, ev::ScrollPage{11, 1}, true,
         [](const View& v) { EXPECT_EQ(v.states[11].as<widget::Table>()->page, 2u); }},
        {"page scrolling back", [](View& v) { auto& t = *v.states[11].as<widget::Table>(); t.rows.resize(12); t.page = 2; },
         ev::ScrollPage{11, 0}, true, [](const View& v) { EXPECT_EQ(v.states[11].as<widget::Table>()->page, 1u); }},
        {"page scrolling without a page scroller changes nothing", nothing, ev::ScrollPage{11, 1}, true,
         [](const View& v) { EXPECT_FALSE(v.states[11].as<widget::Table>()->page); }},
        {"page scrolling of a list is dropped", nothing, ev::ScrollPage{0, 1}, false, unchanged},
        {"scrolling a button is dropped", nothing, ev::ScrollRows{3, 1}, false, unchanged},
        // Always passed on.
        {"drop", nothing, ev::Drop{element::Row{0, 1}, element::Control{3}}, true, unchanged},
        {"secondary click", nothing, ev::SecondaryClick{element::Control{3}}, true, unchanged},
        {"grid cell", nothing, ev::GridCell{12, 1, 2}, true, unchanged},
        {"control click", nothing, ev::ControlClick{11}, true, unchanged},
        {"drag handle", nothing, ev::DragHandle{12, 0.0f, 0, 0}, true, unchanged},
    };

    // One template serves the whole table, as handle_event needs it only for reading: the row
    // heights and rectangles that tell how many rows are visible.
    const auto dialog = event_dialog();
    for (const auto& c : cases) {
        // Adds the case's name to failure messages, since the checks run inside lambdas and would
        // otherwise not show which case they belong to.
        SCOPED_TRACE(c.name);
        // A new view per case keeps an open combo or a moved focus from leaking into the next one.
        View view = View::make(dialog, 1);
        // Setup has to come before the event, because rules such as locked, open or disabled are
        // read while the event is handled.
        c.setup(view);
        EXPECT_EQ(view.handle_event(dialog, c.event), c.seen);
        // Runs even if the return value was wrong, as EXPECT_EQ does not end the test; one run
        // then shows both results.
        c.check(view);
    }
}

// Entries are compared as whole events, not by control. The second Click{2} is already there and
// adds nothing, while Row{2, 0} concerns the same control but is another event, which makes two
// entries.
TEST(View, DisableAddsAKeyOnce) {
    // A default View has no states, so disabling an event does not require its control to exist.
    View view;
    view.disable(ev::Click{2});
    view.disable(ev::Click{2});
    view.disable(ev::Row{2, 0});
    EXPECT_EQ(view.disabled.size(), 2u);
}

}  // namespace
}  // namespace qz
