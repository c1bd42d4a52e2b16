/*
 * Draws on small canvases and compares the set of pixels that changed, or single colours, with
 * values worked out by hand. `plotted` turns a canvas into such a set, so its callers start from a
 * canvas filled with 0. The tests go from the canvas primitives (lines, rectangles, pictures) to
 * the control painter and the clip area that build on a canvas, with shapes that reach over the
 * edges in most of them.
 */
#include "qz_screens/classic/canvas.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "qz_screens/controls/controls.hpp"

namespace qz {
namespace {

using Points = std::set<std::pair<std::int32_t, std::int32_t>>;

Points plotted(const ClassicCanvas& canvas) {
    Points out;
    for (std::uint32_t y = 0; y < canvas.height; ++y) {
        for (std::uint32_t x = 0; x < canvas.width; ++x) {
            // Colour 0 counts as untouched, so a line drawn in colour 0 would not be seen.
            if (canvas.at(x, y) != 0) out.emplace(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
        }
    }
    return out;
}

// `s_x` and `s_y` are rounding offsets: they settle which pixel is taken when the line passes
// exactly between two.
struct LineCase {
    std::int32_t x0, y0, x1, y1, s_x, s_y;
    Points expected;
};

TEST(DrawLine, PlotsThePixelsOfTheExamplesInBothDirections) {
    // The right or lower end is left out in both directions: 5 to 10 plots 5 to 9, while a line of
    // a single point plots that point. From (0, 1) to (2, 0), column 1 lies at y = 0.5; offsets
    // 126 and 128 give row 0, and 128 and 128 give row 1.
    const std::vector<LineCase> cases = {
        {5, 3, 10, 3, 126, 128, {{5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}}},
        {4, 4, 4, 4, 126, 128, {{4, 4}}},
        {0, 0, 4, 2, 126, 128, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {0, 4, 4, 2, 126, 128, {{0, 4}, {1, 3}, {2, 3}, {3, 2}}},
        {0, 0, 2, 5, 126, 128, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {0, 1, 2, 0, 126, 128, {{0, 1}, {1, 0}}},
        {0, 1, 2, 0, 128, 128, {{0, 1}, {1, 1}}},
        {0, 0, 1, 2, 126, 128, {{0, 0}, {1, 1}}},
        {0, 0, 1, 2, 127, 127, {{0, 0}, {0, 1}}},
    };
    for (const auto& c : cases) {
        for (bool reverse : {false, true}) {
            // A fresh canvas per direction, as pixels left from the first would hide gaps in the
            // second.
            ClassicCanvas canvas = ClassicCanvas::filled(16, 16, 0);
            if (reverse) canvas.draw_line(c.x1, c.y1, c.x0, c.y0, 1, c.s_x, c.s_y);
            else canvas.draw_line(c.x0, c.y0, c.x1, c.y1, 1, c.s_x, c.s_y);
            EXPECT_EQ(plotted(canvas), c.expected)
                << "(" << c.x0 << ", " << c.y0 << ") - (" << c.x1 << ", " << c.y1 << ") offsets " << c.s_x << ", "
                << c.s_y << (reverse ? " reversed" : "");
        }
    }
}

TEST(DrawLine, PointsOutsideTheCanvasAreSkipped) {
    ClassicCanvas canvas = ClassicCanvas::filled(4, 4, 0);
    canvas.draw_line(-100, 2, 100, 2, 1, 126, 128);
    canvas.draw_line(1, -50, 1, 50, 1, 126, 128);
    // The ends lie 4294967294 apart, which does not fit in a signed 32-bit number.
    canvas.draw_line(-2147483647, -2147483647, 2147483647, 2147483647, 1, 126, 128);
    EXPECT_EQ(plotted(canvas).count({0, 2}), 1u);
    EXPECT_EQ(plotted(canvas).count({1, 0}), 1u);
}

TEST(Canvas, FillAndShadeStayOnTheCanvas) {
    ClassicCanvas canvas = ClassicCanvas::filled(4, 4, rgba(100, 200, 255, 77));
    // The last two numbers before the colour are width and height: columns -2 to 0 are covered, so
    // (0, 0) changes and (1, 1) does not.
    canvas.fill_rect(-2, -2, 3, 3, rgba(1, 1, 1));
    canvas.fill_rect(3, 3, -1, 5, rgba(2, 2, 2));
    EXPECT_EQ(canvas.at(0, 0), rgba(1, 1, 1));
    EXPECT_EQ(canvas.at(1, 1), rgba(100, 200, 255, 77));
    canvas.shade_rect(1, 1, 10, 10, 0);
    EXPECT_EQ(canvas.at(1, 1), rgba(100, 200, 255, 77));
    // Shading scales the colour towards black and leaves alpha at 77.
    canvas.shade_rect(1, 1, 1, 1, 255);
    EXPECT_EQ(canvas.at(1, 1), rgba(0, 0, 0, 77));
    // 100 × 127 / 255 is 49.8 and becomes 49; 200 gives 99 and 255 gives 127.
    canvas.shade_rect(2, 2, 1, 1, 128);  // floor(c × 127 / 255)
    EXPECT_EQ(canvas.at(2, 2), rgba(49, 99, 127, 77));
}

TEST(Canvas, BlendAndCopySkipWhatLiesOutside) {
    ClassicCanvas canvas = ClassicCanvas::filled(3, 3, rgba(0, 0, 0));
    // Red and clear green in the top row, half-clear blue and white in the bottom row.
    const RgbaImage picture{2, 2, {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 128, 255, 255, 255, 255}};
    // Just the top left pixel falls on the canvas.
    canvas.blend(picture, 2, 2);
    EXPECT_EQ(canvas.at(2, 2), rgba(255, 0, 0));
    canvas.blend(picture, 0, 0);
    EXPECT_EQ(canvas.at(1, 0), rgba(0, 0, 0));      // alpha 0 leaves the canvas
    EXPECT_EQ(canvas.at(0, 1), rgba(0, 0, 128));    // half blue over black
    // Shifted by (-1, -1), the white bottom right pixel is the one that reaches (0, 0).
    canvas.copy(picture, -1, -1);
    EXPECT_EQ(canvas.at(0, 0), rgba(255, 255, 255));
}

struct PaintCase {
    widget::PaintLine line;
    Points expected;
};

TEST(Paint, LinesRoundHalvesDownAndStayInsideTheControl) {
    rch::DialogControl control;
    // Left, top, right, bottom, with right and bottom excluded: six pixels each way, starting at
    // (2, 2).
    control.rect = {2, 2, 8, 8};
    View view;
    ClassicSkin skin;
    // Line coordinates count from the control's corner, and here both ends are plotted: (0, 0) to
    // (3, 1) starts at (2, 2) and ends at (5, 3). The third line is cut to columns 2 to 7.
    const std::vector<PaintCase> cases = {
        {{0, 0, 3, 1, {1, 0, 0, 0}}, {{2, 2}, {3, 2}, {4, 3}, {5, 3}}},
        {{1, 1, 1, 1, {1, 0, 0, 0}}, {{3, 3}}},
        {{-3, 0, 8, 0, {1, 0, 0, 0}}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}},
    };
    for (const auto& c : cases) {
        ClassicCanvas canvas = ClassicCanvas::filled(12, 12, 0);
        widget::Paint paint;
        paint.lines.push_back(c.line);
        controls::draw_paint(paint, canvas, DrawContext{0, skin, view, control});
        EXPECT_EQ(plotted(canvas), c.expected);
    }
}

TEST(ClipArea, DrawingReachesOnlyTheRectangle) {
    ClassicCanvas canvas = ClassicCanvas::filled(6, 6, 0);
    classic::ClipArea area(canvas, 2, 2, 4, 4);
    area.fill(-5, -5, 50, 50, 9);
    area.put_back(canvas);
    EXPECT_EQ(plotted(canvas), (Points{{2, 2}, {3, 2}, {2, 3}, {3, 3}}));

    // A rectangle that starts off the canvas: coordinates stay relative to its own corner.
    canvas = ClassicCanvas::filled(6, 6, 0);
    // Adding (-3, -1) gives canvas coordinates: (4, 3) lands on (1, 2). (5, 1) would be column 2,
    // which the right edge excludes although the canvas has six columns.
    classic::ClipArea off(canvas, -3, -1, 2, 3);
    off.plot(3, 1, 9);   // (0, 0) of the canvas
    off.plot(2, 1, 9);   // left of the canvas
    off.plot(4, 3, 9);   // (1, 2)
    off.plot(5, 1, 9);   // right of the rectangle
    off.put_back(canvas);
    EXPECT_EQ(plotted(canvas), (Points{{0, 0}, {1, 2}}));

    // Corners the wrong way round hold nothing.
    EXPECT_TRUE(classic::ClipArea(canvas, 4, 4, 2, 2).empty());
}

}  // namespace
}  // namespace qz
