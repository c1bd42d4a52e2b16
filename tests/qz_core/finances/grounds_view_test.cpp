#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/grounds_actions.hpp"
#include "qz_core/finances/grounds_report.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/team.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/forged_inputs.hpp"
#include "support/grounds_plot.hpp"

namespace qz {
namespace grounds_view_test {

using grounds::Grounds;
using grounds::GroundsView;
using testkit::GroundsPlot;

void put_speeds(GroundsPlot& plot, float left, float right, float up, float down) {
    const std::array<float, 4> speeds = {left, right, up, down};
    for (std::size_t i = 0; i < 4; ++i) le::put_u32(&plot.bytes[grounds::at::kScrollSpeeds + 4 * i], std::bit_cast<std::uint32_t>(speeds[i]));
}

TEST(GroundsView, ZoomKeepsTheCentreAndClampsToTheMap) {
    struct Case {
        GroundsView from;
        std::int32_t level;
        GroundsView expected;
    };
    const std::vector<Case> cases = {
        {{1000, 1000, 16, 1, 28}, 2, {1224, 1224, 32, 2, 14}},
        {{1000, 700, 16, 1, 28}, 0, {552, 252, 8, 0, 56}},
        {{100, 3000, 16, 1, 28}, 0, {0, 1408, 8, 0, 56}},     // clamped to 0..1,408
        {{2752, 2752, 32, 2, 14}, 1, {2304, 2304, 16, 1, 28}},
        // A damaged cell count moves the view by its 64-bit shift and clamps it.
        {{0, 0, 16, 1, std::numeric_limits<std::int32_t>::max()}, 2, {2752, 2752, 32, 2, 14}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.from.for_zoom(c.level), c.expected) << c.from.x << " " << c.level;

    GroundsView v{5000, -20, 32, 2, 14};
    EXPECT_EQ(v.clamp_to_map(), 2752);
    EXPECT_EQ(v, (GroundsView{2752, 0, 32, 2, 14}));
    GroundsView wide{2000, 2000, 8, 0, 56};
    EXPECT_EQ(wide.clamp_to_map(), 1408);
    EXPECT_EQ(wide.x, 1408);
}

TEST(GroundsView, ASavedZoomOutsideTheTableOpens) {
    GroundsPlot plot;
    le::put_u32(&plot.bytes[grounds::at::kViewX], 1000);
    le::put_u32(&plot.bytes[grounds::at::kViewX + 4], 40);
    le::put_u32(&plot.bytes[grounds::at::kViewCellSize], 0);
    le::put_u32(&plot.bytes[grounds::at::kViewCellSize + 4], 3);
    le::put_u32(&plot.bytes[grounds::at::kViewCellSize + 8], 500);
    Grounds g = plot.grounds();
    GroundsView v = g.view_values();
    EXPECT_EQ(v, (GroundsView{1000, 40, 16, 1, 28}));
    EXPECT_EQ(v.clamp_to_map(), 2304);
    g.set_view(v.for_zoom(1));
    // x 1,000 is cell 31 and 8 pixels into it, which is 4 at zoom 1.
    const auto stored = [&](std::size_t at) { return le::i32(g.bytes().data() + at); };
    EXPECT_EQ(stored(grounds::at::kViewX + 8), 31);
    EXPECT_EQ(stored(grounds::at::kViewX + 12), 4);
    EXPECT_EQ(stored(grounds::at::kViewX + 16), 1);
    EXPECT_EQ(stored(grounds::at::kViewX + 20), 4);
    EXPECT_EQ(stored(grounds::at::kViewCellSize + 4), 1);
    EXPECT_EQ(g.view_values(), (GroundsView{1000, 40, 16, 1, 28}));
    const auto levels = g.kinds_in_view(g.view_values());
    EXPECT_EQ(levels, (std::array<std::int32_t, 8>{}));
}

TEST(GroundsView, ScrollSpeedsRiseToTheCapAndDecay) {
    Grounds g = GroundsPlot().grounds();
    GroundsView view{0, 500, 16, 1, 28};
    const std::vector<float> rising = {2.4F, 5.28F, 8.736F, 12.8832F};
    std::int32_t x = 0;
    for (int step = 1; step <= 11; ++step) {
        EXPECT_TRUE(g.scroll(view, grounds::kScrollRight));
        const float right = g.scroll_speeds()[1];
        if (step <= 4) {
            EXPECT_FLOAT_EQ(right, rising[static_cast<std::size_t>(step - 1)]) << step;
        }
        if (step < 11) {
            EXPECT_LT(right, 64.0F) << step;
        }
        x += static_cast<std::int32_t>(right);
        EXPECT_EQ(view.x, x) << step;
    }
    EXPECT_EQ(g.scroll_speeds()[1], 64.0F);
    g.scroll(view, grounds::kScrollRight);
    EXPECT_EQ(view.x, x + 64);
    EXPECT_EQ(view.y, 500);
    // Released: the factor 0.6 a step until below 1.
    int steps = 0;
    while (g.scroll_speeds()[1] > 0.0F) {
        EXPECT_FALSE(g.scroll(view, 0));
        ++steps;
    }
    EXPECT_EQ(steps, 9);  // 38.4, 23.04, 13.8, 8.29, 4.98, 2.99, 1.79, 1.07, then 0.64 -> 0

    GroundsPlot slow;
    put_speeds(slow, 1.5F, 0, 0, std::numeric_limits<float>::quiet_NaN());
    Grounds s = slow.grounds();
    GroundsView still{100, 100, 16, 1, 28};
    EXPECT_FALSE(s.scroll(still, 0));
    EXPECT_EQ(s.scroll_speeds(), (std::array<float, 4>{0, 0, 0, 0}));  // 0.9 is cut, and so is a NaN
    EXPECT_EQ(still, (GroundsView{100, 100, 16, 1, 28}));
}

TEST(GroundsView, ScrollStopsAtTheMapsEdges) {
    GroundsPlot plot;
    put_speeds(plot, 0, 30, 20, 0);
    Grounds g = plot.grounds();
    GroundsView view{2300, 5, 16, 1, 28};
    // Left wins over right and up over down. Passing the far edge stops the speed towards it;
    // passing the near edge only clamps.
    EXPECT_TRUE(g.scroll(view, grounds::kScrollLeft | grounds::kScrollRight | grounds::kScrollUp | grounds::kScrollDown));
    const auto speeds = g.scroll_speeds();
    EXPECT_FLOAT_EQ(speeds[0], 2.4F);
    EXPECT_EQ(speeds[1], 0.0F);  // 18 would have taken the view past 2,304
    EXPECT_FLOAT_EQ(speeds[2], 26.4F);
    EXPECT_EQ(speeds[3], 0.0F);
    EXPECT_EQ(view.x, 2304);
    EXPECT_EQ(view.y, 0);
}

TEST(GroundsView, AnimationDrawsOncePerAnimatedBuildingInEntryOrder) {
    Grounds g = GroundsPlot()
                    .stand(0, 44, 0, 0)         // fountain: 2 frames, starts at 100 %
                    .stand(1, 25, 2, 0)         // kiosk: 4 frames, 20 %
                    .stand(2, 7, 4, 0)          // house: no frames
                    .stand(3, 0, 10, 0, false, 0, 5)  // lake on its last frame, not the club's
                    .grounds();
    GameRng rng = GameRng::from_seed(5);
    DrawLog::set_recording(true);
    g.animate(rng);
    const std::vector<DrawEntry> draws = DrawLog::take();
    DrawLog::set_recording(false);
    ASSERT_EQ(draws.size(), 3u);
    for (const DrawEntry& d : draws) EXPECT_EQ(d.n, 100u);
    EXPECT_EQ(g.building_entry(0).frame, 1);
    EXPECT_EQ(g.building_entry(1).frame, draws[1].result <= 20 ? 1 : 0);
    EXPECT_EQ(g.building_entry(2).frame, 0);
    EXPECT_EQ(g.building_entry(3).frame, draws[2].result <= 4 ? 0 : 1);

    // A lake runs its frames 1..5, wraps to 1, and stops only on a draw of 4 or less; a stopped
    // lake starts again at once.
    Grounds lake = GroundsPlot().stand(0, 0, 0, 0).grounds();
    const auto table = grounds::building_table();
    bool wrapped = false, stopped = false, saw_three = false;
    DrawLog::set_recording(true);
    for (int step = 0; step < 400; ++step) {
        const std::uint8_t before = lake.building_entry(0).frame;
        lake.animate(rng);
        const std::uint8_t after = lake.building_entry(0).frame;
        const std::uint32_t r = DrawLog::take().back().result;
        if (before == 0) {
            EXPECT_EQ(after, 1);
        } else if (r <= 4) {
            EXPECT_EQ(after, 0);
            stopped = true;
        } else {
            EXPECT_EQ(after, before == 5 ? 1 : before + 1);
            wrapped = wrapped || before == 5;
        }
        if (after == 3) {
            saw_three = true;
            EXPECT_EQ(grounds::building_bitmap_name(table[0].bitmap, 0, after), "see-3");
        }
    }
    DrawLog::set_recording(false);
    EXPECT_TRUE(wrapped && stopped && saw_three);
    EXPECT_EQ(grounds::building_bitmap_name(table[94].bitmap, 94, 7), "autobahn1");

    // Without buildings nothing is drawn.
    GroundsPlot none;
    none.stand(0, 44, 0, 0);
    le::put_u32(&none.bytes[grounds::at::kBuildingCount], 0);
    Grounds empty = none.grounds();
    DrawLog::set_recording(true);
    empty.animate(rng);
    EXPECT_TRUE(DrawLog::take().empty());
    DrawLog::set_recording(false);
}

TEST(GroundsView, AmbienceFromTheCellsInView) {
    // 60 tree cells (group 2) and a church (group 3, two cells) in the top-left corner.
    GroundsPlot plot;
    for (std::size_t i = 0; i < 60; ++i) plot.stand(i, 5, static_cast<std::int32_t>(i % 15), static_cast<std::int32_t>(i / 15));
    plot.stand(60, 14, 0, 10);
    Grounds g = plot.grounds();
    struct Case {
        GroundsView view;
        std::int32_t trees;
        std::int32_t church;
    };
    const std::vector<Case> cases = {
        {{0, 0, 8, 0, 56}, 30, 5},   // 60 x 50 / 100, 2 x 50 / 20
        {{0, 0, 32, 2, 14}, 1, 2},   // 60 x 50 / 1,600, 2 x 50 / 40
        // The last columns go on in the next row: 3 tree cells and one church cell.
        {{2752, 0, 32, 2, 14}, 0, 1},
        {{0, 11 * 32, 32, 2, 14}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto levels = g.kinds_in_view(c.view);
        EXPECT_EQ(levels[2], c.trees) << c.view.x << " " << c.view.zoom;
        EXPECT_EQ(levels[3], c.church) << c.view.x << " " << c.view.zoom;
    }
    // A full view of water is as loud as it gets.
    GroundsPlot lakes;
    for (std::size_t i = 0; i < 200; ++i) lakes.stand(i, 0, static_cast<std::int32_t>(4 * (i % 25)), static_cast<std::int32_t>(2 * (i / 25)));
    EXPECT_EQ(lakes.grounds().kinds_in_view({0, 0, 8, 0, 56})[4], 50);
}

// A block of a megabyte with every entry an animated building, a selection of the widest
// extents and a view far off the map: every operation stays bounded.
TEST(GroundsView, ForgedMegabyteStaysCheap) {
    const std::vector<std::uint8_t> bytes = testkit::forged_grounds_megabyte();
    Grounds forged(bytes, 0);
    GameRng rng = GameRng::from_seed(1);
    Team team;
    // Beside a plain pass over the same megabyte, in this process: each operation reads the
    // block's entries a few times at most, and the copy of the block that each run starts from
    // is one more pass.
    const double ratio = testkit::cost_ratio_to_plain_pass(bytes, [&] {
        Grounds g = forged;
        std::int64_t sink = grounds::selection_cost(g).value + grounds::selection_info(g).value +
                            grounds::selection_demolition_value(g).value + grounds::build_cost(g, 93).value +
                            grounds::build_cost(g, 5).value;
        if (const auto a = grounds::selection_clear_value(g)) g.demolish_marked(a->entry_mask, team);
        grounds::build_over_selection(g, 89, team, rng);
        grounds::build_over_selection(g, 5, team, rng);
        g.set_selection(grounds::Selection{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}, grounds::kBuyLand, 0);
        g.animate(rng);
        GroundsView view = g.view_values();
        g.scroll(view, grounds::kScrollRight);
        sink += g.kinds_in_view(view)[0] + g.kinds_in_view({INT32_MIN, INT32_MAX, 8, 0, 56})[0];
        sink += grounds::summary(g).area + static_cast<std::int64_t>(grounds::built_buildings(g).size()) +
                grounds::items_total(g) + g.buildings_value();
        sink += static_cast<std::int64_t>(grounds::advice_list(g.bytes(), {}).size());
        EXPECT_NE(sink, 42);
    });
    EXPECT_LT(ratio, 70.0);  // about 1 optimised, 13 with the sanitizers
}

}  // namespace grounds_view_test
}  // namespace qz
