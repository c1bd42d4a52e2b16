/*
 * Draws one spin, slider or bar at a time on a skin made in memory and checks single pixels, then
 * asks the same kinds of control for their hit targets and calls the slider's pointer arithmetic
 * directly. The draw tests build a dialog, make a View from it, set the control's state where a
 * case needs one and only then render. A probed pixel's colour tells which bitmap covers it, so
 * probes on both sides of an edge fix that edge to the pixel. The expected positions follow from
 * the control's rectangle, the 20-px arrow squares at its ends and the knob formulas quoted in the
 * cases.
 */
#include "qz_screens/controls/slider.hpp"

#include <gtest/gtest.h>

#include "qz_screens/controls/controls.hpp"
#include "skin_fixture.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace {

using Kind = rch::ControlKind;
using namespace testing_skin;

constexpr std::uint32_t kTrackBlue = rgba(0, 0, 250);
constexpr std::uint32_t kTrackRed = rgba(250, 0, 0);
constexpr std::uint32_t kKnobRed = rgba(200, 0, 0);
// Cap colours fill the last three rows of a thumb strip. A probe that finds one shows that the
// knob's end was taken from row 442 on, not from the rows that follow its body.
constexpr std::uint32_t kCapRed = rgba(150, 0, 0);
constexpr std::uint32_t kKnobYellow = rgba(250, 250, 0);
constexpr std::uint32_t kCapYellow = rgba(150, 150, 0);
constexpr std::uint32_t kKnobBlue = rgba(0, 0, 200);
constexpr std::uint32_t kUp = rgba(0, 250, 0);
constexpr std::uint32_t kDown = rgba(0, 150, 0);
constexpr std::uint32_t kPairUp = rgba(0, 100, 100);
constexpr std::uint32_t kPairDown = rgba(0, 50, 50);
constexpr std::uint32_t kBrownUp = rgba(120, 60, 0);
constexpr std::uint32_t kBrownDown = rgba(90, 40, 0);
constexpr std::uint32_t kTrackH = rgba(0, 250, 250);
constexpr std::uint32_t kKnobH = rgba(250, 0, 250);
constexpr std::uint32_t kCapH = rgba(100, 0, 100);
constexpr std::uint32_t kLeft = rgba(10, 20, 30);
constexpr std::uint32_t kRight = rgba(30, 20, 10);

// Every skin bitmap these controls use, each of its own colour.
ClassicSkin range_skin() {
    // The canvas must contain every spin and slider probe, the farthest being x 119 and y 109,
    // because expect_probes stops at a probe outside it.
    ClassicSkin s = skin(140, 130);
    s.bitmaps["ScrBlauV.tga"] = solid(15, 200, kTrackBlue);
    s.bitmaps["ScrRotV.tga"] = solid(15, 200, kTrackRed);
    // Body and cap share one colour here, so probes on a blue knob show its extent but not where
    // its cap begins.
    s.bitmaps["ScrGrossBlau.bmp"] = thumb_strip(20, kKnobBlue, kKnobBlue, false);
    s.bitmaps["ScrGrossRot.bmp"] = thumb_strip(20, kKnobRed, kCapRed, false);
    s.bitmaps["ScrGrossGelb.bmp"] = thumb_strip(20, kKnobYellow, kCapYellow, false);
    s.bitmaps["Pfeile/PfeilO1.bmp"] = solid(16, 10, kUp);
    s.bitmaps["Pfeile/PfeilU1.bmp"] = solid(16, 10, kDown);
    s.bitmaps["Pfeile/ScPfO1.bmp"] = solid(20, 12, kPairUp);
    s.bitmaps["Pfeile/ScPfU1.bmp"] = solid(20, 12, kPairDown);
    s.bitmaps["Pfeile/ScPfBraunO1.bmp"] = solid(20, 12, kBrownUp);
    s.bitmaps["Pfeile/ScPfBraunU1.bmp"] = solid(20, 12, kBrownDown);
    s.bitmaps["ScrBlauH.tga"] = solid(200, 15, kTrackH);
    s.bitmaps["ScrGrossBlauHori.bmp"] = thumb_strip(20, kKnobH, kCapH, true);
    s.bitmaps["Pfeile/PfeilL1.bmp"] = solid(20, 20, kLeft);
    s.bitmaps["Pfeile/PfeilR1.bmp"] = solid(20, 20, kRight);
    return s;
}

