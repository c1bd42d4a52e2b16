// The history chart page of the statistics dialog: its drawing elements and its route.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qz_files/le.hpp"
#include "qz_screens/screens/statistics/manager_history.hpp"
#include "qz_screens/screens/statistics/manager_pages.hpp"
#include "support/statistics_pages.hpp"
#include "support/stats_store.hpp"

namespace qz {
namespace statistics_manager_history_test {

namespace st = screens::statistics;
namespace chart = widget::chart;

// Checks the drawing elements of the history chart, then the route that puts them into the
// dialog's table. The chart takes 200 values, the first hundred for the upper chart and the rest
// for the lower, with the red amount in a value's low byte and the blue amount in its high byte.
// Small filters pull the rectangles and labels out of the mixed element list, so that a test can
// compare them in drawing order. The route test compares the table's rectangles with a chart built
// directly for the same control height.
struct HistoryRect {
    std::int32_t x, y, w, h;
    Rgb colour;
    friend bool operator==(const HistoryRect&, const HistoryRect&) = default;
};

// Keeps the drawing order and skips other element kinds, so the expected lists must name bars
// first and the two legend squares last.
std::vector<HistoryRect> history_rects(const std::vector<widget::ChartPrimitive>& items) {
    std::vector<HistoryRect> out;
    for (const auto& item : items) {
        if (const auto* r = std::get_if<chart::FilledRect>(&item)) out.push_back({r->x, r->y, r->w, r->h, r->colour});
    }
    return out;
}

// Positions are dropped here; the layout test looks at the titles' coordinates separately.
std::vector<std::string> history_labels(const std::vector<widget::ChartPrimitive>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) {
        if (const auto* l = std::get_if<chart::Label>(&item)) out.push_back(l->text);
    }
    return out;
}

std::map<std::uint16_t, std::string> history_texts() {
    return {{2415, "Verlauf"}, {3057, "Tag"}, {3058, "Erste"}, {3059, "Zweite"}, {3060, "S1 "},
            {3061, "S2 "},     {3062, "S3 "}, {3063, "S4 "},    {3064, "rot"},    {3065, "blau"}};
}

constexpr Rgb kHistoryRed{250, 0, 0};
constexpr Rgb kHistoryBlue{0, 0, 255};

// The height of 300 leaves (300 - 20) / 2 = 140 pixels for each chart. That puts the baselines at
// 20 + 140 = 160 and 160 + 120 = 280, the latter 20 above the bottom edge.
TEST(StatisticsManagerHistory, LayoutOnA300PixelTable) {
    const Game game({}, {}, nullptr, history_texts(), {});
    std::array<std::uint16_t, 200> values{};
    // Red 2 and blue 1 on one day: red is 20 high and stands on the baseline, from 140 to 160, and
    // blue is 10 high and sits on top of it, from 130 to 140.
    values[0] = 2 + 256 * 1;  // first chart, day 0
    values[44] = 1;           // first chart, still the first sum
    // Days 44 and 45 are the two sides of the border between the first and second sum. With no red
    // below it, the blue bar of 3 starts at the baseline and reaches up to 130.
    values[45] = 3 << 8;      // first chart, the second sum: blue only
    values[199] = 4;          // second chart, day 99
    const auto items = st::history_chart_items(values, 300, game);
    // A bar's x is 20 + 4 * day, so day 99 is at 416. Index 199 is drawn against the lower
    // baseline: 280 - 4 * 10 = 240. Empty days give no rectangle.
    EXPECT_EQ(history_rects(items),
              (std::vector<HistoryRect>{{20, 140, 2, 20, kHistoryRed},
                                        {20, 130, 2, 10, kHistoryBlue},
                                        {20 + 4 * 44, 150, 2, 10, kHistoryRed},
                                        {20 + 4 * 45, 130, 2, 30, kHistoryBlue},
                                        {20 + 4 * 99, 240, 2, 40, kHistoryRed},
                                        {342, 21, 5, 12, kHistoryRed},
                                        {342, 41, 5, 12, kHistoryBlue}}));
    std::vector<std::array<std::int32_t, 4>> lines;
    for (const auto& item : items) {
        if (const auto* l = std::get_if<chart::Line>(&item)) lines.push_back({l->x0, l->y0, l->x1, l->y1});
    }
    // Two baselines, then 11 ticks for each chart. The ticks alternate between upper and lower
    // chart and are 40 pixels apart, which is ten days.
    ASSERT_EQ(lines.size(), 2u + 22u);
    EXPECT_EQ(lines[0], (std::array<std::int32_t, 4>{20, 160, 440, 160}));  // half 140, first baseline 160
    EXPECT_EQ(lines[1], (std::array<std::int32_t, 4>{20, 280, 440, 280}));  // second baseline 280
    EXPECT_EQ(lines[2], (std::array<std::int32_t, 4>{20, 161, 20, 168}));
    EXPECT_EQ(lines[3], (std::array<std::int32_t, 4>{20, 281, 20, 288}));
    // The last tick: 20 + 10 * 40 = 420.
    EXPECT_EQ(lines[23], (std::array<std::int32_t, 4>{420, 281, 420, 288}));
    const auto labels = history_labels(items);
    // Tick labels alternate like the ticks, so index 2 is the upper chart's second label and index
    // 21 the lower chart's last. The first tick reads "1", not "0".
    EXPECT_EQ(labels[0], "1");
    EXPECT_EQ(labels[2], "10");
    EXPECT_EQ(labels[21], "100");
    // The sums add red and blue together: S1 is 2 + 1 from day 0 plus 1 from day 44, S2 is the
    // blue 3 of day 45, and S4 is the 4 of the lower chart's last day.
    EXPECT_EQ(std::vector<std::string>(labels.end() - 10, labels.end()),
              (std::vector<std::string>{"Tag", "Tag", "Erste", "Zweite", "S1 4", "S2 3", "S3 0", "S4 4", "rot", "blau"}));
    // The titles stand above each chart.
    for (const auto& item : items) {
        // Both titles are 119 pixels above their own baseline, 41 against 160 and 161 against 280.
        // That both labels exist is settled by the list compared above, since this loop passes
        // over a title it doesn't find.
        const auto* l = std::get_if<chart::Label>(&item);
        if (l != nullptr && l->text == "Erste") {
            EXPECT_EQ((std::array<std::int32_t, 2>{l->x, l->y}), (std::array<std::int32_t, 2>{171, 41}));
        }
        if (l != nullptr && l->text == "Zweite") {
            EXPECT_EQ((std::array<std::int32_t, 2>{l->x, l->y}), (std::array<std::int32_t, 2>{181, 161}));
        }
    }
}

TEST(StatisticsManagerHistory, NoHistoryDrawsOnlyTheFrame) {
    const Game game({}, {}, nullptr, history_texts(), {});
    const auto items = st::history_chart_items({}, 300, game);
    EXPECT_EQ(history_rects(items), (std::vector<HistoryRect>{{342, 21, 5, 12, kHistoryRed}, {342, 41, 5, 12, kHistoryBlue}}));
    const auto labels = history_labels(items);
    EXPECT_EQ(labels.size(), 22u + 10u);
    // The slice leaves out the two legend words at the end and keeps the four sums, which are
    // still written when they are zero.
    EXPECT_EQ(std::vector<std::string>(labels.end() - 6, labels.end() - 2),
              (std::vector<std::string>{"S1 0", "S2 0", "S3 0", "S4 0"}));
}

// In the second round the club has no human manager. The page still succeeds and draws the frame
// with the two legend squares.
TEST(StatisticsManagerHistory, RouteDrawsTheActiveClubsHistory) {
    for (const bool with_extra : {true, false}) {
        testkit::StatisticsPagesRig rig(static_cast<std::uint16_t>(testkit::kStatsMain.country), 1);
        testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 20);
        if (with_extra) {
            testkit::put_u8(testkit::kStatsMain.team(b, 1), 149, 1);
            // The history starts at offset 2292 of the manager's extra data; a 5 there is day 0 of
            // the upper chart, red.
            testkit::put_u16(b.extras.at(0), 2292, 5);
        }
        rig.state.world = b.world();
        rig.game = std::make_unique<Game>(std::filesystem::path{}, rig.dialogs, rig.base, history_texts(),
                                          std::map<std::uint16_t, std::string>{});
        ScreenContext context{*rig.game, rig.d, rig.state};
        auto* table = screen::control_state<widget::Table>(rig.d, rig.view, st::kTableId);
        ASSERT_NE(table, nullptr);
        // Rows from an earlier page must go, because the chart is drawn from the primitives and
        // the row list has to end up empty.
        table->rows.assign(3, widget::TableRow{});
        const st::PageTable pages = st::default_page_table();
        const auto route = pages.find({1, 11});
        ASSERT_NE(route, pages.end());
        st::StatisticsState s;
        s.category = 1;
        ASSERT_TRUE(route->second(s, context, rig.view, st::page_argument(1, 11)));
        EXPECT_EQ(rig.view.control_text(rig.index(1292)), "Verlauf");
        EXPECT_TRUE(table->rows.empty());
        EXPECT_TRUE(table->column_words.empty());
        EXPECT_EQ(table->width, 456);
        EXPECT_EQ(table->centre_limit, -1);
        // A missing control gives a null pointer here, so the assertion below stops the test
        // before the rectangle is read.
        const auto* rect = screen::control_index(rig.d, st::kTableId) ? &rig.d.controls[*screen::control_index(rig.d, st::kTableId)].rect : nullptr;
        ASSERT_NE(rect, nullptr);
        // The chart depends on the control's height, so the expected elements use the same bottom
        // minus top as the page.
        const auto expected = st::history_chart_items(
            with_extra ? [] { std::array<std::uint16_t, 200> v{}; v[0] = 5; return v; }() : std::array<std::uint16_t, 200>{},
            static_cast<std::int32_t>(rect->bottom - rect->top), *rig.game);
        EXPECT_EQ(history_rects(table->primitives), history_rects(expected));
        // One bar plus the two legend squares, or the squares alone.
        EXPECT_EQ(history_rects(table->primitives).size(), with_extra ? 3u : 2u);
    }
    // Without an active club there is no chart.
    testkit::StatisticsPagesRig rig(static_cast<std::uint16_t>(testkit::kStatsMain.country), 1);
    rig.state.world = testkit::statistics_world_builder(10, 18, 20).world();
    // The world stays in place, so the false result below comes from the empty list of humans.
    rig.state.game->humans.clear();
    ScreenContext context{*rig.game, rig.d, rig.state};
    EXPECT_FALSE(st::history_chart_page(context, rig.view));
}

}  // namespace statistics_manager_history_test
}  // namespace qz
