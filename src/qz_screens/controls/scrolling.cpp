/*
 * Builds scroll thumbs of a wanted length from long skin strips and pastes skin bitmaps onto the
 * classic canvas. The two thumb functions do the same work along different axes: the strip's start
 * fills the thumb up to its last three pixels, then the strip's end cap is laid there.
 * draw_scroll_column puts a whole column together from these pieces, track first and thumb last,
 * so that the thumb covers the track. Bitmaps are looked up in the skin by name, and a missing one
 * is left out while the rest is still drawn. No state is kept between calls; the canvas is the
 * only thing changed.
 */
#include "qz_screens/controls/scrolling.hpp"

#include <array>
#include <cstring>

namespace qz::controls {
namespace {

// The classic thumb strips end in a three-row cap from row (or column) 442.
constexpr std::uint32_t kCapStart = 442;

}  // namespace

// Body and cap are copied separately so the end keeps its shape at different lengths. With a strip
// 445 rows high and length 20, rows 0-16 are copied as they are and rows 442-444 land on rows
// 17-19.
RgbaImage scroll_thumb_image(const RgbaImage& bitmap, std::int32_t length) {
    RgbaImage out;
    // A strip whose pixel buffer is shorter than its stated size gives an empty picture, because
    // the copies below index by that size.
    if (length < 1 || bitmap.pixels.size() < std::size_t{bitmap.width} * bitmap.height * 4) return out;
    const auto len = static_cast<std::uint32_t>(length);
    out.width = bitmap.width;
    out.height = len;
    out.pixels.assign(std::size_t{out.width} * len * 4, 0);
    const std::size_t row_bytes = std::size_t{bitmap.width} * 4;
    auto copy_rows = [&](std::uint32_t from, std::uint32_t to, std::uint32_t count) {
        for (std::uint32_t k = 0; k < count; ++k) {
            if (to + k >= len) break;
            std::memcpy(out.pixels.data() + (to + k) * row_bytes, bitmap.pixels.data() + (from + k) * row_bytes, row_bytes);
        }
    };
    const std::uint32_t h = bitmap.height;
    // The test guards the unsigned subtraction: for a length below 3, len - 3 would wrap round to
    // a huge count.
    if (len > 3) copy_rows(0, 0, std::min(h, len - 3));
    // A strip of 442 rows or fewer has no cap, and its thumb ends in three transparent rows. One
    // of 443 rows gives a single cap row.
    const std::uint32_t cap_from = std::min(h, kCapStart);
    const std::uint32_t cap_rows = std::min<std::uint32_t>(h - cap_from, 3);
    // The cap starts 3 rows above the end; rows before the picture's top are left out.
    const std::int64_t cap_to = std::int64_t{len} - 3;
    for (std::uint32_t k = 0; k < cap_rows; ++k) {
        const std::int64_t row = cap_to + k;
        // For length 2 the cap would start at row -1, so its first row is dropped and the other
        // two fill rows 0 and 1.
        if (row >= 0) copy_rows(cap_from + k, static_cast<std::uint32_t>(row), 1);
    }
    return out;
}

RgbaImage scroll_thumb_image_horizontal(const RgbaImage& bitmap, std::int32_t length) {
    RgbaImage out;
    if (length < 1 || bitmap.pixels.size() < std::size_t{bitmap.width} * bitmap.height * 4) return out;
    const auto len = static_cast<std::uint32_t>(length);
    out.width = len;
    out.height = bitmap.height;
    out.pixels.assign(std::size_t{len} * out.height * 4, 0);
    const std::uint32_t w = bitmap.width;
    // A column is not contiguous in memory, so pixels are copied one by one. `to` is signed
    // because the cap of a very short thumb starts left of the picture; those columns are skipped.
    auto copy_columns = [&](std::uint32_t from, std::int64_t to, std::uint32_t count) {
        for (std::uint32_t y = 0; y < out.height; ++y) {
            for (std::uint32_t k = 0; k < count; ++k) {
                const std::int64_t x = to + k;
                if (x < 0 || x >= std::int64_t{len}) continue;
                std::memcpy(out.pixels.data() + (std::size_t{y} * len + static_cast<std::size_t>(x)) * 4,
                            bitmap.pixels.data() + (std::size_t{y} * w + from + k) * 4, 4);
            }
        }
    };
    if (len > 3) copy_columns(0, 0, std::min(w, len - 3));
    const std::uint32_t cap_from = std::min(w, kCapStart);
    copy_columns(cap_from, std::int64_t{len} - 3, std::min<std::uint32_t>(w - cap_from, 3));
    return out;
}

void blend_picture(ClassicCanvas& canvas, const RgbaImage& picture, std::int64_t x, std::int64_t y, bool keyed) {
    if (!keyed) {
        canvas.blend(picture, x, y);
        return;
    }
    if (picture.pixels.size() < std::size_t{picture.width} * picture.height * 4) return;
    // The loop covers only the overlap of picture and canvas. Source positions still count from
    // the unclipped corner: at x = -5, canvas column 0 reads picture column 5.
    const std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(x + picture.width, canvas.width);
    const std::int64_t y1 = std::min<std::int64_t>(y + picture.height, canvas.height);
    for (std::int64_t row = y0; row < y1; ++row) {
        for (std::int64_t col = x0; col < x1; ++col) {
            const std::size_t i = (static_cast<std::size_t>(row - y) * picture.width + static_cast<std::size_t>(col - x)) * 4;
            const std::uint8_t* p = picture.pixels.data() + i;
            // Keying tests the colour alone, so pure black is left out at any alpha, while a
            // nearly black pixel such as (1, 0, 0) is drawn.
            if (p[3] == 0 || (p[0] == 0 && p[1] == 0 && p[2] == 0)) continue;
            std::uint32_t& dst = canvas.pixels[static_cast<std::size_t>(row) * canvas.width + static_cast<std::size_t>(col)];
            const std::uint32_t src = rgba(p[0], p[1], p[2], p[3]);
            // An opaque pixel replaces what is there, which needs no blending.
            dst = p[3] == 255 ? src : classic::blend_pixel(dst, src);
        }
    }
}

void blend_centred(ClassicCanvas& canvas, const ClassicSkin& skin, std::string_view name, std::int64_t x, std::int64_t y,
                   std::int64_t side) {
    const RgbaImage* picture = skin.bitmap(name);
    if (!picture) return;
    // floor((side - extent) / 2): the picture may be larger than the square.
    canvas.blend(*picture, x + classic::half_down(side - std::int64_t{picture->width}),
                 y + classic::half_down(side - std::int64_t{picture->height}));
}

void blend_bitmap(ClassicCanvas& canvas, const ClassicSkin& skin, std::string_view name, std::int64_t x, std::int64_t y) {
    if (const RgbaImage* picture = skin.bitmap(name)) canvas.blend(*picture, x, y);
}

void draw_scroll_column(ClassicCanvas& canvas, const ClassicSkin& skin, const classic::ScrollColours& colours,
                        const ScrollColumn& column) {
    // The gap between the up arrow's square and the down arrow's top. With up_top 10 and down_top
    // 110 it is 80; at 0 or less no track is drawn.
    const std::int64_t track = column.down_top - (column.up_top + 20);
    if (column.track && track > 0) {
        if (const RgbaImage* picture = skin.bitmap(colours.track)) {
            // Starting at 7, the 13-pixel track ends flush with the right edge of the 20-pixel
            // column.
            canvas.blend(classic::crop(*picture, 0, 0, 13, static_cast<std::uint32_t>(std::min<std::int64_t>(track, UINT32_MAX))),
                         column.x + 7, column.up_top + 20);
        }
    }
    blend_centred(canvas, skin, classic::bitmap::kArrowUp, column.x, column.up_top, 20);
    blend_centred(canvas, skin, classic::bitmap::kArrowDown, column.x, column.down_top, 20);
    if (const RgbaImage* strip = skin.bitmap(colours.thumb)) {
        // The length is narrowed with saturation, and one below 1 yields an empty thumb picture.
        canvas.blend(scroll_thumb_image(*strip, classic::sat32(column.thumb_length)), column.x, column.thumb_top);
    }
}

}  // namespace qz::controls