// Without `knob` the length stays empty and the control decides: on an empty range the spin's knob
// fills the track, while the slider's is 20 px long.
widget::Range range(std::int32_t value, std::int32_t min, std::int32_t max,
                    std::optional<std::int32_t> knob = std::nullopt) {
    widget::Range r;
    r.knob_length = knob;
    r.value = value;
    r.min = min;
    r.max = max;
    return r;
}

ClassicCanvas draw_spin_control(std::uint16_t colour, std::uint16_t style, const widget::Range& r) {
    const auto d = testkit::DialogBuilder().control(Kind::Spin{colour, style}, {10, 10, 30, 110}).build();
    View view = View::make(d, 1);
    // Assigning through the base reference replaces just the range part of the spin's state; the
    // rest stays as View::make set it up. Index 0 is right because the spin is the dialog's only
    // control.
    static_cast<widget::Range&>(*view.states[0].as<widget::Spin>()) = r;
    return classic::render_frame(range_skin(), d, view, false, 0.0f);
}

struct SpinDrawCase {
    const char* name;
    std::uint16_t colour;
    std::uint16_t style;
    widget::Range state;
    std::vector<Probe> probes;
};

// A knob of length K shows K - 3 rows of body and then the three cap rows: with K = 20 at y 50,
// body covers 50..66 and cap 67..69. The track bitmap starts 7 px into the control and is cut at
// its right edge, so it covers x 17..29 though it is 15 px wide. A 16 × 10 arrow in its 20-px
// square leaves 2 px at the sides and 5 px above and below, hence x 12..27 and y 15..24. In the
// widest case max - min is 4000000000, so the offset needs 64-bit arithmetic to come out as 50.
TEST(SpinDraw, ScrollBarAndArrowPairLooks) {
    // A 20 × 100 spin at (10, 10): track 60 px from y 30, arrows centred in the 20-px squares.
    const std::vector<SpinDrawCase> cases = {
        {"knob of 20 halfway: offset (60 - 20) × 5 / 10 = 20", 2, 0x100, range(5, 0, 10, 20),
         {{17, 30, kTrackBlue}, {29, 49, kTrackBlue}, {30, 49, kGrey}, {16, 40, kGrey}, {10, 49, kGrey},
          {10, 50, kKnobRed}, {29, 66, kKnobRed}, {29, 67, kCapRed}, {10, 69, kCapRed}, {10, 70, kGrey},
          {17, 70, kTrackBlue}, {17, 89, kTrackBlue}, {17, 90, kGrey},
          {12, 15, kUp}, {27, 24, kUp}, {11, 15, kGrey}, {12, 25, kGrey},
          {12, 95, kDown}, {27, 104, kDown}, {12, 105, kGrey}}},
        {"no knob length and an empty range: the knob fills the track", 0, 0x100, range(0, 3, 3),
         {{10, 30, kKnobBlue}, {10, 89, kKnobBlue}, {10, 90, kGrey}, {10, 29, kGrey}}},
        {"max below min keeps the knob at the top", 2, 0x100, range(9, 5, 3, 10),
         {{10, 30, kKnobRed}, {10, 36, kKnobRed}, {10, 37, kCapRed}, {10, 40, kGrey}}},
        {"colour 5: red track, yellow knob at the end", 5, 0x100, range(10, 0, 10, 10),
         {{17, 30, kTrackRed}, {10, 79, kGrey}, {10, 80, kKnobYellow}, {10, 86, kKnobYellow}, {10, 87, kCapYellow},
          {10, 89, kCapYellow}}},
        {"a range wider than 32 bits keeps the knob on its track", 5, 0x100, range(2000000000, -2000000000, 2000000000, 10),
         {{10, 79, kGrey}, {10, 80, kKnobYellow}, {10, 87, kCapYellow}, {10, 89, kCapYellow}, {10, 90, kGrey}}},
        {"arrow pair, plain arrows", 2, 0x40, range(0, 0, 10),
         {{10, 10, kPairUp}, {29, 21, kPairUp}, {10, 22, kGrey}, {10, 98, kPairDown}, {29, 109, kPairDown},
          {10, 97, kGrey}, {17, 40, kGrey}}},
        {"arrow pair, brown arrows from colour 3", 3, 0x40, range(0, 0, 10),
         {{10, 10, kBrownUp}, {10, 98, kBrownDown}}},
    };
    // The case name goes along as the message, so a failed probe tells which row of the table it
    // belongs to.
    for (const auto& c : cases) expect_probes(draw_spin_control(c.colour, c.style, c.state), c.probes, c.name);
}

