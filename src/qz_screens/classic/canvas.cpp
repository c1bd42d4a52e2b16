/*
 * Draws on a canvas of packed 32-bit pixels, row by row without padding, with red in the lowest
 * byte and alpha in the highest. Rectangles and pictures are first cut to the canvas in 64-bit
 * arithmetic, and the loops then run without further tests. Lines and ticks go pixel by pixel
 * through plot instead. A clip area works on its own copy of a part of the canvas, and its changes
 * show only once it is put back.
 */
#include "qz_screens/classic/canvas.hpp"

#include <algorithm>
#include <cstring>
#include <cstdlib>

namespace qz {
namespace {

// The overlap of [x, x + w) × [y, y + h) with the canvas, as half-open bounds; empty when w or h
// is not positive.
struct Span {
    // Bounds may come out reversed when nothing overlaps, so callers test empty() before they use
    // them.
    std::int64_t x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};
// The sums are 64-bit so that x + w cannot overflow for 32-bit arguments. On a canvas 640 wide, x
// -10 with w 30 gives columns 0 to 19, while x 700 with w 10 gives 700 to 640, which is empty.
Span clip(const ClassicCanvas& c, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    if (w <= 0 || h <= 0) return {0, 0, 0, 0};
    return {std::max<std::int64_t>(x, 0), std::max<std::int64_t>(y, 0), std::min<std::int64_t>(x + w, c.width),
            std::min<std::int64_t>(y + h, c.height)};
}

// Copied with memcpy because the image holds single bytes without 32-bit alignment. Red ends up in
// the lowest byte on a little-endian machine, which the shifts in this code rely on.
std::uint32_t load_pixel(const RgbaImage& image, std::size_t index) {
    std::uint32_t v;
    std::memcpy(&v, image.pixels.data() + index * 4, 4);
    return v;
}

}  // namespace

ClassicCanvas ClassicCanvas::filled(std::uint32_t width, std::uint32_t height, std::uint32_t colour) {
    ClassicCanvas canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.pixels.assign(std::size_t{width} * height, colour);
    return canvas;
}

ClassicCanvas ClassicCanvas::from_image(const RgbaImage& image) {
    ClassicCanvas canvas;
    canvas.width = image.width;
    canvas.height = image.height;
    const std::size_t n = std::size_t{image.width} * image.height;
    canvas.pixels.resize(n);
    // A buffer shorter than its stated size is copied as far as it goes, and the remaining pixels
    // stay 0, transparent black. Surplus bytes are ignored.
    if (n != 0 && !image.pixels.empty()) std::memcpy(canvas.pixels.data(), image.pixels.data(), std::min(n * 4, image.pixels.size()));
    return canvas;
}

RgbaImage ClassicCanvas::to_image() const {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(pixels.size() * 4);
    if (!pixels.empty()) std::memcpy(image.pixels.data(), pixels.data(), image.pixels.size());
    return image;
}

// The colour is stored as it is, alpha included, without blending.
void ClassicCanvas::fill_rect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t colour) {
    const Span s = clip(*this, x, y, w, h);
    if (s.empty()) return;
    for (std::int64_t row = s.y0; row < s.y1; ++row) {
        auto* p = pixels.data() + static_cast<std::size_t>(row) * width;
        std::fill(p + s.x0, p + s.x1, colour);
    }
}

// Darkens towards black and leaves alpha alone: strength 0 changes nothing, 255 gives black.
// Results are rounded down: a channel of 200 at strength 55 becomes 200 × 200 / 255 = 156.
void ClassicCanvas::shade_rect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint8_t strength) {
    const Span s = clip(*this, x, y, w, h);
    if (s.empty()) return;
    const std::uint32_t keep = 255u - strength;
    for (std::int64_t row = s.y0; row < s.y1; ++row) {
        auto* p = pixels.data() + static_cast<std::size_t>(row) * width;
        for (std::int64_t col = s.x0; col < s.x1; ++col) {
            const std::uint32_t v = p[col];
            const std::uint32_t r = (v & 0xFF) * keep / 255;
            const std::uint32_t g = ((v >> 8) & 0xFF) * keep / 255;
            const std::uint32_t b = ((v >> 16) & 0xFF) * keep / 255;
            p[col] = r | g << 8 | b << 16 | (v & 0xFF000000u);
        }
    }
}

// A black 4 × 4 square without its corners. It reaches two pixels left and up but one right and
// down: the whole position (10, 10) covers 8 to 11 both ways.
void ClassicCanvas::draw_tick(float x, float y) {
    const std::int64_t cx = classic::whole(x), cy = classic::whole(y);
    constexpr std::uint32_t black = rgba(0, 0, 0);
    // Rows Y - 2 .. Y + 1: two pixels, four, four, two.
    for (std::int64_t dx : {-1, 0}) plot(cx + dx, cy - 2, black);
    for (std::int64_t dy : {-1, 0}) {
        for (std::int64_t dx : {-2, -1, 0, 1}) plot(cx + dx, cy + dy, black);
    }
    for (std::int64_t dx : {-1, 0}) plot(cx + dx, cy + 1, black);
}

