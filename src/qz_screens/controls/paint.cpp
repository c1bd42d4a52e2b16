// Paint controls: filled rectangles and lines that screens lay on the dialog, cut at the control.
#include <algorithm>
#include <cstdlib>

#include "qz_screens/controls/controls.hpp"

namespace qz::controls {

// Fills and lines are given relative to the control's top-left corner, and the fills are drawn
// before the lines.
void draw_paint(const widget::Paint& paint, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto& rect = ctx.control.rect;
    const std::int64_t l = whole(rect.left), t = whole(rect.top), r = whole(rect.right), b = whole(rect.bottom);
    for (const auto& fill : paint.fills) {
        // Cutting at both edges shortens the fill: with the control from 10 to 100, x -5 and width
        // 20 give 10 to 25, so 15 columns remain.
        const std::int64_t x0 = std::max(l + fill.x, l), x1 = std::min(l + fill.x + fill.width, r);
        const std::int64_t y0 = std::max(t + fill.y, t), y1 = std::min(t + fill.y + fill.height, b);
        if (x0 >= x1 || y0 >= y1) continue;
        canvas.fill_rect(classic::sat32(x0), classic::sat32(y0), classic::sat32(x1 - x0), classic::sat32(y1 - y0),
                         colour_of(fill.colour));
    }
    for (const auto& line : paint.lines) {
        const std::uint32_t colour = colour_of(line.colour);
        const std::int64_t dx = std::int64_t{line.x1} - line.x0, dy = std::int64_t{line.y1} - line.y0;
        const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
        auto put = [&](std::int64_t x, std::int64_t y) {
            if (l + x >= l && l + x < r && t + y >= t && t + y < b) canvas.plot(l + x, t + y, colour);
        };
        // A line of one point is plotted here, since the division below needs n above zero.
        if (n == 0) {
            put(line.x0, line.y0);
            continue;
        }
        for (std::int64_t k = 0; k <= n; ++k) {
            // Steps along the longer axis, both ends included, and rounds to the nearest pixel
            // with halves going down: from (0, 0) to (4, 2), step 1 has y 0.5 and gives 7 / 8, so
            // 0.
            put(classic::floor_div(2 * (classic::Wide{n} * line.x0 + classic::Wide{k} * dx) + n - 1, classic::Wide{2} * n),
                classic::floor_div(2 * (classic::Wide{n} * line.y0 + classic::Wide{k} * dy) + n - 1, classic::Wide{2} * n));
        }
    }
}

}  // namespace qz::controls
