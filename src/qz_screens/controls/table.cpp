// The table control: a free drawing area that screens fill as a grid of text rows in columns
// (with a page scroller over numbered columns for cross tables), or as a horizontal bar chart
// with axes, with or without a vertical scroll bar.
#include <algorithm>
#include <string>

#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/controls/scrolling.hpp"

namespace qz::controls {
namespace {

constexpr std::uint32_t kTableBlack = rgba(0, 0, 0);
constexpr std::uint32_t kDiagonal = rgba(0, 0, 200);
constexpr std::size_t kGridRows = 25;   // rows drawn at most, and the scroll threshold
constexpr std::size_t kPageColumns = 10;
constexpr std::size_t kChartBars = 20;
constexpr std::size_t kYellow = 4;  // the colour index of the scroll bars

std::int64_t row_count(const widget::Table& t) {
    return static_cast<std::int64_t>(std::min<std::size_t>(t.rows.size(), std::size_t{1} << 40));
}

// Row height and first row top of a grid drawn in an area `area_height` high.
struct GridRows {
    std::int64_t h;
    std::int64_t y0;
};
GridRows grid_rows(const widget::Table& t, std::int64_t area_height) {
    const std::int64_t n = row_count(t);
    if (t.page) return {std::min<std::int64_t>(21, (area_height - 20) / std::max<std::int64_t>(n, 1)), 20};
    std::int64_t h = 14;
    if (n >= 2 && n <= 24) {
        const std::int64_t e = (area_height - 14 * n) / (n - 1);
        h = e < 4 ? 14 + e : 18;
    }
    std::int64_t y0 = 0;
    if (t.centre_limit > 0 && t.centre_limit >= n) {
        y0 = (area_height + (1 - std::min<std::int64_t>(n, kGridRows)) * h - 14) / 2;
    }
    return {h, y0};
}

// Draws in control coordinates into a clip area.
struct Pen {
    ClipArea& area;
    const BitmapFont& font;
    void text(std::int64_t x, std::int64_t y, std::string_view s, std::uint32_t colour) const { area.text(font, x, y, s, colour); }
    void bitmap(const ClassicSkin& skin, std::string_view name, std::int64_t x, std::int64_t y) const {
        blend_bitmap(area.pixels, skin, name, x + area.dx, y + area.dy);
    }
};

void draw_vertical_bar(const widget::Table& t, const Pen& pen, const rch::DialogControl& control, const ClassicSkin& skin) {
    const auto [up_f, down_f] = table::scroll_parts(t, control);
    const std::int64_t left = whole(control.rect.left), top = whole(control.rect.top);
    // The squares relative to the table's top-left corner.
    const std::int64_t ux = whole(up_f[0]) - left, uy0 = whole(up_f[1]) - top, uy1 = whole(up_f[3]) - top;
    const std::int64_t dy0 = whole(down_f[1]) - top;
    const std::int64_t track = dy0 - uy1;

    const std::int64_t first = static_cast<std::int64_t>(std::min<std::size_t>(t.first_row, std::size_t{1} << 31));
    std::int64_t length = 0, offset = 0;
    if (const auto* scrolled = std::get_if<widget::ScrolledBarChart>(&t.layout)) {
        const std::int64_t maximum = static_cast<std::int64_t>(std::min<std::uint64_t>(scrolled->scroll_maximum, 1ull << 40));
        length = 20;
        // At the maximum the thumb reaches 4 px past the track, as the classic bar does.
        offset = maximum >= 1 ? (track - 16) * first / maximum : 0;
    } else {
        const std::int64_t n = row_count(t);
        length = n > 0 ? track * static_cast<std::int64_t>(kGridRows) / n : track;
        if (length < 9) length = 8;
        const std::int64_t range = n - static_cast<std::int64_t>(kGridRows);
        offset = range >= 1 ? (track - length) * first / range : 0;
    }
    // The table's bar is always yellow.
    ClipArea& area = pen.area;
    draw_scroll_column(area.pixels, skin, colours_at(kYellow),
                       {.x = ux + area.dx,
                        .up_top = uy0 + area.dy,
                        .down_top = dy0 + area.dy,
                        .track = true,
                        .thumb_top = uy1 + offset + area.dy,
                        .thumb_length = length});
}

void draw_grid(const widget::Table& t, const Pen& pen, const DrawContext& ctx) {
    ClipArea& area = pen.area;
    const std::int64_t width = std::int64_t{area.pixels.width} - area.dx;    // W in control coordinates
    const std::int64_t height = std::int64_t{area.pixels.height} - area.dy;  // Ht
    const std::int64_t n = row_count(t);
    if (n > static_cast<std::int64_t>(kGridRows)) draw_vertical_bar(t, pen, ctx.control, ctx.skin);

    const std::int64_t page = t.page ? static_cast<std::int64_t>(std::min<std::size_t>(*t.page, std::size_t{1} << 40)) : 0;
    if (t.page) {
        if (const RgbaImage* track = ctx.skin.bitmap(bitmap::kTrackYellowAcross)) pen.area.blend(classic::crop(*track, 0, 0, 98, track->height), 20, 7);
        pen.bitmap(ctx.skin, bitmap::kArrowLeft, 0, 0);
        pen.bitmap(ctx.skin, bitmap::kArrowRight, 118, 0);
        if (const RgbaImage* strip = ctx.skin.bitmap(bitmap::kThumbYellowAcross)) {
            std::int64_t length = 980 / std::max<std::int64_t>(n, 1);
            if (length < 9) length = 8;
            const std::int64_t x = n <= 10 ? 20 : 20 + (98 - length) * page / (n - 10);
            pen.area.blend(scroll_thumb_image_horizontal(*strip, sat32(length)), x, 0);
        }
        const std::int64_t numbers = std::min<std::int64_t>(kPageColumns, n - page);
        for (std::int64_t m = 0; m < numbers; ++m) {
            const std::int64_t record = page + m;
            const std::int64_t x = 147 + 31 * m + (record < 9 ? 3 : 0);
            pen.text(x, 2, std::to_string(record + 1), colour_of(t.rows[static_cast<std::size_t>(record)].text_colour));
        }
    }

    const GridRows g = grid_rows(t, height);
    const std::int64_t limit = n >= 26 ? std::int64_t{t.width} - 20 : t.width;
    for (std::size_t i = 0; i < kGridRows; ++i) {
        const std::size_t index = t.first_row + i;
        if (index < t.first_row || index >= t.rows.size()) break;
        const widget::TableRow& row = t.rows[index];
        const std::int64_t y = g.y0 + static_cast<std::int64_t>(i) * g.h;
        if (row.marker) {
            area.fill(0, std::max<std::int64_t>(y, 0), std::min<std::int64_t>(width, 20), std::min(height, y + 14),
                      colour_of(row.marker_colour));
        }
        const auto spans = table::column_spans(row.column_words ? *row.column_words : t.column_words, t.width);
        const std::uint32_t colour = colour_of(row.text_colour);
        if (spans.empty()) {
            pen.text(3, y, row.text, colour);
            continue;
        }
        const auto cells = fonts::split(row.text, '\t');
        for (std::size_t k = 0; k < cells.size() && k < spans.size(); ++k) {
            const table::ColumnSpan& span = spans[k];
            if (span.start >= limit) break;
            const std::int64_t pad = k == 0 && !t.page ? 2 : 0;
            const std::int64_t text_width = pen.font.text_width(cells[k], false);
            const std::int64_t free = std::min<std::int64_t>(limit, span.end) - 1 - text_width - (span.start + pad);
            std::int64_t x = span.start + 2 * pad;
            if (span.alignment == 0x4000) x = span.start + pad + free / 2;
            else if (span.alignment == 0x8000) x = span.start + pad + free;
            pen.text(x, y, cells[k], k >= 1 && t.page ? kTableBlack : colour);
            // The diagonal of a cross table: a club's own column.
            if (t.page && k >= 1 && page - 1 + static_cast<std::int64_t>(k) == static_cast<std::int64_t>(index)) {
                area.fill(std::max<std::int64_t>(span.start, 0), std::max<std::int64_t>(y, 0),
                          std::min<std::int64_t>(width, std::int64_t{span.start} + 30), std::min(height, y + g.h - 1), kDiagonal);
            }
        }
    }
}

void draw_chart(const widget::Table& t, const Pen& pen, const DrawContext& ctx) {
    ClipArea& area = pen.area;
    const std::int64_t width = std::int64_t{area.pixels.width} - area.dx;
    const std::int64_t height = std::int64_t{area.pixels.height} - area.dy;
    for (const auto& primitive : t.primitives) {
        std::visit(
            [&](const auto& p) {
                using T = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<T, widget::chart::FilledRect>) {
                    if (p.w < 1 || p.h < 1) return;
                    area.fill(std::max<std::int64_t>(p.x, 0), std::max<std::int64_t>(p.y, 0),
                              std::min<std::int64_t>(width, std::int64_t{p.x} + p.w),
                              std::min<std::int64_t>(height, std::int64_t{p.y} + p.h), colour_of(p.colour));
                } else if constexpr (std::is_same_v<T, widget::chart::LineWithEnd>) {
                    pen.area.line(p.x0, p.y0, p.x1, p.y1, colour_of(p.colour), 126, 128);
                    pen.area.plot(p.x1, p.y1, colour_of(p.colour));
                } else if constexpr (std::is_same_v<T, widget::chart::Line>) {
                    pen.area.line(p.x0, p.y0, p.x1, p.y1, colour_of(p.colour), 127, 127);
                } else if constexpr (std::is_same_v<T, widget::chart::Label>) {
                    pen.text(p.x, p.y, p.text, colour_of(p.colour));
                } else {
                    area.pixels.copy(p.picture, std::int64_t{p.x} + area.dx, std::int64_t{p.y} + area.dy);
                }
            },
            primitive);
    }