void ClassicCanvas::draw_line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                              std::uint32_t colour, std::int32_t offset_x_major, std::int32_t offset_y_major) {
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    // With equal ends the ranges below are empty, and nothing would be drawn.
    if (dx == 0 && dy == 0) {
        plot(x0, y0, colour);
        return;
    }
    // Steps along the longer axis, so each column (or row) gets one pixel and the line has no
    // gaps. Equal lengths count as x-major.
    if (std::llabs(dx) >= std::llabs(dy)) {
        // Columns whose centre 256 i + 128 lies in [min(X0, X1), max(X0, X1)), X = 256 x + s; the
        // row is that of the line through the ends at the column's centre.
        const std::int64_t s = offset_x_major;
        const std::int64_t lo = std::min<std::int64_t>(x0, x1) * 256 + s;
        // The range is half-open, so the greater end is normally left out: from x 2 to 5 with s 0
        // the columns are 2, 3 and 4. An offset of 129 moves them to 3, 4 and 5.
        const std::int64_t hi = std::max<std::int64_t>(x0, x1) * 256 + s;
        // Smallest i with 256 i + 128 >= lo; columns off the canvas are not visited at all.
        const std::int64_t first = std::max<std::int64_t>(classic::floor_div(lo - 128 + 255, 256), 0);
        for (std::int64_t i = first; 256 * i + 128 < hi && i < std::int64_t{width}; ++i) {
            // The line starts at the centre of row y0. From (0, 0) to (4, 2) with s 0 the rows are
            // 0, 1, 1, 2. Wide is needed because the products can reach about 2^71. For a line
            // drawn leftwards dx is negative, and the divisor with it.
            const classic::Wide num = classic::Wide{256 * std::int64_t{y0} + 128} * dx + classic::Wide{256 * i + 128 - 256 * std::int64_t{x0} - s} * dy;
            plot(i, classic::floor_div(num, classic::Wide{256} * dx), colour);
        }
    } else {
        const std::int64_t s = offset_y_major;
        // Rows run from the upper end up to, but not including, the lower one, whichever end is
        // given first.
        const std::int64_t end = std::min<std::int64_t>(std::max(y0, y1), height);
        for (std::int64_t i = std::max<std::int64_t>(std::min(y0, y1), 0); i < end; ++i) {
            // Here the offset is the starting point within column x0, and the line is taken at the
            // row number itself. From (0, 0) to (2, 4) with s 128 the columns are 0, 1, 1, 2.
            const classic::Wide num = classic::Wide{256 * std::int64_t{x0} + s} * dy + classic::Wide{256 * (i - y0)} * dx;
            plot(classic::floor_div(num, classic::Wide{256} * dy), i, colour);
        }
    }
}

void ClassicCanvas::blend(const RgbaImage& picture, std::int64_t x, std::int64_t y) {
    // A picture with fewer bytes than its size calls for is not drawn at all, since the loop would
    // read past its end.
    if (picture.pixels.size() < std::size_t{picture.width} * picture.height * 4) return;
    const Span s = clip(*this, x, y, picture.width, picture.height);
    if (s.empty()) return;
    for (std::int64_t row = s.y0; row < s.y1; ++row) {
        auto* dst = pixels.data() + static_cast<std::size_t>(row) * width;
        // Never negative, because the clipped first row is at least y.
        const std::size_t src_row = static_cast<std::size_t>(row - y) * picture.width;
        for (std::int64_t col = s.x0; col < s.x1; ++col) {
            const std::uint32_t src = load_pixel(picture, src_row + static_cast<std::size_t>(col - x));
            const std::uint32_t a = src >> 24;
            // Alpha 255 and 0 would give the same results through blend_pixel; the two tests only
            // save the arithmetic.
            if (a == 255) {
                dst[col] = src;
            } else if (a != 0) {
                dst[col] = classic::blend_pixel(dst[col], src);
            }
        }
    }
}

// Replaces the pixels, alpha included, so transparent parts of the picture erase what was there.
void ClassicCanvas::copy(const RgbaImage& picture, std::int64_t x, std::int64_t y) {
    if (picture.pixels.size() < std::size_t{picture.width} * picture.height * 4) return;
    const Span s = clip(*this, x, y, picture.width, picture.height);
    if (s.empty()) return;
    for (std::int64_t row = s.y0; row < s.y1; ++row) {
        auto* dst = pixels.data() + static_cast<std::size_t>(row) * width + s.x0;
        const std::size_t src = (static_cast<std::size_t>(row - y) * picture.width + static_cast<std::size_t>(s.x0 - x)) * 4;
        std::memcpy(dst, picture.pixels.data() + src, static_cast<std::size_t>(s.x1 - s.x0) * 4);
    }
}