TEST(SpinDraw, WithoutALookNothingIsDrawnButTheArrowsStillStep) {
    const ClassicCanvas canvas = draw_spin_control(0, 0, range(5, 0, 10));
    // Comparing with a new skin's canvas counts pixels altered anywhere, which probes could miss.
    // Both canvases come from range_skin, so their sizes match as the count requires.
    EXPECT_EQ(changed(canvas, range_skin().canvas), 0u);
    const auto d = testkit::DialogBuilder().control(Kind::Spin{0, 0}, {10, 10, 30, 110}).build();
    EXPECT_EQ(View::make(d, 1).targets(d, classic_geometry()).size(), 2u);
}

// The spin is 30 px high and its arrow squares take 2 × 20, which leaves a track of -10. Colour 0
// draws its knob in kKnobBlue, so the scan looks for the blue bitmaps.
TEST(SpinDraw, ShortSpinDrawsNoKnob) {
    // Shorter than its two arrow squares: the track length is negative.
    const auto d = testkit::DialogBuilder().control(Kind::Spin{0, 0x100}, {10, 10, 30, 40}).build();
    View view = View::make(d, 1);
    const ClassicCanvas canvas = classic::render_frame(range_skin(), d, view, false, 0.0f);
    for (std::uint32_t y = 0; y < canvas.height; ++y) {
        for (std::uint32_t x = 0; x < canvas.width; ++x) {
            // ASSERT leaves the test at the first wrong pixel, so a stray knob gives one message
            // instead of hundreds.
            ASSERT_NE(canvas.at(x, y), kKnobBlue) << x << ", " << y;
            ASSERT_NE(canvas.at(x, y), kTrackBlue) << x << ", " << y;
        }
    }
}

// The text control comes first, so the spin has index 1 and the expected keys prove that a target
// carries its control's index. The text adds no target of its own.
TEST(SpinTargets, ScrollBarArrowsAndHalves) {
    auto targets_of = [](std::uint16_t style) {
        const auto d = testkit::DialogBuilder().text("x").control(Kind::Spin{0, style}, {10, 10, 30, 110}).build();
        return View::make(d, 1).targets(d, classic_geometry());
    };
    // The top arrow lowers the value, the bottom arrow raises it.
    EXPECT_EQ(targets_of(0x100), (std::vector<InteractionTarget>{{ev::SpinStep{1, 0}, {10, 10, 30, 30}},
                                                                   {ev::SpinStep{1, 1}, {10, 90, 30, 110}}}));
    // Other looks: the upper half raises it.
    const std::vector<InteractionTarget> halves{{ev::SpinStep{1, 1}, {10, 10, 30, 60}}, {ev::SpinStep{1, 0}, {10, 60, 30, 110}}};
    // The arrow pair and the spin without a look share these targets: the split is the middle of
    // the control, (10 + 110) / 2 = 60, not the edges of the 12-px arrows.
    EXPECT_EQ(targets_of(0x40), halves);
    EXPECT_EQ(targets_of(0), halves);
}