    const std::int64_t rows = row_count(t);
    const std::int64_t n = std::min<std::int64_t>(std::max<std::int64_t>(rows, 1), kChartBars);
    const std::int64_t bar = std::min<std::int64_t>(40, (height - t.top_margin - n - 15) / n);
    const std::int64_t axis = t.top_margin + (bar + 1) * std::min<std::int64_t>(rows, kChartBars);
    const std::int64_t Y = axis + 9;

    const std::size_t bars = std::min({kChartBars, t.bar_values.size(), t.rows.size()});
    for (std::size_t k = 0; k < bars; ++k) {
        const auto& [length, colour] = t.bar_values[k];
        const std::int64_t top = std::int64_t{t.top_margin} + 10 + static_cast<std::int64_t>(k) * (bar + 1);
        // The bar is laid over the background at 96/255 of its colour.
        const std::int64_t x0 = std::clamp<std::int64_t>(4 + area.dx, 0, area.pixels.width);
        const std::int64_t x1 = std::clamp<std::int64_t>(std::min(width, std::min<std::int64_t>(width - 16, length) + 4) + area.dx,
                                                         x0, area.pixels.width);
        const std::int64_t y0 = std::clamp<std::int64_t>(top + area.dy, 0, area.pixels.height);
        const std::int64_t y1 = std::clamp<std::int64_t>(std::min(height, top + bar) + area.dy, y0, area.pixels.height);
        const std::uint32_t cr = colour[0], cg = colour[1], cb = colour[2];
        for (std::int64_t y = y0; y < y1; ++y) {
            std::uint32_t* p = area.pixels.pixels.data() + static_cast<std::size_t>(y) * area.pixels.width;
            for (std::int64_t x = x0; x < x1; ++x) {
                const std::uint32_t v = p[x];
                const std::uint32_t r = (96 * cr + 159 * (v & 0xFF)) / 255;
                const std::uint32_t g = (96 * cg + 159 * ((v >> 8) & 0xFF)) / 255;
                const std::uint32_t b = (96 * cb + 159 * ((v >> 16) & 0xFF)) / 255;
                p[x] = r | g << 8 | b << 16 | (v & 0xFF000000u);
            }
        }
        pen.text(7, top + 1, t.rows[k].text, colour_of(t.rows[k].text_colour));
    }