namespace classic {

// The colours are not divided by the resulting alpha, so the mix suits an opaque target, which
// also stays opaque. Source 200 over 100 at alpha 128 gives (25600 + 12700 + 127) / 255 = 150.
std::uint32_t blend_pixel(std::uint32_t dst, std::uint32_t src) {
    // Source-over in integers: out = src × a + dst × (1 − a), alpha likewise, rounded to nearest.
    const std::uint32_t a = src >> 24;
    const std::uint32_t ia = 255 - a;
    auto mix = [&](int shift) {
        const std::uint32_t s = (src >> shift) & 0xFF;
        const std::uint32_t d = (dst >> shift) & 0xFF;
        return ((s * a + d * ia + 127) / 255) << shift;
    };
    const std::uint32_t da = dst >> 24;
    const std::uint32_t out_a = a + (da * ia + 127) / 255;
    return mix(0) | mix(8) | mix(16) | (std::min<std::uint32_t>(out_a, 255) << 24);
}

RgbaImage crop(const RgbaImage& picture, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) {
    RgbaImage out;
    // The corner is limited first so that the unsigned subtractions below cannot wrap. In a
    // picture 100 wide, x 90 with w 20 gives width 10, and x 120 gives width 0.
    const std::uint32_t cx = std::min(x, picture.width);
    const std::uint32_t cy = std::min(y, picture.height);
    out.width = std::min(w, picture.width - cx);
    out.height = std::min(h, picture.height - cy);
    out.pixels.resize(std::size_t{out.width} * out.height * 4);
    // When the source buffer is too short, the result keeps its size and stays transparent.
    if (out.pixels.empty() || picture.pixels.size() < std::size_t{picture.width} * picture.height * 4) return out;
    for (std::uint32_t row = 0; row < out.height; ++row) {
        std::memcpy(out.pixels.data() + std::size_t{row} * out.width * 4,
                    picture.pixels.data() + (std::size_t{cy + row} * picture.width + cx) * 4, std::size_t{out.width} * 4);
    }
    return out;
}

ClipArea::ClipArea(const ClassicCanvas& canvas, std::int64_t left, std::int64_t top, std::int64_t right,
                   std::int64_t bottom) {
    x0 = std::clamp<std::int64_t>(left, 0, canvas.width);
    y0 = std::clamp<std::int64_t>(top, 0, canvas.height);
    // The lower limit is x0, so a right edge left of the left one gives width 0 instead of a
    // negative width.
    const std::int64_t x1 = std::clamp<std::int64_t>(right, x0, canvas.width);
    const std::int64_t y1 = std::clamp<std::int64_t>(bottom, y0, canvas.height);
    // Where the requested corner lies relative to the copied one. With left -5 the copy starts at
    // column 0 and dx is -5.
    dx = sat32(left - x0);
    dy = sat32(top - y0);
    pixels.width = static_cast<std::uint32_t>(x1 - x0);
    pixels.height = static_cast<std::uint32_t>(y1 - y0);
    pixels.pixels.resize(std::size_t{pixels.width} * pixels.height);
    for (std::uint32_t row = 0; row < pixels.height; ++row) {
        const std::uint32_t* src = canvas.pixels.data() + (static_cast<std::size_t>(y0) + row) * canvas.width + x0;
        std::copy(src, src + pixels.width, pixels.pixels.data() + std::size_t{row} * pixels.width);
    }
}

// Overwrites the whole area, including anything drawn there on the canvas since the copy was
// taken. The position is not clipped again, so the canvas must be at least as large as the one the
// area came from.
void ClipArea::put_back(ClassicCanvas& canvas) const {
    for (std::uint32_t row = 0; row < pixels.height; ++row) {
        const std::uint32_t* src = pixels.pixels.data() + std::size_t{row} * pixels.width;
        std::copy(src, src + pixels.width, canvas.pixels.data() + (static_cast<std::size_t>(y0) + row) * canvas.width + x0);
    }
}

// Coordinates count from the requested corner, even if that lay off the canvas: with dx -5, column
// 10 is column 5 of the copy. The right and bottom bounds are exclusive.
void ClipArea::fill(std::int64_t fx0, std::int64_t fy0, std::int64_t fx1, std::int64_t fy1, std::uint32_t colour) {
    fx0 = std::clamp<std::int64_t>(fx0 + dx, 0, pixels.width);
    fx1 = std::clamp<std::int64_t>(fx1 + dx, 0, pixels.width);
    fy0 = std::clamp<std::int64_t>(fy0 + dy, 0, pixels.height);
    fy1 = std::clamp<std::int64_t>(fy1 + dy, 0, pixels.height);
    for (std::int64_t row = fy0; row < fy1; ++row) {
        auto* p = pixels.pixels.data() + static_cast<std::size_t>(row) * pixels.width;
        // Reversed columns become an empty range here; reversed rows already end the loop.
        std::fill(p + fx0, p + std::max(fx0, fx1), colour);
    }
}

}  // namespace classic
}  // namespace qz
