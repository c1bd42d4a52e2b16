// The line charts of the statistics dialog: one layout turns value series into the positioned
// items (boxes, lines, texts) that the table control draws, with axes, ticks, a polyline per
// series, a legend and two labels.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/view_names.hpp"

namespace qz::screens::statistics {

// Where a line chart goes: the table area (`width` × `height` pixels), the height of the plot
// above its zero line, the zero line's distance above the plot's foot (room for values below
// zero), and the number of y steps the plot height is split into.
struct ChartFrame {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t chart_height = 0;
    std::int32_t zero_offset = 0;
    std::int32_t steps = 0;
};

// A value in pixels as a whole pixel, rounded half up: value + 0.5 cut toward zero, held to the
// 32-bit range, NaN as 0.
std::int32_t chart_pixel(double v);

// The scale of a bar chart of 370 pixels for its largest value: the unit of a step (100, 1000 or
// 10000, so that there are 3 to 30 steps of a thousand), the number of steps and the pixels per
// 1000. A largest value of 0 or less has no scale: no unit, no steps and no bars.
struct BarScale {
    std::int32_t unit = 0;
    std::int32_t steps = 0;
    double pixels_per_1000 = 0;
};
BarScale bar_scale(std::int64_t largest);
// The same pixels per 1000 reckoned in single precision, as the attendance chart draws them; 0
// without steps.
float bar_pixels_per_1000_f32(const BarScale& scale);
// A bar's length in pixels, rounded half up (0 without steps).
std::int32_t bar_length(std::int64_t value, const BarScale& scale);

// The items of a line chart, in drawing order: the legend (a colour box and a name per series
// with values), the y arrow head, the axes, the y ticks, the x ticks, the polylines and the two
// labels (`first_text` at the foot of the x axis, right-aligned; `second_text` at the top left).
// The plot height is held to the table height less 16; a legend that does not fit below it
// shrinks the data scale. A plot without height or without steps has no y ticks; series without
// values give no x ticks and no lines. Texts are measured with the game's first bitmap font
// (13-pixel lines and no width without one).
std::vector<widget::ChartPrimitive> statistics_chart_layout(const Game& game, const ChartFrame& frame,
                                                    std::span<const ChartSeries> series,
                                                    std::string_view first_text, std::string_view second_text);

}  // namespace qz::screens::statistics
