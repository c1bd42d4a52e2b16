/*
 * Fills a rectangle in place by interpolating between two border pixels of each row or column,
 * which are read first and never overwritten, so every line depends on its own two ends alone.
 */
#include "app/dialog/decor.hpp"

#include <algorithm>
#include <cmath>

namespace brenlow_3_1::dialog::decor {
namespace {

// Rounds halves away from zero: 10 towards 20 at t = 0.25 gives 12.5, stored as 13.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, double t) {
    return static_cast<std::uint8_t>(std::clamp(std::round(from + (to - from) * t), 0.0, 255.0));
}

engine::Rgba blend(engine::Rgba a, engine::Rgba b, double t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

// Four bytes per pixel; the product is widened to size_t before multiplying. Both fills paint
// nothing when the buffer's size disagrees with the dimensions.
bool whole(const engine::Image& p) { return p.pixels.size() == std::size_t{p.width} * p.height * 4; }

}  // namespace

void fill_horizontal(engine::Image& picture, std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1) {
    const std::int64_t w = picture.width, h = picture.height;
    if (!whole(picture) || x0 < 0 || x0 >= w || x1 <= x0) return;
    const std::int64_t last = std::min(x1, w);
    for (std::int64_t y = std::max<std::int64_t>(y0, 0); y < std::min(y1, h); ++y) {
        const auto row = static_cast<std::uint32_t>(y);
        const engine::Rgba left = picture.pixel(static_cast<std::uint32_t>(x0), row);
        const engine::Rgba right = x1 < w ? picture.pixel(static_cast<std::uint32_t>(x1), row) : left;
        for (std::int64_t x = x0 + 1; x < last; ++x) {
            // The x1 <= x0 check above keeps the divisor positive. With x0 = 10 and x1 = 14,
            // columns 11 to 13 get t = 0.25, 0.5 and 0.75.
            const double t = static_cast<double>(x - x0) / static_cast<double>(x1 - x0);
            picture.set_pixel(static_cast<std::uint32_t>(x), row, blend(left, right, t));
        }
    }
}

void fill_vertical(engine::Image& picture, std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1) {
    const std::int64_t w = picture.width, h = picture.height;
    // Here the rows decide whether anything is painted, while columns outside the picture are
    // merely clipped.
    if (!whole(picture) || y0 < 0 || y0 >= h || y1 <= y0) return;
    const std::int64_t last = std::min(y1, h);
    for (std::int64_t x = std::max<std::int64_t>(x0, 0); x < std::min(x1, w); ++x) {
        const auto column = static_cast<std::uint32_t>(x);
        const engine::Rgba top = picture.pixel(column, static_cast<std::uint32_t>(y0));
        const engine::Rgba bottom = y1 < h ? picture.pixel(column, static_cast<std::uint32_t>(y1)) : top;
        for (std::int64_t y = y0 + 1; y < last; ++y) {
            const double t = static_cast<double>(y - y0) / static_cast<double>(y1 - y0);
            picture.set_pixel(column, static_cast<std::uint32_t>(y), blend(top, bottom, t));
        }
    }
}

}  // namespace brenlow_3_1::dialog::decor