    // The y axis's arrow tip.
    static constexpr std::int32_t kTip[][2] = {{3, 1}, {2, 2}, {2, 3}, {1, 4}, {1, 5}, {0, 6}, {3, 0},
                                               {4, 2}, {4, 3}, {5, 4}, {5, 5}, {6, 6}, {6, 7}};
    for (const auto& [x, y] : kTip) pen.area.plot(x, y, kTableBlack);
    pen.area.line(3, 0, 3, Y, kTableBlack, 127, 127);
    pen.area.line(3, Y, width - 1, Y, kTableBlack, 127, 127);
    pen.area.line(width - 8, Y - 3, width - 1, Y, kTableBlack, 127, 127);
    pen.area.line(width - 1, Y, width - 9, Y + 4, kTableBlack, 127, 127);
    const double step = t.tick_count > 0 ? static_cast<double>(width - 16) / t.tick_count : 0.0;
    for (std::int64_t i = 0; i <= std::max(t.tick_count, 0); ++i) {
        const std::int64_t x = static_cast<std::int64_t>(static_cast<double>(i) * step + 0.5) + 3;
        pen.area.line(x, Y, x, Y + 7, kTableBlack, 127, 127);
    }
    // The caption's place lies just right of the area, as in the classic chart, which cuts it off.
    if (!t.axis_caption.empty()) pen.text(width + 2, axis + 2, t.axis_caption, kTableBlack);
    if (!t.title.empty()) pen.text(12, 0, t.title, kTableBlack);

