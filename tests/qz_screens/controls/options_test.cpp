/*
 * Draws option groups and check boxes with a small test skin and compares single pixels, then
 * checks their clickable areas, their reaction to clicks and the stepping of a selection. Apart
 * from the last test, which draws on a bare canvas, the path is the same: DialogBuilder makes a
 * dialog, View::make derives the state of its controls, the test changes that state, and dialog
 * and view go together into render_frame, targets, handle_event or step_options. view.states
 * follows the order in which controls were added to the builder, so the indices in the tests
 * depend on that order.
 */
#include "qz_screens/controls/options.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "qz_screens/controls/controls.hpp"
#include "skin_fixture.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace {

using Kind = rch::ControlKind;
using namespace testing_skin;

// The colours differ from each other so that a probe tells which layer or text state ended up on
// top. The first three must match the colour fields that group sets.
constexpr std::uint32_t kNormal = rgba(10, 20, 30);
constexpr std::uint32_t kSelected = rgba(40, 50, 60);
constexpr std::uint32_t kDisabled = rgba(70, 80, 90);
constexpr std::uint32_t kHook = rgba(0, 200, 0);
constexpr std::uint32_t kSelection = rgba(0, 0, 220);
constexpr std::uint32_t kBackdrop = rgba(220, 220, 0);

// Three items 100 × 14, 16 px apart, in a 120 × 48 group at (10, 10).
Kind::Options group(std::uint16_t flags, std::uint16_t picture = 0) {
    // Item rectangles are relative to the control: item 1 starts at y 16 and so at 26 on the
    // canvas when the group stands at 10. The flags used below are 0x2 for centred text, 0x100 for
    // the hook look and 0x400 for a group that can be deselected.
    Kind::Options o;
    for (int i = 0; i < 3; ++i) {
        const auto y = static_cast<float>(16 * i);
        o.items.push_back(rch::OptionItem{std::string(1, static_cast<char>('A' + i)), {0, y, 100, y + 14}, {0, 0}});
    }
    o.picture = picture;
    o.flags = flags;
    o.colour = {10, 20, 30};
    o.selected_colour = {40, 50, 60};
    o.third_colour = {70, 80, 90};
    return o;
}

ClassicSkin options_skin() {
    ClassicSkin s = skin(200, 80);
    s.bitmaps["CheckHacken.tga"] = solid(10, 8, kHook);
    // Picture 600 is as large as the whole group, so each item can show its own part of it.
    // Picture 601 is narrower but taller than the group (100 against 48 px), which makes the cut
    // at the bottom edge visible.
    s.pictures[600] = solid(120, 48, kSelection);
    s.pictures[601] = solid(60, 100, kBackdrop);
    return s;
}

// set runs after View::make and before drawing, so it overrides the state derived from the dialog.
// The functions may hold references to locals of the test and must not outlive it.
struct DrawCase {
    const char* name;
    Kind::Options kind;
    std::function<void(View&)> set;
    std::vector<Probe> probes;
};

