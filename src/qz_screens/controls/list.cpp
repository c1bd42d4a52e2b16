// The list control: rows at tab stops, a selection band, marked rows, row colours, pictures and
// percentage bars, and a scroll column with two arrows and a thumb.
#include <algorithm>
#include <cmath>

#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/controls/scrolling.hpp"

namespace qz::controls {
namespace {

// The control's rectangle in whole units together with the style bits, worked out once so that
// drawing and the thumb calculation use the same numbers.
struct ListGeometry {
    std::int32_t left, top, right, bottom;
    std::int64_t h;        // row height
    std::int64_t visible;  // rows shown
    std::uint8_t style;
    std::uint8_t mode;  // scroll mode, style bits 2-3
};

// A control of another kind is read as style 0, hence scroll mode 0. The mode is cut from the
// style byte: 0x08 gives 2 and 0x04 gives 1. The row count is capped before the cast so that a
// huge one cannot turn negative.
ListGeometry geometry_of(const rch::DialogControl& control) {
    const auto* kind = control.kind.get<rch::ControlKind::List>();
    const std::uint8_t style = kind ? kind->style : 0;
    const auto& r = control.rect;
    return {whole(r.left),
            whole(r.top),
            whole(r.right),
            whole(r.bottom),
            static_cast<std::int64_t>(view::row_height(control)),
            static_cast<std::int64_t>(std::min<std::size_t>(view::visible_rows(control), std::size_t{1} << 31)),
            style,
            static_cast<std::uint8_t>((style >> 2) & 3)};
}


// Every pixel of [x0, x1) × [y0, y1) of the area becomes the mean of itself and the colour.
void highlight(ClipArea& area, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t colour) {
    // Adding dx and dy turns list coordinates into positions in the area's own pixels. The
    // clamping must follow, because the loops below index the pixels without a further check; a
    // rectangle wholly outside collapses to nothing.
    x0 = std::clamp<std::int64_t>(x0 + area.dx, 0, area.pixels.width);
    x1 = std::clamp<std::int64_t>(x1 + area.dx, 0, area.pixels.width);
    y0 = std::clamp<std::int64_t>(y0 + area.dy, 0, area.pixels.height);
    y1 = std::clamp<std::int64_t>(y1 + area.dy, 0, area.pixels.height);
    for (std::int64_t y = y0; y < y1; ++y) {
        auto* p = area.pixels.pixels.data() + static_cast<std::size_t>(y) * area.pixels.width;
        for (std::int64_t x = x0; x < x1; ++x) {
            const std::uint32_t v = p[x];
            // Each channel is averaged by itself and rounded down, so 255 mixed with 0 gives 127.
            // The result is made opaque whatever alpha the pixel had.
            const std::uint32_t r = ((v & 0xFF) + (colour & 0xFF)) / 2;
            const std::uint32_t g = (((v >> 8) & 0xFF) + ((colour >> 8) & 0xFF)) / 2;
            const std::uint32_t b = (((v >> 16) & 0xFF) + ((colour >> 16) & 0xFF)) / 2;
            p[x] = r | g << 8 | b << 16 | 0xFF000000u;
        }
    }
}

// `row` counts from the top of the shown rows, not from the first item, because list_targets
// numbers its targets that way. With cell targets, hovering one cell counts for its whole row.
bool row_hovered(const widget::List& list, const View& view, std::size_t index, std::size_t row) {
    if (!view.hovered) return false;
    if (const auto* r = std::get_if<ev::Row>(&*view.hovered)) return r->control == index && r->row == row;
    if (const auto* c = std::get_if<ev::RowCell>(&*view.hovered)) {
        return list.cell_targets && c->control == index && c->row == row && c->column < list.tab_stops.size();
    }
    return false;
}

void draw_list_scroll_column(const widget::List& list, ClassicCanvas& canvas, const DrawContext& ctx, const ListGeometry& g) {
    // The thumb comes from list_thumb_rect, so the drawn thumb agrees with the rectangle that
    // function gives to other callers. Bit 0x08 is the upper bit of the scroll mode, so modes 2
    // and 3 ask for the track.
    const PixelRect thumb = list_thumb_rect(list, ctx.control);
    draw_scroll_column(canvas, ctx.skin, scroll_colours(g.style),
                       {.x = std::int64_t{g.right} - 20,
                        .up_top = g.top,
                        .down_top = std::int64_t{g.bottom} - 20,
                        .track = (g.style & 0x08) != 0,
                        .thumb_top = thumb[1],
                        .thumb_length = std::int64_t{thumb[3]} - thumb[1]});
}

}  // namespace

// Works out where the thumb stands between the two arrows, each 20 units high. For a list from 0
// to 200 the track is 160; with 50 items, 10 shown and first row 20, the thumb is 10 × 160 / 50 =
// 32 long and starts at 20 + 128 × 20 / 40 = 84.
PixelRect list_thumb_rect(const widget::List& list, const rch::DialogControl& control) {
    const ListGeometry g = geometry_of(control);
    const std::int64_t track = (std::int64_t{g.bottom} - 20) - (std::int64_t{g.top} + 20);
    const std::int64_t n = static_cast<std::int64_t>(std::min<std::size_t>(list.items.size(), std::size_t{1} << 40));
    const std::int64_t v = g.visible;
    std::int64_t length = track;
    // When all items fit, the thumb fills the track. Otherwise it shrinks with the share of items
    // shown, but not below 8: 10 of 1000 items on a track of 160 would give 1 and gets 8.
    if (v < n) {
        length = v * track / n;
        if (length < 9) length = 8;
    }
    const std::int64_t first = static_cast<std::int64_t>(std::min<std::size_t>(list.first_row, std::size_t{1} << 31));
    // The offset is a share of the free track, so first row n - v brings the thumb to the lower
    // end. The test also keeps the divisor from being zero when everything fits.
    const std::int64_t offset = n - v >= 1 ? (track - length) * first / (n - v) : 0;
    const std::int64_t y = std::int64_t{g.top} + 20 + offset;
    return {sat32(std::int64_t{g.right} - 20), sat32(y), g.right, sat32(y + length)};
}

void draw_list(const widget::List& list, ClassicCanvas& canvas, const DrawContext& ctx) {
    const ListGeometry g = geometry_of(ctx.control);
    const std::size_t count = list.items.size();
    const bool fits = count <= static_cast<std::size_t>(g.visible);
    // Mode 0 keeps the column even when all items fit; the other modes drop it then. It is drawn
    // ahead of the font check, so a skin without a font still shows it.
    if (!(fits && g.mode != 0)) draw_list_scroll_column(list, canvas, ctx, g);

    const BitmapFont* font = ctx.skin.first_font();
    if (!font) return;

    // Text and band normally stop 20 units short of the right edge, where the scroll column
    // stands. Mode 1 or style bit 0x80 lets them run to the edge.
    const std::int64_t edge = (g.mode == 1 || (g.style & 0x80)) ? g.right : std::int64_t{g.right} - 20;
    const std::int64_t text_width = edge - g.left;
    const std::int32_t limit = sat32(text_width);
    const std::int64_t line = font->line_height;
    // In rows of 36 units or more the fields and the band move down by 12; bars, pictures and
    // full-width rows do not.
    const std::int64_t d = g.h >= 36 ? 12 : 0;
    const std::uint32_t band = list.highlight_colour ? colour_of(*list.highlight_colour) : scroll_colours(g.style).highlight;

    // The rows are painted into this area and reach the canvas with put_back after the loop. Leave
    // the loop by break, not return, or the painted rows are lost.
    ClipArea area(canvas, g.left, g.top, g.right, g.bottom);
    if (area.empty()) return;
    // A list y lands on pixel y + dy, so the height less dy is the first list y below the area:
    // height 100 with dy -20 gives 120.
    const std::int64_t area_bottom = std::int64_t{area.pixels.height} - area.dy;  // list coordinates
    for (std::int64_t r = 0; r < g.visible; ++r) {
        const std::size_t p = list.first_row + static_cast<std::size_t>(r);
        // The first test catches a sum that wrapped past the largest index, the second the end of
        // the items.
        if (p < list.first_row || p >= count) break;
        const std::int64_t y = r * g.h;
        if (y >= area_bottom) break;  // the remaining rows lie below the visible part

        // The per-row vectors may be shorter than the items, so each is checked against its size
        // before it is read; a missing entry means the row has nothing special.
        const bool marked = list.selected == p || (p < list.marked.size() && list.marked[p]);
        std::uint32_t colour = p < list.row_colours.size() && list.row_colours[p] ? colour_of(*list.row_colours[p]) : rgba(0, 0, 0);

        // The order within a row matters: bar first, then the band blended over it, then the text,
        // and the pictures on top.
        if (p < list.bars.size() && list.bars[p]) {
            const auto& bar = *list.bars[p];
            const std::int64_t x0 = std::max<std::int64_t>(bar.x, 0);
            area.fill(x0, y + 1, std::int64_t{bar.x} + bar.width, y + 12, rgba(255, 255, 255));
            // The share is taken of the width plus one and rounded down: for a width of 100, 50
            // percent gives 5050 / 100 = 50.
            const std::int64_t filled = std::int64_t{bar.percent} * (std::int64_t{bar.width} + 1) / 100;
            area.fill(x0, y + 1, std::int64_t{bar.x} + filled, y + 12, bar.colour);
        }
        // A marked row gets the band and keeps its own text colour even under the pointer; the
        // hover colour is for unmarked rows.
        if (marked) {
            highlight(area, 0, std::max<std::int64_t>(y + d, 0), text_width, y + d + line, band);
        } else if (row_hovered(list, ctx.view, ctx.index, static_cast<std::size_t>(r))) {
            colour = kHoverColour;
        }

        const std::string& item = list.items[p];
        // A full-width row is drawn as one text, without splitting at tabs, and sits one unit
        // above the row's top.
        if (p < list.full_width_rows.size() && list.full_width_rows[p]) {
            font->draw_text_clipped(area.pixels.target(), area.dx, sat32(y - 1 + area.dy), item, colour, false,
                                    sat32(std::int64_t{limit} + area.dx));
        } else {
            fonts::draw_fields(*font, area.pixels, area.dx, sat32(y + d + area.dy), fonts::split(item, '\t'), list.tab_stops,
                               list.column_formats, colour, sat32(std::int64_t{limit} + area.dx), 4);
        }

        if (p < list.row_pictures.size()) {
            for (const auto& [x, id] : list.row_pictures[p]) {
                const RgbaImage* picture = ctx.skin.picture(id);
                if (!picture) continue;
                const bool keyed = std::find(list.keyed_pictures.begin(), list.keyed_pictures.end(), id) != list.keyed_pictures.end();
                blend_picture(area.pixels, *picture, std::int64_t{whole(x)} + area.dx, y + area.dy, keyed);
            }
        }
    }
    area.put_back(canvas);
}

void list_targets(const widget::List& list, std::size_t index, const rch::DialogControl& control,
                  const TargetGeometry& geometry, std::vector<InteractionTarget>& out) {
    // A list rectangle from a dialog file may be of any height; rows past the first 32768 lie far
    // outside any dialog and get no targets.
    const std::size_t v = std::min<std::size_t>(view::visible_rows(control), 32768);
    // Room for this list's targets (rows or cells, and the two arrows) at once, in steps that
    // still double: a dialog with several lists grows the vector a few times, not once a row.
    const std::size_t needed = out.size() + v * (list.cell_targets ? list.tab_stops.size() : 1) + 2;
    // Taking the larger of the two keeps the growth geometric: at capacity 100 a need of 110
    // reserves 200.
    if (needed > out.capacity()) out.reserve(std::max(needed, 2 * out.capacity()));
    const float left = control.rect.left;
    for (std::size_t i = 0; i < v; ++i) {
        const RectF row = view::list_row_rect(control, i);
        if (!list.cell_targets) {
            out.push_back({ev::Row{index, i}, geometry.map_rect(row)});
            continue;
        }
        for (std::size_t j = 0; j < list.tab_stops.size(); ++j) {
            // A cell reaches to the next tab stop and the last one to the row's right edge. With
            // left 10, stops 0 and 80 and a row ending at 200, the cells run from 10 to 90 and
            // from 90 to 200.
            const float x1 = j + 1 < list.tab_stops.size() ? left + list.tab_stops[j + 1] : row[2];
            out.push_back({ev::RowCell{index, i, j}, geometry.map_rect({left + list.tab_stops[j], row[1], x1, row[3]})});
        }
    }
    // The geometry's arrow squares are in its own space already.
    const auto [up, down] = geometry.arrow_squares(control);
    // In ScrollRows, 1 means up and 0 means down. Both arrows are added whatever the number of
    // items.
    out.push_back({ev::ScrollRows{index, 1}, up});
    out.push_back({ev::ScrollRows{index, 0}, down});
}

}  // namespace qz::controls