    if (std::holds_alternative<widget::ScrolledBarChart>(t.layout)) draw_vertical_bar(t, pen, ctx.control, ctx.skin);
}

}  // namespace

namespace table {

std::vector<ColumnSpan> column_spans(const std::vector<std::uint32_t>& words, std::int32_t table_width) {
    std::vector<ColumnSpan> spans;
    spans.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint32_t word = words[i];
        ColumnSpan span;
        span.start = static_cast<std::int32_t>(word & 0x3FFF);
        span.alignment = word & 0xC000;
        const std::int32_t width = static_cast<std::int32_t>(word >> 16);
        if (width != 0) {
            span.end = span.start + width;
        } else if (i + 1 < words.size()) {
            span.end = static_cast<std::int32_t>(words[i + 1] & 0x3FFF) - (span.alignment == 0x8000 ? 2 : 0);
        } else {
            span.end = table_width;
        }
        spans.push_back(span);
    }
    return spans;
}

std::pair<RectF, RectF> scroll_parts(const widget::Table& t, const rch::DialogControl& control) {
    const auto& r = control.rect;
    if (std::holds_alternative<widget::ScrolledBarChart>(t.layout)) {
        return {{r.right - 20, r.top, r.right, r.top + 20}, {r.right - 20, r.bottom - 20, r.right, r.bottom}};
    }
    std::int64_t o = 0;
    if (t.centre_limit >= 1 && t.centre_limit >= row_count(t)) {
        if (std::holds_alternative<widget::BarChart>(t.layout)) o = std::int64_t{t.top_margin} + 10;
        else if (t.page) o = 20;
        else o = grid_rows(t, whole(r.bottom - r.top)).y0;
    }
    const float of = static_cast<float>(o);
    return {{r.right - 41, r.top + of, r.right - 21, r.top + of + 20},
            {r.right - 41, r.bottom + of - 36, r.right - 21, r.bottom + of - 16}};
}

}  // namespace table

void draw_table(const widget::Table& t, ClassicCanvas& canvas, const DrawContext& ctx) {
    const BitmapFont* font = ctx.skin.first_font();
    if (!font) return;
    const auto& r = ctx.control.rect;
    ClipArea area(canvas, whole(r.left), whole(r.top), whole(r.right), whole(r.bottom));
    if (area.empty()) return;
    const Pen pen{area, *font};
    if (std::holds_alternative<widget::GridLayout>(t.layout)) draw_grid(t, pen, ctx);
    else draw_chart(t, pen, ctx);
    area.put_back(canvas);
}

void table_targets(const widget::Table& t, std::size_t index, const rch::DialogControl& control,
                   const TargetGeometry& geometry, std::vector<InteractionTarget>& out) {
    out.push_back({ev::ControlClick{index}, geometry.control_rect(control)});
    if (t.rows.size() > kGridRows || std::holds_alternative<widget::ScrolledBarChart>(t.layout)) {
        const auto [up, down] = table::scroll_parts(t, control);
        out.push_back({ev::ScrollRows{index, 1}, geometry.map_rect(up)});
        out.push_back({ev::ScrollRows{index, 0}, geometry.map_rect(down)});
    }
    if (t.page) {
        const auto& r = control.rect;
        out.push_back({ev::ScrollPage{index, 0}, geometry.map_rect({r.left, r.top, r.left + 20, r.top + 20})});
        out.push_back({ev::ScrollPage{index, 1}, geometry.map_rect({r.left + 118, r.top, r.left + 138, r.top + 20})});
    }
}

}  // namespace qz::controls