TEST(OptionsDraw, MarksTextsAndColours) {
    auto o = [](View& v) -> widget::Options& { return *v.states[0].as<widget::Options>(); };
    // Changes a copy of the group, which keeps the cases independent. With centred text, dx 4
    // moves the text by only 2 px, from x 59 to 61, because just the remaining 96 px are centred:
    // 10 + 4 + 48 - 1 = 61. dy -2 moves it the full way, from y 10 to 8, above the control's top
    // edge.
    auto offset = [](Kind::Options k, std::size_t item, float dx, float dy) {
        k.items[item].offset = {dx, dy};
        return k;
    };
    const std::vector<DrawCase> cases = {
        // Tick at (10 + 4, 10 + 16 + 7); texts at x 20, y floor(10 + 16 i + 7 - 6.5).
        {"plain group", group(0),
         [&](View& v) {
             o(v).selected = 1;
             // Item 2 gets the disabled colour, item 1 the selected one and item 0 the hover
             // colour, so one frame covers three text states.
             o(v).disabled = {false, false, true};
             v.hovered = ev::Item{0, 0};
         },
         {{13, 31, kBlack}, {14, 31, kBlack}, {12, 31, kGrey}, {15, 31, kGrey}, {12, 32, kBlack}, {15, 33, kBlack},
          {11, 32, kGrey}, {16, 32, kGrey}, {13, 34, kBlack}, {14, 34, kBlack}, {12, 34, kGrey}, {13, 35, kGrey},
          {20, 10, kHover}, {22, 22, kHover}, {23, 10, kGrey}, {19, 10, kGrey}, {20, 9, kGrey},
          {20, 26, kSelected}, {20, 42, kDisabled}}},
        {"locked: no mark, the selected colour stays", group(0), [&](View& v) {
             o(v).selected = 1;
             o(v).locked = true;
         },
         {{13, 31, kGrey}, {12, 32, kGrey}, {20, 26, kSelected}, {20, 10, kNormal}}},
        {"hidden mark: the selected item keeps its colour but shows no tick", group(0), [&](View& v) {
             o(v).selected = 1;
             o(v).hide_selected_mark = true;
         },
         {{13, 31, kGrey}, {12, 32, kGrey}, {13, 34, kGrey}, {20, 26, kSelected}, {20, 10, kNormal}}},
        {"hidden selected item: no mark, no text", group(0), [&](View& v) {
             o(v).selected = 1;
             // The list is shorter than the group; an item without an entry counts as shown, which
             // the probe at (20, 42) for item 2 confirms.
             o(v).hidden = {false, true};
         },
         {{13, 31, kGrey}, {20, 26, kGrey}, {20, 10, kNormal}, {20, 42, kNormal}}},
        {"no selection", group(0), [&](View& v) { o(v).selected = -1; },
         {{13, 15, kGrey}, {13, 31, kGrey}, {20, 10, kNormal}, {20, 26, kNormal}}},
        // Hook picture at (10, 10 + 16 + 3); texts 12 px right of the item.
        {"hook look", group(0x100), [&](View& v) { o(v).selected = 1; },
         {{10, 29, kHook}, {19, 36, kHook}, {10, 28, kGrey}, {20, 29, kGrey}, {22, 10, kNormal}, {21, 10, kGrey},
          {22, 26, kSelected}}},
        // The selection picture's part under item 1 at (10, 26); texts centred in the item's height.
        {"selection picture", offset(group(0, 600), 0, 0, 3), [&](View& v) { o(v).selected = 1; },
         {{13, 26, kSelection}, {109, 39, kSelection}, {110, 26, kGrey}, {10, 40, kGrey}, {13, 25, kGrey},
          {10, 26, kSelected}, {10, 13, kNormal}, {10, 12, kGrey}, {10, 42, kNormal}}},
        // Centred lines: x = 10 + 100 / 2 - 3 / 2 = 59; two lines from 10 + floor((14 - 26) / 2) = 4.
        {"centred lines without a picture show no mark", group(0x2), [&](View& v) {
             o(v).selected = 1;
             // Two lines of 13 px are taller than the 14 px item, so they start 6 px above it and
             // spill over its neighbour. The second line would cover rows 17 to 29, but from row
             // 26 on item 1's text wins, because items are drawn in order.
             o(v).texts[0] = "A\nA";
         },
         {{58, 4, kGrey}, {59, 4, kNormal}, {61, 4, kNormal}, {62, 4, kGrey}, {59, 3, kGrey}, {59, 17, kNormal},
          {59, 25, kNormal}, {59, 26, kSelected}, {13, 31, kGrey}}},
        {"a negative dy is taken as it is", offset(group(0x2), 0, 4, -2), [&](View& v) { o(v).selected = -1; },
         {{59, 8, kGrey}, {61, 8, kNormal}, {63, 8, kNormal}, {64, 8, kGrey}, {61, 7, kGrey}, {61, 20, kNormal}}},
        {"backdrop cut to the group", group(0), [&](View& v) {
             // The backdrop lies under the texts: (20, 10) is inside it and still shows the text
             // colour. Its 60 columns end at x 69 and its rows at y 57, the last one of the group.
             o(v).backdrop = 601;
             o(v).selected = -1;
         },
         {{20, 10, kNormal}, {50, 12, kBackdrop}, {69, 57, kBackdrop}, {70, 12, kGrey}, {50, 58, kGrey}}},
        {"more items than texts", group(0), [&](View& v) {
             // Item 2 now has a rectangle but no text; it must draw nothing and not read past the
             // end of texts.
             o(v).texts.resize(2);
             o(v).selected = -1;
         },
         {{20, 26, kNormal}, {20, 42, kGrey}}},
    };
    for (const auto& c : cases) {
        const auto d = testkit::DialogBuilder().control(c.kind, {10, 10, 130, 58}).build();
        View view = View::make(d, 1);
        c.set(view);
        expect_probes(classic::render_frame(options_skin(), d, view, false, 0.0f), c.probes, c.name);
    }
}

