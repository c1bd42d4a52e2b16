// The line chart layout of the statistics dialog: a whole small chart item by item, the legend
// that shrinks the plot, the y ticks with and without room below zero, and the charts that have
// no height, no steps or no values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/screens/statistics/chart_layout.hpp"

namespace qz {
namespace statistics_chart_layout_test {

namespace st = screens::statistics;

// A game whose classic look has no fonts: 13-pixel lines, texts without width.
Game chart_layout_game() {
    Game game({}, {}, nullptr, {}, {});
    game.settle_classic_fonts(std::make_shared<const ClassicFonts>());
    return game;
}

std::string chart_layout_rgb(const Rgb& c) { return fmt::format("{},{},{}", c[0], c[1], c[2]); }

// Every item as one short line of text, so that a mismatch shows where the lists part.
std::vector<std::string> chart_layout_described(const std::vector<widget::ChartPrimitive>& items) {
    std::vector<std::string> out;
    for (const widget::ChartPrimitive& item : items) {
        if (const auto* box = std::get_if<widget::chart::FilledRect>(&item)) {
            out.push_back(fmt::format("box {} {} {} {} {}", box->x, box->y, box->w, box->h, chart_layout_rgb(box->colour)));
        } else if (const auto* line = std::get_if<widget::chart::Line>(&item)) {
            out.push_back(fmt::format("line {} {} {} {} {}", line->x0, line->y0, line->x1, line->y1,
                                      chart_layout_rgb(line->colour)));
        } else if (const auto* label = std::get_if<widget::chart::Label>(&item)) {
            out.push_back(fmt::format("text {} {} {} {}", label->x, label->y, label->text, chart_layout_rgb(label->colour)));
        } else {
            out.push_back("other");
        }
    }
    return out;
}

// The y ticks: the short black lines from x 0 to x 6, their y in order.
std::vector<std::int32_t> chart_layout_y_ticks(const std::vector<widget::ChartPrimitive>& items) {
    std::vector<std::int32_t> out;
    for (const widget::ChartPrimitive& item : items) {
        const auto* line = std::get_if<widget::chart::Line>(&item);
        if (line != nullptr && line->x0 == 0 && line->x1 == 6 && line->y0 == line->y1) out.push_back(line->y0);
    }
    return out;
}

// The x ticks: the vertical lines 6 pixels long.
std::size_t chart_layout_x_ticks(const std::vector<widget::ChartPrimitive>& items) {
    std::size_t n = 0;
    for (const widget::ChartPrimitive& item : items) {
        const auto* line = std::get_if<widget::chart::Line>(&item);
        if (line != nullptr && line->x0 == line->x1 && line->y1 - line->y0 == 6) ++n;
    }
    return n;
}

// The lines in a colour other than black: the polylines.
std::size_t chart_layout_curve_lines(const std::vector<widget::ChartPrimitive>& items) {
    std::size_t n = 0;
    for (const widget::ChartPrimitive& item : items) {
        const auto* line = std::get_if<widget::chart::Line>(&item);
        if (line != nullptr && line->colour != Rgb{0, 0, 0}) ++n;
    }
    return n;
}

constexpr Rgb kChartLayoutRed{255, 0, 0};

TEST(StatisticsChartLayout, ASmallChartItemByItem) {
    const Game game = chart_layout_game();
    const std::vector<st::ChartSeries> series = {{{10, 20, 20, 5}, "Zuschauer", kChartLayoutRed}};
    const auto items = st::statistics_chart_layout(game, {200, 100, 50, 0, 5}, series, "Spieltag", "Punkte");
    const std::vector<std::string> expected = {
        // Legend below the plot.
        "box 4 63 6 13 255,0,0", "text 12 63 Zuschauer 0,0,0",
        // Arrow head and axes (no foot below zero).
        "line 3 7 6 1 0,0,0", "line 6 0 10 8 0,0,0", "line 6 0 6 59 0,0,0", "line 6 59 190 59 0,0,0",
        "line 183 56 190 59 0,0,0", "line 190 59 182 63 0,0,0",
        // Y ticks every 10 pixels from the zero line upwards, the zero line's tick twice.
        "line 0 59 6 59 0,0,0", "line 0 59 6 59 0,0,0", "line 0 49 6 49 0,0,0", "line 0 39 6 39 0,0,0",
        "line 0 29 6 29 0,0,0", "line 0 19 6 19 0,0,0", "line 0 9 6 9 0,0,0",
        // X ticks 43.5 pixels apart, rounded half up.
        "line 6 56 6 62 0,0,0", "line 50 56 50 62 0,0,0", "line 93 56 93 62 0,0,0", "line 137 56 137 62 0,0,0",
        // The curve.
        "line 6 48 50 38 255,0,0", "line 50 38 93 38 255,0,0", "line 93 38 137 53 255,0,0",
        // Labels: the first right-aligned at the foot (no font: no width), the second top left.
        "text 184 66 Spieltag 0,0,0", "text 12 0 Punkte 0,0,0"};
    EXPECT_EQ(chart_layout_described(items), expected);
}

TEST(StatisticsChartLayout, TheFontGivesTheLegendHeightAndTheLabelWidth) {
    Game game({}, {}, nullptr, {}, {});
    ClassicFonts fonts;
    BitmapFont font;
    font.line_height = 10;
    font.glyphs.resize(224);
    for (auto& glyph : font.glyphs) glyph.advance = 5;
    fonts.entries[0] = std::move(font);
    game.settle_classic_fonts(std::make_shared<const ClassicFonts>(std::move(fonts)));
    const std::vector<st::ChartSeries> series = {{{1, 2}, "a", kChartLayoutRed}};
    const auto described = chart_layout_described(st::statistics_chart_layout(game, {200, 100, 50, 0, 5}, series, "abc", ""));
    EXPECT_EQ(described.front(), "box 4 63 6 10 255,0,0");
    EXPECT_EQ(described.back(), "text 169 66 abc 0,0,0");  // 200 - 15 - 16
}

TEST(StatisticsChartLayout, ASingleValueDrawsNoLineButTicksAndALegend) {
    const Game game = chart_layout_game();
    const std::vector<st::ChartSeries> series = {{{30}, "a", kChartLayoutRed}, {{}, "b", {0, 0, 255}}};
    const auto items = st::statistics_chart_layout(game, {200, 100, 50, 0, 5}, series, "", "");
    EXPECT_EQ(chart_layout_curve_lines(items), 0u);
    EXPECT_EQ(chart_layout_x_ticks(items), 1u);
    const auto described = chart_layout_described(items);
    EXPECT_EQ(described[0], "box 4 63 6 13 255,0,0");
    EXPECT_EQ(described[1], "text 12 63 a 0,0,0");
    EXPECT_EQ(described[2], "line 3 7 6 1 0,0,0");  // one series with values: one legend entry
}

TEST(StatisticsChartLayout, RepeatedPointsAddNoLine) {
    const Game game = chart_layout_game();
    // A table 26 wide leaves no room between the values: they all stand at x 6.
    std::vector<std::int32_t> values(20, 7);
    values[10] = 9;
    const std::vector<st::ChartSeries> series = {{values, "a", kChartLayoutRed}};
    const auto items = st::statistics_chart_layout(game, {26, 100, 50, 0, 5}, series, "", "");
    EXPECT_EQ(chart_layout_curve_lines(items), 2u);  // up to the 9 and back down
}

TEST(StatisticsChartLayout, FiveSeriesTakeTwoLegendLinesAndShrinkTheDataScale) {
    const Game game = chart_layout_game();
    std::vector<st::ChartSeries> series;
    for (int k = 0; k < 5; ++k) series.push_back({{40, 40}, fmt::format("s{}", k), {static_cast<std::uint8_t>(k + 1), 0, 0}});
    // Plot 80 high, zero 10 above the foot; the table is 100 high, so the 34-pixel legend makes the
    // data scale 46 / 80: zero offset 6, zero line at 49, 11.5 pixels a step, 40 shown as 23.
    const auto items = st::statistics_chart_layout(game, {216, 100, 80, 10, 4}, series, "", "");
    const auto described = chart_layout_described(items);
    const std::vector<std::string> legend = {
        "box 4 59 6 13 1,0,0",   "text 12 59 s0 0,0,0",  "box 54 59 6 13 2,0,0",  "text 62 59 s1 0,0,0",
        "box 104 59 6 13 3,0,0", "text 112 59 s2 0,0,0", "box 154 59 6 13 4,0,0", "text 162 59 s3 0,0,0",
        "box 4 76 6 13 5,0,0",   "text 12 76 s4 0,0,0"};
    EXPECT_EQ(std::vector<std::string>(described.begin(), described.begin() + 10), legend);
    // The axes keep the whole plot height.
    EXPECT_EQ(described[12], "line 6 0 6 89 0,0,0");
    EXPECT_EQ(described[13], "line 6 89 6 83 0,0,0");
    EXPECT_EQ(chart_layout_y_ticks(items), (std::vector<std::int32_t>{49, 49, 37, 26, 14, 49, 49}));
    EXPECT_EQ(described.back(), "line 6 25 101 25 5,0,0");
}

TEST(StatisticsChartLayout, YTicksRunBelowZeroOnlyWithAZeroOffset) {
    const Game game = chart_layout_game();
    const std::vector<st::ChartSeries> series = {{{1, 2}, "a", kChartLayoutRed}};
    struct Case {
        std::int32_t zero_offset;
        std::vector<std::int32_t> ticks;
    };
    const std::vector<Case> cases = {
        {0, {59, 59, 49, 39, 29, 19, 9}},
        // Zero line 20 up: ticks above it, then below it down to the plot's foot.
        {20, {39, 39, 29, 19, 9, 39, 39, 49}},
        // A zero offset below zero counts as no room below.
        {-10, {69, 69, 59, 49, 39, 29, 19, 9}},
    };
    for (const Case& c : cases) {
        const auto items = st::statistics_chart_layout(game, {200, 100, 50, c.zero_offset, 5}, series, "", "");
        EXPECT_EQ(chart_layout_y_ticks(items), c.ticks) << c.zero_offset;
    }
}

TEST(StatisticsChartLayout, ChartsWithoutHeightStepsOrValuesEnd) {
    const Game game = chart_layout_game();
    const std::vector<st::ChartSeries> some = {{{10, 20, 30}, "a", kChartLayoutRed}};
    const std::vector<st::ChartSeries> empty = {{{}, "a", kChartLayoutRed}};
    struct Case {
        const char* name;
        st::ChartFrame frame;
        const std::vector<st::ChartSeries>* series;
        bool y_ticks;
        std::size_t x_ticks;
        std::size_t curve_lines;
    };
    const std::vector<Case> cases = {
        {"chart height 0", {200, 100, 0, 0, 5}, &some, false, 3, 2},
        {"table under 16 px", {200, 10, 50, 0, 5}, &some, false, 3, 2},
        // The legend does not fit below a plot of no height: nothing to shrink by.
        {"table of 16 px", {200, 16, 50, 0, 5}, &some, false, 3, 2},
        {"no steps", {200, 100, 50, 0, 0}, &some, false, 3, 2},
        {"negative steps", {200, 100, 50, 0, -3}, &some, false, 3, 2},
        {"no values", {200, 100, 50, 0, 5}, &empty, true, 0, 0},
        {"no series", {200, 100, 50, 0, 5}, nullptr, true, 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<st::ChartSeries> none;
        const auto items = st::statistics_chart_layout(game, c.frame, c.series != nullptr ? *c.series : none, "", "");
        EXPECT_EQ(!chart_layout_y_ticks(items).empty(), c.y_ticks) << c.name;
        EXPECT_EQ(chart_layout_x_ticks(items), c.x_ticks) << c.name;
        EXPECT_EQ(chart_layout_curve_lines(items), c.curve_lines) << c.name;
    }
}

TEST(StatisticsChartLayout, ExtremeSizesEndWithHeldCoordinates) {
    const Game game = chart_layout_game();
    const std::vector<st::ChartSeries> series = {{{2147483647, -2147483647 - 1}, "a", kChartLayoutRed}};
    const std::int32_t most = 2147483647;
    const std::vector<st::ChartFrame> frames = {
        {most, 400, most, -most - 1, most},  // steps far under a pixel, zero line far below the table
        {most, 400, most, -most - 1, 1},
        {most, 400, 300, most, 2},           // zero line far above the table
        {-most - 1, 400, 300, 150, 3},
    };
    for (const st::ChartFrame& frame : frames) {
        const auto items = st::statistics_chart_layout(game, frame, series, "x", "y");
        // Every tick shown lies inside the table.
        for (const std::int32_t t : chart_layout_y_ticks(items)) {
            EXPECT_GE(t, 0);
            EXPECT_LT(t, 400);
        }
        EXPECT_FALSE(items.empty());
    }
}

TEST(StatisticsChartLayout, PixelsRoundHalfUpAndHold) {
    struct Case {
        double v;
        std::int32_t pixel;
    };
    const std::vector<Case> cases = {{2.5, 3}, {2.49, 2}, {-0.4, 0}, {-1.7, -1}, {1e12, 2147483647},
                                     {-1e12, -2147483647 - 1}, {std::nan(""), 0}};
    for (const Case& c : cases) EXPECT_EQ(st::chart_pixel(c.v), c.pixel) << c.v;
}

}  // namespace statistics_chart_layout_test
}  // namespace qz
