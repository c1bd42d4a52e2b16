#include "qz_screens/screens/statistics/chart_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>

#include "qz_core/world/numbers.hpp"
#include "qz_screens/classic/fonts.hpp"

namespace qz::screens::statistics {
namespace {

constexpr Rgb kChartLayoutBlack{0, 0, 0};
constexpr std::int32_t kChartLayoutLineWithoutFont = 13;

// Coordinates are worked out in 64 bits and held to the 32-bit range only on the items, so that
// forged sizes neither wrap nor stop the loops from ending.
std::int32_t chart_layout_coord(std::int64_t v) { return numbers::hold_i32(v); }

void chart_layout_line(std::vector<widget::ChartPrimitive>& items, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                       std::int64_t y1, Rgb colour = kChartLayoutBlack) {
    items.emplace_back(widget::chart::Line{chart_layout_coord(x0), chart_layout_coord(y0), chart_layout_coord(x1),
                                   chart_layout_coord(y1), colour});
}

void chart_layout_text(std::vector<widget::ChartPrimitive>& items, std::int64_t x, std::int64_t y, std::string_view text) {
    items.emplace_back(widget::chart::Label{std::string(text), chart_layout_coord(x), chart_layout_coord(y), kChartLayoutBlack});
}

// The y ticks of one direction (-1 up, 1 down) from the zero line: the zero line's, then one
// every `step` pixels rounded (the first of them on the zero line again), while `goes_on` holds.
// Ticks outside the table's `height` are not shown and not listed, and a step under a pixel
// lists each row once, so that the list stays as small as the table whatever the sizes.
template <class GoesOn>
void chart_layout_ticks(std::vector<widget::ChartPrimitive>& items, std::int64_t zero, double step, std::int64_t direction,
                        std::int64_t height, GoesOn goes_on) {
    auto tick = [&](std::int64_t t) {
        if (t >= 0 && t < height) chart_layout_line(items, 0, t, 6, t);
    };
    if (!goes_on(zero)) return;
    tick(zero);
    // The rounded distance from the zero line at which the ticks reach the table.
    const std::int64_t outside = direction < 0 ? zero - (height - 1) : -zero;
    const std::int64_t first = std::max<std::int64_t>(outside, 0);
    if (step < 1.0) {
        // Rounded steps under a pixel reach every row.
        for (std::int64_t r = first;; ++r) {
            const std::int64_t t = zero + direction * r;
            if (!goes_on(t) || t < 0 || t >= height) break;
            tick(t);
        }
        return;
    }
    const double from = std::max(std::floor((static_cast<double>(first) - 0.5) / step) - 1.0, 0.0);
    for (double k = from;; k += 1.0) {
        const std::int32_t r = chart_pixel(k * step);
        if (r == std::numeric_limits<std::int32_t>::max()) break;  // no farther row to reach
        const std::int64_t t = zero + direction * static_cast<std::int64_t>(r);
        if (!goes_on(t)) break;
        if ((direction < 0 && t < 0) || (direction > 0 && t >= height)) break;
        tick(t);
    }
}

}  // namespace

std::int32_t chart_pixel(double v) { return numbers::integer_part<std::int32_t>(v + 0.5); }

namespace {

// 370 pixels over the steps, a tenth of that a thousand for steps of 10000 and ten times it for
// steps of 100, in the precision F the chart reckons in.
template <class F>
F bar_pixels_per_1000_in(const BarScale& s) {
    if (s.steps <= 0) return F(0);
    const F per_step = F(370) / static_cast<F>(s.steps);
    if (s.unit == 10000) return per_step / F(10);
    if (s.unit == 100) return per_step * F(10);
    return per_step;
}

}  // namespace

BarScale bar_scale(std::int64_t largest) {
    if (largest <= 0) return {};
    const std::int64_t l = largest / 1000 + (largest % 1000 != 0 ? 1 : 0);
    BarScale s;
    if (l > 30) {
        s.unit = 10000;
        s.steps = numbers::hold_i32(l / 10 + (l % 10 != 0 ? 1 : 0));
    } else if (l < 3) {
        s.unit = 100;
        s.steps = static_cast<std::int32_t>(10 * l);
    } else {
        s.unit = 1000;
        s.steps = static_cast<std::int32_t>(l);
    }
    s.pixels_per_1000 = bar_pixels_per_1000_in<double>(s);
    return s;
}

float bar_pixels_per_1000_f32(const BarScale& scale) { return bar_pixels_per_1000_in<float>(scale); }

std::int32_t bar_length(std::int64_t value, const BarScale& scale) {
    if (scale.steps <= 0) return 0;
    return chart_pixel(static_cast<double>(value) * scale.pixels_per_1000 / 1000.0);
}

std::vector<widget::ChartPrimitive> statistics_chart_layout(const Game& game, const ChartFrame& frame,
                                                    std::span<const ChartSeries> series,
                                                    std::string_view first_text, std::string_view second_text) {
    const std::shared_ptr<const ClassicFonts> fonts = game.classic_fonts();
    const BitmapFont* font = fonts ? fonts->first() : nullptr;
    const std::int64_t g = font != nullptr ? static_cast<std::int64_t>(font->line_height) : kChartLayoutLineWithoutFont;

    const std::int64_t a = frame.width;
    const std::int64_t b = frame.height;
    const std::int64_t c = std::min<std::int64_t>(frame.chart_height, b - 16);
    std::int64_t d = frame.zero_offset;
    const std::int64_t e = frame.steps;
    double v = e >= 1 ? static_cast<double>(c) / static_cast<double>(e) : 0.0;
    double f = 1.0;
    std::int64_t w = c;

    std::vector<widget::ChartPrimitive> items;

    // Legend below the plot: up to four series a line, two lines for five or more.
    const std::size_t s = static_cast<std::size_t>(
        std::count_if(series.begin(), series.end(), [](const ChartSeries& one) { return !one.values.empty(); }));
    if (s >= 1) {
        const std::int64_t legend = s < 5 ? g + 4 : 2 * g + 8;
        std::int64_t top = c;
        if (b < c + legend) {
            top = c - legend;
            f = c > 0 ? static_cast<double>(top) / static_cast<double>(c) : 0.0;
            d = chart_pixel(static_cast<double>(d) * f);
            w = chart_pixel(static_cast<double>(c) * f);
            v = c > 0 ? v * static_cast<double>(top) / static_cast<double>(c) : 0.0;
        }
        const std::int64_t column = (a - 16) / static_cast<std::int64_t>(std::min<std::size_t>(s, 4));
        for (std::size_t k = 0; k < s; ++k) {
            const std::int64_t x = column * static_cast<std::int64_t>(k % 4) + 4;
            const std::int64_t y = top + 13 + (k >= 4 ? legend / 2 : 0);
            items.emplace_back(widget::chart::FilledRect{chart_layout_coord(x), chart_layout_coord(y), 6,
                                                 chart_layout_coord(g), series[k].colour});
            chart_layout_text(items, x + 8, y, series[k].name);
        }
    }

    // Axes with their arrow heads.
    chart_layout_line(items, 3, 7, 6, 1);
    chart_layout_line(items, 6, 0, 10, 8);
    if (c != -9) chart_layout_line(items, 6, 0, 6, c + 9);
    const std::int64_t axis = c - d + 9;
    if (d != 0) chart_layout_line(items, 6, c + 9, 6, axis);
    if (a != 16) chart_layout_line(items, 6, axis, a - 10, axis);
    chart_layout_line(items, a - 17, axis - 3, a - 10, axis);
    chart_layout_line(items, a - 10, axis, a - 18, axis + 4);

    // Y ticks from the zero line upwards, and downwards when there is room below zero. Without
    // height or steps there is no step to tick by.
    const std::int64_t zero = w - d + 9;
    if (v > 0.0) {
        chart_layout_ticks(items, zero, v, -1, b, [](std::int64_t t) { return t > 8; });
        if (d > 0) chart_layout_ticks(items, zero, v, 1, b, [&](std::int64_t t) { return t < w + 7; });
    }

    // X ticks, one per value of the longest series.
    std::size_t n = 0;
    for (const ChartSeries& one : series) n = std::max(n, one.values.size());
    if (n == 0) {
        // Nothing to place along the x axis: no ticks and no lines.
    } else {
        const float step = static_cast<float>(a - 26) / static_cast<float>(n);
        std::vector<std::int64_t> xs(n);
        for (std::size_t m = 0; m < n; ++m) {
            xs[m] = chart_pixel(static_cast<double>(static_cast<float>(m) * step)) + 6;
            chart_layout_line(items, xs[m], zero - 3, xs[m], zero + 3);
        }

        // One polyline per series of two or more values; a point equal to the one before adds
        // no line.
        for (const ChartSeries& one : series) {
            if (one.values.size() < 2) continue;
            auto point_y = [&](std::size_t m) {
                return zero - 1 - chart_pixel(static_cast<double>(one.values[m]) * f);
            };
            std::int64_t px = xs[0];
            std::int64_t py = point_y(0);
            for (std::size_t m = 1; m < one.values.size(); ++m) {
                const std::int64_t x = xs[m];
                const std::int64_t y = point_y(m);
                if (x == px && y == py) continue;
                chart_layout_line(items, px, py, x, y, one.colour);
                px = x;
                py = y;
            }
        }
    }

    if (!first_text.empty()) {
        const std::int64_t width = font != nullptr ? static_cast<std::int64_t>(font->text_width(first_text, false)) : 0;
        chart_layout_text(items, a - width - 16, c - d + 16, first_text);
    }
    if (!second_text.empty()) chart_layout_text(items, 12, 0, second_text);
    return items;
}

}  // namespace qz::screens::statistics