// A new group has item 0 selected, so its tick is expected around (14, 17) although no test code
// selects anything. Mark and text are drawn independently, and only the text needs the font.
TEST(OptionsDraw, WithoutAFontTheMarkIsStillDrawn) {
    const auto d = testkit::DialogBuilder().control(group(0), {10, 10, 130, 58}).build();
    View view = View::make(d, 1);
    ClassicSkin s = options_skin();
    s.fonts.reset();
    expect_probes(classic::render_frame(s, d, view, false, 0.0f), {{13, 15, kBlack}, {20, 10, kGrey}});
}

TEST(OptionsTargets, ClickableItemsOnly) {
    struct Case {
        const char* name;
        Kind::Options kind;
        std::function<void(widget::Options&)> set;
        std::vector<InteractionTarget> expected;
    };
    Kind::Options wide = group(0);
    // 10 + 150 = 160 is cut to 130. The 2 px for the mark are not cut: the areas start at x 8,
    // left of the control's own edge at 10.
    wide.items[1].rect.right = 150;                                      // cut at the control's right edge
    // Its top is at 10 + 48 = 58, which equals the control's exclusive bottom edge, so no row of
    // it is inside.
    wide.items.push_back(rch::OptionItem{"D", {0, 48, 100, 62}, {0, 0}});  // origin below the control
    const std::vector<Case> cases = {
        {"every item, 2 px room for the mark", group(0), [](widget::Options&) {},
         {{ev::Item{0, 0}, {8, 10, 110, 24}}, {ev::Item{0, 1}, {8, 26, 110, 40}}, {ev::Item{0, 2}, {8, 42, 110, 56}}}},
        {"hidden and disabled items are left out", group(0),
         [](widget::Options& o) {
             o.hidden = {false, false, true};
             o.disabled = {false, true};
         },
         {{ev::Item{0, 0}, {8, 10, 110, 24}}}},
        {"with a selection picture the mark needs no room", group(0, 600), [](widget::Options& o) { o.hidden = {true, true}; },
         {{ev::Item{0, 2}, {10, 42, 110, 56}}}},
        {"clipped to the control; an item outside has none", wide, [](widget::Options& o) { o.hidden = {true}; },
         {{ev::Item{0, 1}, {8, 26, 130, 40}}, {ev::Item{0, 2}, {8, 42, 110, 56}}}},
        {"an item without a text is still clickable", group(0), [](widget::Options& o) { o.texts.clear(); },
         {{ev::Item{0, 0}, {8, 10, 110, 24}}, {ev::Item{0, 1}, {8, 26, 110, 40}}, {ev::Item{0, 2}, {8, 42, 110, 56}}}},
    };
    for (const auto& c : cases) {
        const auto d = testkit::DialogBuilder().control(c.kind, {10, 10, 130, 58}).build();
        View view = View::make(d, 1);
        c.set(*view.states[0].as<widget::Options>());
        // Compares the whole list, so the order of the items and their numbers count as well as
        // the rectangles. Items keep their own number when earlier ones are left out, as a click
        // on them is reported with it.
        EXPECT_EQ(view.targets(d, classic_geometry()), c.expected) << c.name;
    }
}

TEST(OptionsClicks, LockedAndDeselectableGroups) {
    const auto d = testkit::DialogBuilder().control(group(0x400), {10, 10, 130, 58}).build();
    View view = View::make(d, 1);
    auto& o = *view.states[0].as<widget::Options>();
    ASSERT_TRUE(o.deselectable);
    // Clicked twice on the same item: no selection and no mark.
    EXPECT_TRUE(view.handle_event(d, ev::Item{0, 2}));
    // The first click moved the selection from item 0 to item 2; this one finds item 2 selected
    // and clears it to -1. Both return true, because the event is accepted either way.
    EXPECT_TRUE(view.handle_event(d, ev::Item{0, 2}));
    EXPECT_EQ(o.selected, -1);
    // (13, 47) is where item 2's tick would have its top row: 10 + 32 + 7 - 2 = 47.
    expect_probes(classic::render_frame(options_skin(), d, view, false, 0.0f), {{13, 47, kGrey}, {20, 42, kNormal}});
    // Locked: accepted and passed on, the selection stays.
    o.deselectable = false;
    o.selected = 0;
    o.locked = true;
    EXPECT_TRUE(view.handle_event(d, ev::Item{0, 1}));
    EXPECT_EQ(o.selected, 0);
}