// The arrows take 20 px at each end, which leaves a track of 80 px. With the default knob the
// offset is 5 × 60 / 10 = 30, so the knob covers x 50..69, the last three columns being cap. A
// knob with its own length has no cap: at length 30 the offset is 5 × 50 / 10 = 25 and column 74,
// its last, still shows the body colour. With both look flags set the track is left out, but knob
// and arrows remain.
TEST(SliderDraw, TrackArrowsAndKnob) {
    struct Case {
        const char* name;
        std::uint16_t style;
        widget::Range state;
        std::vector<Probe> probes;
    };
    // A 120 × 20 slider: knob offset (value - min) × (120 - 40 - K) / (max - min).
    const std::vector<Case> cases = {
        {"default knob of 20 at 20 + 30", 0x100, range(5, 0, 10),
         {{20, 7, kTrackH}, {49, 7, kTrackH}, {20, 6, kGrey}, {99, 19, kTrackH}, {0, 0, kLeft}, {19, 19, kLeft},
          {100, 0, kRight}, {119, 19, kRight}, {50, 0, kKnobH}, {66, 19, kKnobH}, {67, 0, kCapH}, {69, 19, kCapH},
          {70, 7, kTrackH}, {70, 6, kGrey}}},
        {"own knob length 30: the bitmap's left 30 columns at 20 + 25", 0x100, range(5, 0, 10, 30),
         {{44, 7, kTrackH}, {45, 0, kKnobH}, {74, 19, kKnobH}, {75, 7, kTrackH}}},
        {"both look flags: no track", 0x140, range(0, 0, 10),
         {{30, 0, kKnobH}, {38, 7, kCapH}, {45, 7, kGrey}, {0, 0, kLeft}, {100, 0, kRight}}},
        {"empty range: knob at the start", 0x100, range(7, 4, 4), {{20, 0, kKnobH}, {40, 7, kTrackH}}},
    };
    for (const auto& c : cases) {
        const auto d = testkit::DialogBuilder().control(Kind::Slider{0, c.style}, {0, 0, 120, 20}).build();
        View view = View::make(d, 1);
        // Only the range part is overwritten, as in draw_spin_control.
        static_cast<widget::Range&>(*view.states[0].as<widget::Slider>()) = c.state;
        expect_probes(classic::render_frame(range_skin(), d, view, false, 0.0f), c.probes, c.name);
    }
}

// The track is a single target that says nothing about the position in it; slider_page_step and
// slider_value_at, tested below, take the pointer's x for that.
TEST(SliderTargets, ArrowsAroundTheTrack) {
    const auto d = testkit::DialogBuilder().control(Kind::Slider{}, {0, 0, 120, 20}).build();
    EXPECT_EQ(View::make(d, 1).targets(d, classic_geometry()),
              (std::vector<InteractionTarget>{{ev::Step{0, 0}, {0, 0, 20, 20}},
                                              {ev::SliderTrack{0}, {20, 0, 100, 20}},
                                              {ev::Step{0, 1}, {100, 0, 120, 20}}}));
}

// A page is 10 units, clamped to the range: from 5 in 0..10, a click on either side goes to 0 or
// 10. The knob's left edge counts as the knob and its right end does not, so 50.0 gives no step
// and 70.0 pages up. No value means that nothing is to change, which differs from a step to 0.
// When max lies below min the result is min.
TEST(SliderTrack, PageSteps) {
    struct Case {
        const char* name;
        widget::Range state;
        float x;
        std::optional<std::int32_t> expected;
    };
    // 120 px wide: the paging knob of 20 lies at 20 + (value - min) × 60 / (max - min).
    const std::vector<Case> cases = {
        {"left of the knob, clamped at min", range(5, 0, 10), 49.9f, 0},
        {"on the knob's left edge", range(5, 0, 10), 50.0f, std::nullopt},
        {"on the knob", range(5, 0, 10), 69.9f, std::nullopt},
        {"at the knob's right end, clamped at max", range(5, 0, 10), 70.0f, 10},
        {"right of the knob", range(0, 0, 100), 45.0f, 10},
        {"left of the knob", range(50, 0, 100), 21.0f, 40},
        {"own knob length never pages", range(5, 0, 10, 30), 21.0f, std::nullopt},
        {"max below min", range(5, 5, 3), 110.0f, 5},
    };
    const rch::Rect rect{0, 0, 120, 20};
    for (const auto& c : cases) EXPECT_EQ(controls::slider_page_step(rect, c.state, c.x), c.expected) << c.name;
}

