// The RGBA picture a classic dialog is drawn into, and the integer pixel work on it: filling,
// line plotting, pasting pictures, darkening. Pixels are kept as 32-bit words with red in the low
// byte (the byte order R, G, B, A in memory), the layout the bitmap fonts draw into.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "qz_files/bitmap_font.hpp"
#include "qz_screens/host/pictures.hpp"

namespace qz {

static_assert(std::endian::native == std::endian::little, "pixel words assume R, G, B, A in memory order");

// (R, G, B, A) as one word, red in the low byte.
constexpr std::uint32_t rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return std::uint32_t{r} | std::uint32_t{g} << 8 | std::uint32_t{b} << 16 | std::uint32_t{a} << 24;
}

struct ClassicCanvas {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;  // width * height words

    static ClassicCanvas filled(std::uint32_t width, std::uint32_t height, std::uint32_t colour);
    static ClassicCanvas from_image(const RgbaImage& image);
    RgbaImage to_image() const;

    bool contains(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < std::int64_t{width} && y < std::int64_t{height};
    }
    std::uint32_t at(std::uint32_t x, std::uint32_t y) const { return pixels[std::size_t{y} * width + x]; }
    // Sets the pixel when it lies on the canvas.
    void plot(std::int64_t x, std::int64_t y, std::uint32_t colour) {
        if (contains(x, y)) pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] = colour;
    }

    bitmap_font::RgbaTarget target() { return {width, height, pixels}; }

    // Sets every pixel of x .. x + w - 1, y .. y + h - 1 that lies on the canvas.
    void fill_rect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t colour);
    // A line from (x0, y0) to (x1, y1) without the pixel of its end with the larger major
    // coordinate; the offsets (in 1/256 px) place the ends within their pixels, the first for
    // lines that run more along x, the second for the others. A line and its reverse plot the
    // same pixels.
    void draw_line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::uint32_t colour,
                   std::int32_t offset_x_major, std::int32_t offset_y_major);
    // Each of red, green and blue times (255 - strength) / 255, rounded down; alpha kept.
    void shade_rect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint8_t strength);
    // The round mark of check boxes and option groups: twelve opaque black pixels around
    // (trunc(x), trunc(y)), those on the canvas.
    void draw_tick(float x, float y);

    // Source-over with the picture's alpha, its top-left corner at (x, y); parts outside skipped.
    void blend(const RgbaImage& picture, std::int64_t x, std::int64_t y);
    // The picture's pixels replace the canvas's; parts outside skipped.
    void copy(const RgbaImage& picture, std::int64_t x, std::int64_t y);
};

namespace classic {

// One pixel blended source-over onto another (both R in the low byte).
std::uint32_t blend_pixel(std::uint32_t dst, std::uint32_t src);

// The part of a picture from (x, y) of size w × h, clipped to the picture.
RgbaImage crop(const RgbaImage& picture, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h);

// A dialog coordinate or length as a whole pixel: truncated towards zero and saturated to the
// 32-bit range, NaN as 0. Every float position of a dialog becomes a pixel through here.
inline std::int32_t whole(double v) {
    if (!(v == v)) return 0;
    return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// floor(n / d) for any signs, d != 0, in 128 bits: products of coordinate differences and
// coordinates near the limits of i32 need more than 64.
__extension__ typedef __int128 Wide;

// A wide integer saturated to the 32-bit range (taken as 128 bits, so that a product of two
// 64-bit values saturates too).
inline std::int32_t sat32(Wide v) {
    return static_cast<std::int32_t>(
        std::clamp<Wide>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

inline std::int64_t floor_div(Wide n, Wide d) {
    Wide q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
    return static_cast<std::int64_t>(q);
}

// v / 2 rounded towards minus infinity.
constexpr std::int64_t half_down(std::int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// The part of a canvas under a rectangle (left and top inclusive, right and bottom exclusive),
// copied out so that drawing into it cannot reach past the rectangle, and copied back by
// `put_back`. The drawing methods take coordinates relative to the rectangle's top-left corner;
// `dx`, `dy` turn those into positions of `pixels` (they differ from 0 only where the rectangle
// starts off the canvas).
struct ClipArea {
    ClassicCanvas pixels;
    std::int64_t x0 = 0, y0 = 0;  // where `pixels` sits on the canvas
    std::int32_t dx = 0, dy = 0;

    ClipArea(const ClassicCanvas& canvas, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void put_back(ClassicCanvas& canvas) const;
    bool empty() const { return pixels.width == 0 || pixels.height == 0; }

    // Sets the pixels of [x0, x1) × [y0, y1) that lie inside.
    void fill(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t colour);
    void plot(std::int64_t x, std::int64_t y, std::uint32_t colour) { pixels.plot(x + dx, y + dy, colour); }
    void blend(const RgbaImage& picture, std::int64_t x, std::int64_t y) { pixels.blend(picture, x + dx, y + dy); }
    void line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t colour,
              std::int32_t offset_x_major, std::int32_t offset_y_major) {
        pixels.draw_line(sat32(x0 + dx), sat32(y0 + dy), sat32(x1 + dx), sat32(y1 + dy), colour, offset_x_major,
                         offset_y_major);
    }
    void text(const bitmap_font::BitmapFont& font, std::int64_t x, std::int64_t y, std::string_view text,
              std::uint32_t colour) {
        font.draw_text(pixels.target(), sat32(x + dx), sat32(y + dy), text, colour, false);
    }
};

}  // namespace classic
}  // namespace qz