TEST(OptionsStep, ArrowKeysMoveTheFirstPlainGroupOrElseTheFirstList) {
    struct Case {
        const char* name;
        std::int64_t selected;
        std::int64_t n;
        std::int64_t expected;
    };
    // The new selection is (selected + n) modulo 3, never negative: 1 + 7 = 8 gives 2. For "none,
    // up" the sum is -1 - 1 = -2, which the % operator of C++ would leave at -2, so the result has
    // to be brought into range to give 1.
    const std::vector<Case> cases = {
        {"down", 0, 1, 1}, {"down wraps", 2, 1, 0}, {"up wraps", 0, -1, 2},
        {"none, down: the first", -1, 1, 0}, {"none, up: -2 modulo 3", -1, -1, 1}, {"large steps", 1, 7, 2},
    };
    for (const auto& c : cases) {
        // The group with a selection picture comes first and is passed over.
        const auto d = testkit::DialogBuilder()
                           .control(group(0, 600), {0, 0, 120, 48})
                           .list({0, 60, 100, 100})
                           .control(group(0x100), {0, 0, 120, 48})
                           .build();
        View view = View::make(d, 1);
        view.states[2].as<widget::Options>()->selected = c.selected;
        // The list gets items so that it could move; that it stays unselected shows the group
        // alone took the step.
        view.states[1].as<widget::List>()->items = {"a", "b"};
        controls::step_options(view, d, c.n);
        EXPECT_EQ(view.states[2].as<widget::Options>()->selected, c.expected) << c.name;
        EXPECT_EQ(view.states[0].as<widget::Options>()->selected, 0) << c.name;
        EXPECT_FALSE(view.states[1].as<widget::List>()->selected) << c.name;
    }
}

TEST(OptionsStep, AGroupWhoseStateIsReplacedStopsTheStep) {
    const auto d = testkit::DialogBuilder().control(group(0), {0, 0, 120, 48}).list({0, 60, 100, 100}).build();
    View view = View::make(d, 1);
    // The dialog still describes an option group here while the view holds no state for one. The
    // group is chosen by the dialog, so the step ends there and does not go on to the list.
    view.states[0].widget = widget::Empty{};
    view.states[1].as<widget::List>()->items = {"a", "b"};
    controls::step_options(view, d, 1);
    EXPECT_FALSE(view.states[1].as<widget::List>()->selected);
}

TEST(OptionsStep, ListSelectionMovesAndStaysInSight) {
    struct Case {
        const char* name;
        std::optional<std::size_t> selected;
        std::size_t first_row;
        std::int64_t n;
        std::size_t expected;
        std::size_t expected_first;
    };
    // Five items, two rows shown (28 px at 14 px a row).
    const std::vector<Case> cases = {
        {"none selected: the first", std::nullopt, 0, -1, 0, 0},
        {"down past the last shown row", 1, 0, 1, 2, 1},
        {"up wraps to the last", 0, 0, -1, 4, 3},
        {"up above the first shown row", 3, 3, -1, 2, 2},
        {"inside the shown rows", 3, 3, 1, 4, 3},
    };
    for (const auto& c : cases) {
        // The check box takes state 0, so the list is state 1; it also shows that other controls
        // are passed over.
        const auto d = testkit::DialogBuilder().check("x").list({0, 0, 100, 28}).build();
        View view = View::make(d, 1);
        auto& list = *view.states[1].as<widget::List>();
        list.items = {"a", "b", "c", "d", "e"};
        list.selected = c.selected;
        list.first_row = c.first_row;
        controls::step_options(view, d, c.n);
        EXPECT_EQ(list.selected, c.expected) << c.name;
        EXPECT_EQ(list.first_row, c.expected_first) << c.name;
    }
    // A list without items does not move.
    const auto d = testkit::DialogBuilder().list({0, 0, 100, 28}).build();
    View view = View::make(d, 1);
    // With no items there is no row to wrap to, so the selection must stay empty.
    controls::step_options(view, d, 1);
    EXPECT_FALSE(view.states[0].as<widget::List>()->selected);
}

// ---- check boxes