// The pointer stands for the knob's left edge, so the value is min + (x - 20) × (max - min) / free
// length, where the free length is the width less 40 and less the knob. The current value plays no
// part: 7 at the track's start still gives 0.
TEST(SliderTrack, ValueUnderThePointer) {
    struct Case {
        const char* name;
        rch::Rect rect;
        widget::Range state;
        float x;
        std::int32_t expected;
    };
    // Multiplying before dividing matters: 100 × 1 / 60 gives 1, while 1 / 60 rounded first would
    // give 0. Fractions of a pixel are dropped before the range is applied, so at x 20.5 with free
    // length 1 the result is 0 and not 5. In the widest case the product is 4000000000 × 60, far
    // beyond 32 bits.
    const std::vector<Case> cases = {
        {"middle: 10 × 30 / 60", {0, 0, 120, 20}, range(0, 0, 10), 50.0f, 5},
        {"start of the track", {0, 0, 120, 20}, range(7, 0, 10), 20.0f, 0},
        {"left of the track is clamped", {0, 0, 120, 20}, range(7, 0, 10), 10.0f, 0},
        {"far right is clamped", {0, 0, 120, 20}, range(0, 0, 10), 500.0f, 10},
        {"rounded down: 100 × 1 / 60", {0, 0, 120, 20}, range(0, 0, 100), 21.0f, 1},
        {"negative range start", {0, 0, 120, 20}, range(0, -50, 50), 50.0f, 0},
        {"own knob of 40: free length 40", {0, 0, 120, 20}, range(0, 0, 10, 40), 40.0f, 5},
        {"61 px wide: free length 1 taken as 1", {0, 0, 61, 20}, range(0, 0, 10), 21.0f, 10},
        {"free length below 2 divides by 1", {0, 0, 61, 20}, range(0, 0, 10), 20.5f, 0},
        {"max below min keeps min", {0, 0, 120, 20}, range(0, 5, 3), 90.0f, 5},
        {"wide range in 64 bits", {0, 0, 120, 20}, range(0, -2000000000, 2000000000), 80.0f, 2000000000},
    };
    for (const auto& c : cases) EXPECT_EQ(controls::slider_value_at(c.rect, c.state, c.x), c.expected) << c.name;
}

TEST(SliderTrack, KnobRectangle) {
    EXPECT_EQ(controls::slider_knob_rect({0, 0, 120, 20}, range(5, 0, 10)), (RectF{50, 0, 70, 20}));
    // Top and bottom are swapped in this rectangle, yet the knob's rectangle comes back in order,
    // from 0 to 20.
    EXPECT_EQ(controls::slider_knob_rect({0, 20, 120, 0}, range(5, 0, 10, 30)), (RectF{45, 0, 75, 20}));
    // An empty range puts the knob at the start of the track, 10 + 20 = 30, with the default
    // length of 20.
    EXPECT_EQ(controls::slider_knob_rect({10, 5, 130, 25}, range(3, 3, 3)), (RectF{30, 5, 50, 25}));
}

// ---- bar

constexpr std::uint32_t kBar = rgba(10, 10, 10);
constexpr std::uint32_t kCurrent = rgba(20, 20, 250);
constexpr std::uint32_t kOff = rgba(90, 90, 90);
constexpr std::uint32_t kHoverEven = rgba(250, 20, 20);
constexpr std::uint32_t kHoverOdd = rgba(20, 250, 20);

// Five parts of 40 px lie side by side in a bar at (10, 5), so part i begins at x = 10 + 40 × i.
// The control is wider than the canvas; what ends the drawn bar is its 250-px graphic, at x 260.
struct BarFixture {
    rch::DialogTemplate dialog;
    ClassicSkin bar_skin = skin(300, 40);

