// What the list, combo box and table drawers share: the colour sets of the scroll columns, the
// scroll thumbs cut to length from the skin's tall thumb strips, and a drawing area that clips
// everything drawn into it to a control's rectangle.
#pragma once

#include <algorithm>
#include <array>
#include <utility>
#include <vector>
#include <cstdint>
#include <limits>
#include <string_view>

#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/host/view.hpp"

namespace qz::controls {

// A float coordinate as an integer, truncated towards zero and saturated.
inline std::int32_t trunc_px(float v) {
    if (!(v == v)) return 0;
    return static_cast<std::int32_t>(std::clamp(v, -2147483520.0f, 2147483520.0f));
}

inline std::int32_t sat_i32(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The colour index of a list or combo style byte (bits 4-6) picks a selection colour, a track
// picture and a thumb strip.
struct ScrollColours {
    std::uint32_t highlight;
    std::string_view track;
    std::string_view thumb;
};
const ScrollColours& scroll_colours(std::uint8_t style);

// A thumb of the given length from a tall strip: the strip's top rows, then its three end-cap
// rows (from row 442) at the bottom. Transparent where neither reaches; empty for a length
// below 1.
RgbaImage scroll_thumb_image(const RgbaImage& bitmap, std::int32_t length);
// The same along x, for horizontal thumbs (the cap from column 442).
RgbaImage scroll_thumb_image_horizontal(const RgbaImage& bitmap, std::int32_t length);

// A picture alpha-blended with its top-left corner at (x, y); with `keyed`, its pure black
// pixels are left out.
void blend_picture(ClassicCanvas& canvas, const RgbaImage& picture, std::int64_t x, std::int64_t y, bool keyed = false);
// A skin bitmap, when the skin has it, centred in the square (x, y)-(x + side, y + side).
void blend_centred(ClassicCanvas& canvas, const ClassicSkin& skin, std::string_view name, std::int64_t x, std::int64_t y,
                   std::int64_t side);
// A skin bitmap, when the skin has it, at (x, y).
void blend_bitmap(ClassicCanvas& canvas, const ClassicSkin& skin, std::string_view name, std::int64_t x, std::int64_t y);

// The part of a canvas under a control's rectangle, copied out so that drawing into it cannot
// reach past the rectangle, and copied back when done. Drawing coordinates are relative to the
// rectangle's top-left corner; `dx`, `dy` turn them into positions of `pixels` (they differ from
// 0 only where the rectangle starts off the canvas).
struct ClipArea {
    ClassicCanvas pixels;
    std::int64_t x0 = 0, y0 = 0;  // where `pixels` sits on the canvas
    std::int32_t dx = 0, dy = 0;

    ClipArea(const ClassicCanvas& canvas, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    void put_back(ClassicCanvas& canvas) const;

    // Sets the pixels of [x0, x1) × [y0, y1) (control coordinates) that lie inside.
    void fill(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t colour);
};

// Integer rectangle (x0, y0, x1, y1), classic pixels.
using PixelRect = std::array<std::int32_t, 4>;

// The thumb of a list's scroll column.
PixelRect list_thumb_rect(const widget::List& list, const rch::DialogControl& control);

namespace table {

// A grid column: its start, alignment bits (0x4000 centred, 0x8000 right-aligned, otherwise
// left) and end, pixels from the table's left.
struct ColumnSpan {
    std::int32_t start = 0;
    std::uint32_t alignment = 0;
    std::int32_t end = 0;
};
// Column words: bits 0-13 the start, bits 14-15 the alignment, bits 16-31 the width (0: up to
// the next column, 2 px less when right-aligned; the last column up to `table_width`).
std::vector<ColumnSpan> column_spans(const std::vector<std::uint32_t>& words, std::int32_t table_width);

// The up and the down square of a table's vertical scroll bar, classic coordinates.
std::pair<RectF, RectF> scroll_parts(const widget::Table& table, const rch::DialogControl& control);

}  // namespace table
}  // namespace qz::controls
