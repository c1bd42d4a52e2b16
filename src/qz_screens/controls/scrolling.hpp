// What the scrolled controls share: the scroll thumbs cut to length from the skin's tall thumb
// strips, the vertical scroll column of lists, tables and spin boxes, and the pasting of skin
// bitmaps.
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

// A vertical scroll column 20 px wide from x: the up arrow centred in the square from `up_top`,
// the down arrow in the square from `down_top`, between the two (with `track`) the colour's track
// 13 px wide from x + 7, and the colour's thumb cut to `thumb_length` from `thumb_top`. Lists,
// tables and spin boxes draw theirs so.
struct ScrollColumn {
    std::int64_t x = 0, up_top = 0, down_top = 0;
    bool track = true;
    std::int64_t thumb_top = 0, thumb_length = 0;
};
void draw_scroll_column(ClassicCanvas& canvas, const ClassicSkin& skin, const classic::ScrollColours& colours,
                        const ScrollColumn& column);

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