    BarFixture() {
        Kind::Bar bar;
        for (float i = 0; i < 5; ++i) bar.parts.push_back({{{i * 40 + 40, 30}, {i * 40, 0}}});  // corners either way
        dialog = testkit::DialogBuilder().control(std::move(bar), {10, 5, 410, 35}).build();
        bar_skin.pictures[1130] = solid(250, 30, kBar);
        bar_skin.pictures[1131] = solid(250, 30, kCurrent);
        bar_skin.pictures[1133] = solid(250, 30, kOff);
        // The hover graphics are only 190 px wide and end at x 200, inside the last part, which
        // runs from 170 to 210.
        bar_skin.pictures[1132] = solid(190, 30, kHoverEven);
        bar_skin.pictures[2510] = solid(190, 30, kHoverOdd);
    }
};

// The hover strip reaches one pixel past its part on both sides and is drawn over the disabled
// run: part 3 covers x 130..169, its strip 129..170. For part 4 the strip starts at 169 and stops
// after 199, where the graphic ends.
TEST(BarDraw, DisabledRunsCurrentPartAndHover) {
    struct Case {
        const char* name;
        std::vector<bool> disabled;
        std::size_t current;
        std::optional<TargetKey> hovered;
        std::vector<Probe> probes;
    };
    // Parts beyond the end of `disabled` count as enabled, so an empty list disables none.
    const std::vector<Case> cases = {
        // Parts 1 and 2 form one disabled run (40..120); the list is shorter than the parts.
        {"odd part hovered", {false, true, true}, 0, TargetKey{ev::Item{0, 3}},
         {{10, 5, kCurrent}, {49, 34, kCurrent}, {50, 5, kOff}, {128, 5, kOff}, {129, 5, kHoverOdd}, {170, 34, kHoverOdd},
          {171, 5, kBar}, {259, 5, kBar}, {260, 5, kGrey}, {10, 35, kGrey}, {9, 5, kGrey}}},
        {"hovering the current part draws no strip", {false, true, true}, 0, TargetKey{ev::Item{0, 0}},
         {{9, 5, kGrey}, {10, 5, kCurrent}, {50, 5, kOff}, {129, 5, kOff}, {130, 5, kBar}}},
        {"even part hovered, ending at the graphic's edge", {}, 1, TargetKey{ev::Item{0, 4}},
         {{50, 5, kCurrent}, {49, 5, kBar}, {168, 5, kBar}, {169, 5, kHoverEven}, {199, 34, kHoverEven}, {200, 5, kBar}}},
        {"another control's item is not a hover", {}, 2, TargetKey{ev::Item{1, 3}},
         {{90, 5, kCurrent}, {129, 5, kCurrent}, {130, 5, kBar}}},
        {"current part past the parts draws none", {true}, 9, std::nullopt,
         {{10, 5, kOff}, {49, 5, kOff}, {50, 5, kBar}}},
    };
    for (const auto& c : cases) {
        BarFixture f;
        View view = View::make(f.dialog, 1);
        auto& bar = *view.states[0].as<widget::Bar>();
        bar.disabled = c.disabled;
        bar.current = c.current;
        view.hovered = c.hovered;
        expect_probes(classic::render_frame(f.bar_skin, f.dialog, view, false, 0.0f), c.probes, c.name);
    }
}

// A disabled part gets no target, but the others keep their own numbers: with part 2 disabled, the
// third target is item 3. The rectangles are in order although the fixture gives the corners
// reversed.
TEST(BarTargets, EnabledPartsInOrderAtTheControl) {
    BarFixture f;
    View view = View::make(f.dialog, 1);
    view.states[0].as<widget::Bar>()->disabled = {false, false, true};
    const auto targets = view.targets(f.dialog, classic_geometry());
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0], (InteractionTarget{ev::Item{0, 0}, {10, 5, 50, 35}}));
    EXPECT_EQ(targets[2], (InteractionTarget{ev::Item{0, 3}, {130, 5, 170, 35}}));
    EXPECT_EQ(targets[3].key, TargetKey(ev::Item{0, 4}));
}

}  // namespace
}  // namespace qz