TEST(CheckDraw, MarksLabelAndHover) {
    struct Case {
        const char* name;
        bool round;
        bool checked;
        bool hovered;
        rch::Rect rect;
        std::vector<Probe> probes;
    };
    // The label starts 13 px right of the box, at x 23, and its two letters of 3 px end at 28. The
    // hook covers (10, 12) to (19, 19). The narrow box is 13 px wide and ends exactly where the
    // label would begin, which leaves no column for it.
    const std::vector<Case> cases = {
        {"unchecked: label only", false, false, false, {10, 10, 100, 24},
         {{23, 10, kBlack}, {28, 22, kBlack}, {29, 10, kGrey}, {22, 10, kGrey}, {10, 12, kGrey}}},
        {"checked: hook at (x0, y0 + 2)", false, true, false, {10, 10, 100, 24},
         {{10, 12, kHook}, {19, 19, kHook}, {10, 11, kGrey}, {23, 10, kBlack}}},
        {"checked round: tick at (x0 + 5, y0 + 7)", true, true, false, {10, 10, 100, 24},
         {{14, 15, kBlack}, {15, 15, kBlack}, {13, 16, kBlack}, {16, 17, kBlack}, {14, 18, kBlack}, {10, 12, kGrey},
          {17, 16, kGrey}}},
        {"hovered label", false, false, true, {10, 10, 100, 24}, {{23, 10, kHover}}},
        {"narrower than 14 px: the mark only", false, true, false, {10, 10, 23, 24},
         {{10, 12, kHook}, {23, 10, kGrey}, {22, 19, kGrey}}},
    };
    for (const auto& c : cases) {
        const auto d = testkit::DialogBuilder().control(Kind::Check{c.round}, c.rect, std::nullopt, "AB").build();
        View view = View::make(d, 1);
        view.states[0].as<widget::Check>()->checked = c.checked;
        if (c.hovered) view.hovered = ev::CheckToggle{0};
        expect_probes(classic::render_frame(options_skin(), d, view, false, 0.0f), c.probes, c.name);
    }
}

TEST(CheckDraw, LabelIsWrappedAndCutAtTheControl) {
    // 36 px of text in a box 30 px wide: cut at x 40; its second line below the box is cut too.
    const auto d = testkit::DialogBuilder().control(Kind::Check{}, {10, 10, 40, 30}, std::nullopt, "AAAAAAAAAAAA A").build();
    View view = View::make(d, 1);
    // The long word would reach x 23 + 36 - 1 = 58, hence the probe there. The second line starts
    // at y 10 + 13 = 23 and would end at 35, but stops at the box's last row, 29.
    const auto canvas = classic::render_frame(options_skin(), d, view, false, 0.0f);
    expect_probes(canvas, {{23, 10, kBlack}, {39, 22, kBlack}, {40, 10, kGrey}, {58, 10, kGrey}, {23, 29, kBlack},
                           {23, 30, kGrey}});
}

TEST(CheckTargets, NoneWhileDisabledAndToggles) {
    const auto d = testkit::DialogBuilder().check("AB").build();
    View view = View::make(d, 1);
    EXPECT_EQ(view.targets(d, classic_geometry()),
              (std::vector<InteractionTarget>{{ev::CheckToggle{0}, {0, 0, 100, 14}}}));
    EXPECT_TRUE(view.handle_event(d, ev::CheckToggle{0}));
    EXPECT_TRUE(view.states[0].as<widget::Check>()->checked);
    // A disabled box gives up its area and also refuses the event itself with false, so a toggle
    // that arrives anyway leaves it checked. A locked option group differs: it accepts the click
    // and merely keeps its selection.
    view.states[0].as<widget::Check>()->disabled = true;
    EXPECT_TRUE(view.targets(d, classic_geometry()).empty());
    EXPECT_FALSE(view.handle_event(d, ev::CheckToggle{0}));
    EXPECT_TRUE(view.states[0].as<widget::Check>()->checked);
}

TEST(CanvasTick, TwelvePixelsClippedAtTheEdges) {
    ClassicCanvas canvas = ClassicCanvas::filled(8, 8, kGrey);
    // The fractions are cut off, not rounded, so the tick is placed by (3, 3). It spans columns x
    // - 2 to x + 1 and rows y - 2 to y + 1 without the four corners: 2 + 4 + 4 + 2 = 12 pixels.
    canvas.draw_tick(3.9f, 3.2f);
    std::vector<std::string> rows;
    for (std::uint32_t y = 0; y < 6; ++y) {
        std::string row;
        for (std::uint32_t x = 0; x < 6; ++x) row += canvas.at(x, y) == kBlack ? '#' : '.';
        rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"......", "..##..", ".####.", ".####.", "..##..", "......"}));
    canvas = ClassicCanvas::filled(3, 3, kGrey);
    // The tick would span columns -2 to 1 and rows -1 to 2. The negative ones must be skipped and
    // not wrap round to the far side, which the grey pixel at (2, 0) checks.
    canvas.draw_tick(0, 1);  // partly outside: only what lies on the canvas
    EXPECT_EQ(canvas.at(0, 0), kBlack);
    EXPECT_EQ(canvas.at(1, 1), kBlack);
    EXPECT_EQ(canvas.at(0, 2), kBlack);
    EXPECT_EQ(canvas.at(2, 0), kGrey);
}

}  // namespace
}  // namespace qz
