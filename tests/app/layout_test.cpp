// The layout of a dialog on the 1920 × 1080 canvas in the remastered look: the stretch and the
// margin, the fixed placement, the title, the headings and their groups, the spin boxes and their
// labels, and the placement operations the remastered hotspots are laid out with.
#include "app/dialog/layout.hpp"

#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

#include "support/cpu_time.hpp"

namespace brenlow_3_1::dialog::layout {
namespace {

using qz::RectF;
using Kind = qz::rch::ControlKind;

qz::rch::DialogControl layout_control(qz::rch::Rect rect, Kind::Payload payload = Kind::Text{}) {
    qz::rch::DialogControl c;
    c.kind.payload = std::move(payload);
    c.rect = rect;
    return c;
}

qz::rch::DialogTemplate layout_dialog(std::vector<qz::rch::DialogControl> controls) {
    qz::rch::DialogTemplate t;
    t.controls = std::move(controls);
    return t;
}

// A plain grey base picture: no heading colours anywhere.
const qz::ClassicCanvas& layout_grey() {
    static const qz::ClassicCanvas grey = qz::ClassicCanvas::filled(640, 480, qz::rgba(128, 128, 128));
    return grey;
}

TEST(Layout, StretchAndOffsetFillTheRoomBesideTheMargin) {
    struct Case {
        std::uint16_t dialog;
        float left, right;
        float scale, offset;
    };
    const Case cases[] = {
        {9, 0, 640, 1000.0f / 640.0f, 840.0f},    // margin 840
        {147, 0, 640, 1760.0f / 640.0f, 80.0f},   // margin 80
        {1002, 0, 640, 2.75f, 80.0f},             // the calendar dialogs too
        // Narrow content is never stretched beyond 3.4, and is centred between 840 and 1840.
        {9, 200, 300, 3.4f, (1000.0f - 340.0f) / 2.0f + 840.0f - 200.0f * 3.4f},
    };
    for (const Case& c : cases) {
        const Layout l = build_layout(c.dialog, layout_dialog({layout_control({c.left, 100, c.right, 120})}), layout_grey());
        EXPECT_FALSE(l.fixed) << c.dialog;
        EXPECT_FLOAT_EQ(l.x_scale, c.scale) << c.dialog;
        EXPECT_FLOAT_EQ(l.x_offset, c.offset) << c.dialog;
        EXPECT_EQ(l.right, 1840.0f);
        EXPECT_EQ(l.dialog, c.dialog);
    }
    // Only picture buttons and the title: measured as 0..640.
    const Layout only = build_layout(9, layout_dialog({layout_control({100, 10, 300, 40}),
                                                       layout_control({500, 440, 560, 464}, Kind::Button{})}),
                                     layout_grey());
    EXPECT_FLOAT_EQ(only.x_scale, 1.5625f);
    EXPECT_FLOAT_EQ(only.x_offset, 840.0f);
}

TEST(Layout, OverlayAndWindowDialogsKeepTheClassicPlacement) {
    auto framed = layout_dialog({layout_control({200, 200, 300, 220}), layout_control({150, 150, 170, 230}, Kind::Spin{})});
    const auto unframed = framed;
    framed.frame = qz::rch::Rect{100, 100, 540, 380};
    struct Case {
        std::uint16_t dialog;
        const qz::rch::DialogTemplate* t;
    };
    for (const Case& c : {Case{381, &unframed}, Case{483, &unframed}, Case{504, &unframed}, Case{384, &framed}}) {
        const Layout l = build_layout(c.dialog, *c.t, layout_grey());
        EXPECT_TRUE(l.fixed) << c.dialog;
        EXPECT_EQ(l.x_offset, 240.0f);
        EXPECT_EQ(l.x_scale, 2.25f);
        EXPECT_EQ(l.right, 1680.0f);
        EXPECT_FALSE(l.title);
        EXPECT_TRUE(l.groups.empty());
        EXPECT_TRUE(l.spins.empty());
        // Nothing moves: a button stays where the classic look has it.
        const auto button = layout_control({560, 440, 620, 464}, Kind::Button{});
        EXPECT_EQ(l.control_rect(button), (RectF{240 + 2.25f * 560, 990, 240 + 2.25f * 620, 1044}));
    }
}

TEST(Layout, TheTitleIsTheFirstTextEndingByRow62) {
    const auto t = layout_dialog({layout_control({10, 40, 200, 63}), layout_control({10, 40, 200, 62}),
                                  layout_control({10, 10, 200, 30})});
    EXPECT_EQ(build_layout(9, t, layout_grey()).title, std::optional<std::size_t>{1});
    // The calendar dialogs have none.
    EXPECT_FALSE(build_layout(1001, t, layout_grey()).title);
    // A picture button is no title.
    EXPECT_FALSE(build_layout(9, layout_dialog({layout_control({10, 10, 60, 30}, Kind::Button{})}), layout_grey()).title);
}

TEST(Layout, PictureButtonsKeepTheirDistanceFromTheRightEdge) {
    const Layout l = build_layout(9, layout_dialog({layout_control({0, 100, 640, 120})}), layout_grey());
    const auto button = layout_control({560, 440, 620, 464}, Kind::Button{});
    EXPECT_EQ(l.control_rect(button), (RectF{1740, 990, 1875, 1044}));
    // The classic start menu's OK at 490..550.
    EXPECT_EQ(l.control_rect(layout_control({490, 440, 550, 464}, Kind::Button{})), (RectF{1582.5f, 990, 1717.5f, 1044}));
    // Any other control is stretched: 100 → 100 · 1.5625 + 840.
    EXPECT_EQ(l.control_rect(layout_control({100, 20, 200, 40})), (RectF{996.25f, 45, 1152.5f, 90}));
    // The scroll squares of a list: 36 × 36 at its mapped right end.
    const auto [up, down] = l.arrow_squares(layout_control({100, 100, 300, 200}, Kind::List{}));
    EXPECT_EQ(up, (RectF{1308.75f - 36, 225, 1308.75f, 261}));
    EXPECT_EQ(down, (RectF{1308.75f - 36, 414, 1308.75f, 450}));
}

TEST(Layout, BarCellsShareTheCanvasWidthDownToTheBottom) {
    const Layout l = build_layout(9, layout_dialog({layout_control({0, 100, 640, 120})}), layout_grey());
    Kind::Bar four;
    for (int i = 0; i < 4; ++i) four.parts.push_back({{{0, 0}, {10, 10}}});
    const auto bar = layout_control({20, 400, 620, 440}, four);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(l.bar_item_rect(bar, i), (RectF{480.0f * i, 900, 480.0f * (i + 1), 1080})) << i;
    // No cells counts as one; a bar below the canvas reaches up to its bottom.
    EXPECT_EQ(l.bar_item_rect(layout_control({0, 490, 640, 500}, Kind::Bar{}), 0), (RectF{0, 1080, 1920, 1102.5f}));
}

// Base pictures with a heading colour under some texts.
qz::ClassicCanvas layout_painted(std::initializer_list<std::pair<qz::rch::Rect, std::uint32_t>> areas) {
    qz::ClassicCanvas base = layout_grey();
    for (const auto& [r, colour] : areas)
        base.fill_rect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                       static_cast<int>(r.bottom - r.top), colour);
    return base;
}

TEST(Layout, TheColourTestFindsBlueYellowAndRedHeadings) {
    struct Case {
        std::uint32_t colour;
        bool heading;
    };
    const Case cases[] = {
        {qz::rgba(129, 0, 200), true},   {qz::rgba(130, 0, 255), false},  // blue: R at most 129
        {qz::rgba(60, 60, 150), false},                                    // B at least 151
        {qz::rgba(181, 141, 80), true},  {qz::rgba(181, 141, 81), false}, // yellow: R − B ≥ 101
        {qz::rgba(181, 119, 99), true},  {qz::rgba(181, 120, 99), false}, // red: G at most 119
    };
    const qz::rch::Rect text{100, 106, 200, 120};
    for (const Case& c : cases) {
        const qz::ClassicCanvas base = layout_painted({{{100, 100, 200, 120}, c.colour}});
        EXPECT_EQ(passes_colour_test(base, text), c.heading) << std::hex << c.colour;
        const Layout l = build_layout(9, layout_dialog({layout_control(text)}), base);
        EXPECT_EQ(l.groups.size(), c.heading ? 1u : 0u) << std::hex << c.colour;
    }
    // The area reaches 6 rows above the control: a coloured strip just there counts.
    const qz::ClassicCanvas strip = layout_painted({{{100, 100, 200, 104}, qz::rgba(0, 0, 255)}});
    EXPECT_TRUE(passes_colour_test(strip, {100, 106, 200, 120}));  // 400 of 2000 pixels
    EXPECT_FALSE(passes_colour_test(strip, {100, 110, 200, 120})); // none in its area
    // Exactly one sixth is not enough.
    const qz::ClassicCanvas sixth = layout_painted({{{100, 100, 200, 102}, qz::rgba(0, 0, 255)}});
    EXPECT_FALSE(passes_colour_test(sixth, {100, 106, 200, 112}));  // 200 of 1200
    // Nothing left after clipping: never a heading.
    EXPECT_FALSE(passes_colour_test(layout_painted({{{0, 0, 640, 480}, qz::rgba(0, 0, 255)}}), {650, 10, 700, 30}));
}

TEST(Layout, AGroupReachesOverTheControlsBelowItsHeadingUpToTheNext) {
    const std::uint32_t blue = qz::rgba(0, 0, 255);
    // 0 title, 1 heading A, 2 member, 3 member far left, 4 a button (never a member), 5 heading B
    // (where A's band ends), 6 member of B, 7 a text right of B but left of B's left edge.
    const auto t = layout_dialog({
        layout_control({10, 10, 300, 30}),
        layout_control({100, 100, 300, 120}),
        layout_control({120, 130, 400, 180}),
        layout_control({20, 190, 150, 230}),
        layout_control({110, 150, 170, 300}, Kind::Button{}),
        layout_control({200, 250, 400, 270}),
        layout_control({220, 280, 300, 460}),
        layout_control({10, 300, 190, 320}),
    });
    const qz::ClassicCanvas base = layout_painted({{{100, 94, 300, 120}, blue}, {{200, 244, 400, 270}, blue}});
    const Layout l = build_layout(9, t, base);
    ASSERT_EQ(l.groups.size(), 2u);
    EXPECT_EQ(l.groups[0], (Group{1, 230, 20}));
    // Control 7's top lies in B's band but its right edge (190) lies left of B's left edge (200).
    EXPECT_EQ(l.groups[1], (Group{5, 460, 200}));
}

TEST(Layout, ASpinBoxPairsWithTheLabelJustLeftOfIt) {
    struct Case {
        float label_right;
        bool paired;
    };
    // The spin box's left edge is at 300: a label may end from 288 to 302.
    for (const Case& c : {Case{287, false}, Case{288, true}, Case{302, true}, Case{303, false}}) {
        const auto t = layout_dialog({layout_control({0, 100, 640, 101}), layout_control({200, 200, c.label_right, 220}),
                                      layout_control({300, 195, 320, 225}, Kind::Spin{})});
        const Layout l = build_layout(9, t, layout_grey());
        ASSERT_EQ(l.spins.size(), c.paired ? 1u : 0u) << c.label_right;
        if (!c.paired) continue;
        EXPECT_EQ(l.spins[0].spin, 2u);
        EXPECT_EQ(l.spins[0].label, 1u);
    }
    // A label that does not overlap the box vertically does not pair; the first label that does
    // is taken, whatever the order of their right edges.
    const auto t = layout_dialog({layout_control({0, 0, 640, 1}), layout_control({200, 230, 300, 250}),
                                  layout_control({210, 210, 299, 220}), layout_control({200, 200, 295, 220}),
                                  layout_control({300, 195, 320, 225}, Kind::Spin{})});
    const Layout l = build_layout(9, t, layout_grey());
    ASSERT_EQ(l.spins.size(), 1u);
    EXPECT_EQ(l.spins[0].label, 2u);
}

TEST(Layout, TheValueBoxOfASpinStaysBetween76And152) {
    struct Case {
        float label_left;
        float half;
    };
    // Scale 1.5625: a label 40 wide is 62.5 (76), 80 wide is 125, 200 wide is 312.5 (152).
    for (const Case& c : {Case{260, 38}, Case{220, 62.5f}, Case{100, 76}}) {
        const auto t = layout_dialog({layout_control({0, 400, 640, 401}), layout_control({c.label_left, 200, 300, 220}),
                                      layout_control({300, 200, 320, 220}, Kind::Spin{})});
        const Layout l = build_layout(9, t, layout_grey());
        ASSERT_EQ(l.spins.size(), 1u);
        const SpinParts& s = l.spins[0];
        const float cx = ((c.label_left + 320) / 2) * l.x_scale + l.x_offset;
        EXPECT_FLOAT_EQ(s.middle[0], cx - c.half);
        EXPECT_FLOAT_EQ(s.middle[2], cx + c.half);
        EXPECT_EQ(s.middle[1], 452.5f);  // 20 above and below the middle of rows 450..495
        EXPECT_EQ(s.middle[3], 492.5f);
        EXPECT_FLOAT_EQ(s.left[0], cx - c.half - 48);
        EXPECT_FLOAT_EQ(s.left[2], cx - c.half - 8);
        EXPECT_FLOAT_EQ(s.right[0], cx + c.half + 8);
        EXPECT_FLOAT_EQ(s.right[2], cx + c.half + 48);
        // The spin box's two click targets are its two square buttons: right above, left below.
        const auto [upper, lower] = l.halves(t.controls[2]);
        EXPECT_EQ(upper, s.right);
        EXPECT_EQ(lower, s.left);
    }
}

// A dialog file of a megabyte holds some twenty thousand controls; its layout stays cheap even
// when every text is a heading and every spin box searches the same column of labels: some 3
// plain passes over a megabyte, the file these controls would come from. A search of every
// label for every spin box would cost thousands.
// The sanitizers slow the library code far more than the plain pass: there it costs up to
// some 40 passes. A quarter of the controls costs about a quarter as much: a search of every
// label for every spin box grows sixteen times.
constexpr double kLayoutForgedPasses = 200;
// From a quarter of the controls to all of them a clean run grows 2.3 to 3.7 times.
constexpr double kLayoutCleanGrowth = 3.8;

// The layout of `pairs` labels and spin boxes: its cost in plain passes over `bytes`.
double layout_forged_passes(int pairs, std::span<const std::uint8_t> bytes, Layout& l) {
    std::vector<qz::rch::DialogControl> controls;
    for (int i = 0; i < pairs; ++i) {
        const auto y = static_cast<float>(i % 400);
        controls.push_back(layout_control({static_cast<float>(i % 300), y, 310, y + 100}));
        controls.push_back(layout_control({308, static_cast<float>((i * 7) % 480), 330, 480}, Kind::Spin{}));
    }
    const auto t = layout_dialog(std::move(controls));
    const qz::ClassicCanvas blue = qz::ClassicCanvas::filled(640, 480, qz::rgba(0, 0, 255));
    return qz::testkit::cost_ratio_to_plain_pass(bytes, [&] { l = build_layout(9, t, blue); });
}

TEST(Layout, AForgedDialogOfManyControlsIsLaidOutQuickly) {
    const std::vector<std::uint8_t> file_sized(1u << 20, 0x5A);
    Layout l;
    const double passes = layout_forged_passes(11000, file_sized, l);
    EXPECT_LT(passes, kLayoutForgedPasses);
    EXPECT_EQ(l.spins.size(), 11000u);
    EXPECT_GT(l.groups.size(), 10000u);
    Layout quarter_layout;
    const double quarter = layout_forged_passes(11000 / 4, file_sized, quarter_layout);
    EXPECT_EQ(quarter_layout.spins.size(), 2750u);
    const double bound = qz::testkit::kGrowthAboveClean * kLayoutCleanGrowth;
    const double growth = qz::testkit::least_growth(
        [&, first = true]() mutable {
            if (std::exchange(first, false)) return passes / quarter;
            Layout whole, part;
            return layout_forged_passes(11000, file_sized, whole) / layout_forged_passes(11000 / 4, file_sized, part);
        },
        bound);
    EXPECT_LT(growth, bound) << passes << " passes against " << quarter;
}

}  // namespace
}  // namespace brenlow_3_1::dialog::layout
