// The combo box: the closed box with its selected item, and the drop-down list that opens below
// the box, or above it when it would leave the 640×480 dialog.
#include <algorithm>

#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/controls/scrolling.hpp"

namespace qz::controls {
namespace {

constexpr std::uint32_t kListBackground = rgba(220, 216, 225);
constexpr std::uint32_t kScrollBackground = rgba(225, 216, 220);
constexpr std::uint32_t kBand = rgba(176, 176, 176);
constexpr std::uint32_t kComboBlack = rgba(0, 0, 0);
// Height of one row. draw_combo_open and combo_drop_targets both step by it, so the rows and their
// click areas stay in line.
constexpr std::int64_t kRow = 16;

// Worked out afresh by drop_geometry for each call, in dialog pixels, and used for drawing and
// click targets alike.
struct DropGeometry {
    std::int64_t left, top, right, bottom;
    bool upward;
    std::int64_t y0, y1;  // the list area
    std::int64_t ty;      // top of the rows
    std::int64_t shown;   // rows shown
    bool scrolled;        // the items do not fit: a scroll column
};

// Places the list from the control's rectangle and drop height. With top 100, height 20 and drop
// 100 it opens downward: y0 = 120, y1 = 220 and the rows start at 121. With top 400 the lower end
// would be 520, past 480, so it opens upward with y0 = 300 and y1 = 400. A control without a Combo
// kind gets a drop height of 0.
DropGeometry drop_geometry(const widget::Combo& combo, const rch::DialogControl& control) {
    const auto& r = control.rect;
    const auto* kind = control.kind.get<rch::ControlKind::Combo>();
    const std::int64_t drop = kind ? kind->drop_height : 0;
    DropGeometry g{};
    g.left = whole(r.left);
    g.top = whole(r.top);
    g.right = whole(r.right);
    g.bottom = whole(r.bottom);
    const std::int64_t height = whole(r.bottom - r.top);
    g.upward = g.top + height + drop > 480;
    if (g.upward) {
        g.y0 = g.top - drop;
        g.y1 = g.bottom - 20;
        g.ty = g.y0;
    } else {
        g.y0 = g.top + 20;
        g.y1 = g.top + height + drop;
        g.ty = g.y0 + 1;
    }
    g.shown = static_cast<std::int64_t>(view::combo_rows(control));
    g.scrolled = static_cast<std::size_t>(g.shown) < combo.items.size();
    return g;
}

// The marks may be fewer than the items; an item without an entry is unmarked. item_colour treats
// its own list the same way.
bool item_marked(const widget::Combo& combo, std::size_t item) {
    return item < combo.item_marks.size() && combo.item_marks[item];
}

// A marked item carries a tick at the right end of its row; its text stops short of it.
constexpr std::int64_t kMarkFromRight = 8;
constexpr std::int64_t kMarkRoom = 14;

std::uint32_t item_colour(const widget::Combo& combo, std::size_t item) {
    if (item < combo.item_colours.size() && combo.item_colours[item]) return colour_of(*combo.item_colours[item]);
    return kComboBlack;
}

// Source-over of a whole canvas onto another at (x, y).
void blend_canvas(ClassicCanvas& canvas, const ClassicCanvas& picture, std::int64_t x, std::int64_t y) {
    // Clips to the target, and the source index makes up for the shift: at x = -3 the first column
    // drawn is 0 and reads source column 3.
    const std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(x + picture.width, canvas.width);
    const std::int64_t y1 = std::min<std::int64_t>(y + picture.height, canvas.height);
    for (std::int64_t row = y0; row < y1; ++row) {
        const std::uint32_t* src = picture.pixels.data() + static_cast<std::size_t>(row - y) * picture.width;
        std::uint32_t* dst = canvas.pixels.data() + static_cast<std::size_t>(row) * canvas.width;
        for (std::int64_t col = x0; col < x1; ++col) {
            const std::uint32_t s = src[col - x];
            const std::uint32_t a = s >> 24;
            // Opaque pixels are copied and clear ones skipped, so only partly transparent ones
            // need the real blend.
            if (a == 255) dst[col] = s;
            else if (a != 0) dst[col] = classic::blend_pixel(dst[col], s);
        }
    }
}

}  // namespace

// Draws what belongs on the box itself: the pressed arrow while the list is open, and the selected
// item. The list is left to draw_combo_open.
void draw_combo_closed(const widget::Combo& combo, ClassicCanvas& canvas, const DrawContext& ctx) {
    const DropGeometry g = drop_geometry(combo, ctx.control);
    if (combo.open) {
        blend_bitmap(canvas, ctx.skin, bitmap::kArrowDownPressed, g.right - 21, g.upward ? g.bottom - 22 : g.top);
    }
    // A selection past the end of the items draws no text instead of reading outside the list.
    if (combo.no_items || !combo.selected || *combo.selected >= combo.items.size()) return;
    const std::int64_t height = whole(ctx.control.rect.bottom - ctx.control.rect.top);
    const bool marked = item_marked(combo, *combo.selected);
    // With right = 200 the text may run to 176. A marked item has its tick placed at 168 and its
    // text stopped at 162.
    std::int64_t limit = g.right - 24;
    if (marked) {
        limit -= kMarkRoom;
        canvas.draw_tick(static_cast<float>(g.right - 24 - kMarkFromRight), static_cast<float>(g.top + height / 2));
    }
    const BitmapFont* font = ctx.skin.first_font();
    if (!font) return;
    const std::int64_t y = g.top + (height - std::int64_t{font->line_height}) / 2;
    fonts::draw_combo_text(*font, canvas, ctx.control, sat32(g.left + 2), sat32(y), 0, combo.items[*combo.selected],
                           sat32(limit), item_colour(combo, *combo.selected));
}

// draw_control calls only draw_combo_closed, so this has to be called separately. Background and
// borders come first, then the rows, then the scroll column with its arrows and thumb.
void draw_combo_open(const widget::Combo& combo, ClassicCanvas& canvas, const DrawContext& ctx) {
    if (!combo.open) return;
    const DropGeometry g = drop_geometry(combo, ctx.control);
    const std::int64_t width = g.right - g.left;
    const std::int64_t height = g.y1 - g.y0;
    // For a list from 120 to 220 the background covers rows 120 to 217 and the bottom border lies
    // on 219. Row 218 between them keeps what the canvas held, because the last row of the rows
    // picture is clear.
    canvas.fill_rect(sat32(g.left), sat32(g.y0), sat32(width), sat32(height - 2), kListBackground);
    canvas.fill_rect(sat32(g.left), sat32(g.y0), 1, sat32(height), kComboBlack);
    canvas.fill_rect(sat32(g.right - 1), sat32(g.y0), 1, sat32(height - 1), kComboBlack);
    canvas.fill_rect(sat32(g.left), sat32(g.y1 - 1), sat32(width - 1), 1, kComboBlack);

    // The rows are drawn into a picture of their own, so that nothing reaches past the list; its
    // last pixel row stays clear.
    const std::int64_t rows_width = std::clamp<std::int64_t>((g.scrolled ? g.right - 22 : g.right - 2) - g.left, 1, 4096);
    // The height ends just above the bottom border, and the upper clamp bounds the memory the
    // picture takes.
    const std::int64_t rows_height = std::clamp<std::int64_t>(g.y1 - 1 - g.ty, 0, 4096);
    ClassicCanvas rows = ClassicCanvas::filled(static_cast<std::uint32_t>(rows_width), static_cast<std::uint32_t>(rows_height),
                                               kListBackground);
    if (rows_height > 0) {
        // Words of 0 have alpha 0, which blend_canvas skips.
        std::fill_n(rows.pixels.end() - rows_width, rows_width, 0u);
    }
    const BitmapFont* font = ctx.skin.first_font();
    // Starts at the first visible item and stops at the row count or the picture's end, whichever
    // comes first; a first_row past the items draws none.
    for (std::size_t item = combo.first_row; item < combo.items.size(); ++item) {
        const std::int64_t k = static_cast<std::int64_t>(item - combo.first_row);
        if (k >= g.shown) break;
        const std::int64_t y = kRow * k;
        if (y >= rows_height) break;
        if (combo.selected == item) rows.fill_rect(0, sat32(y), sat32(rows_width), sat32(kRow), kBand);
        const bool marked = item_marked(combo, item);
        if (marked) rows.draw_tick(static_cast<float>(rows_width - kMarkFromRight), static_cast<float>(y + kRow / 2));
        if (font) {
            // Positions here are relative to the rows picture, which is placed on the canvas
            // afterwards.
            fonts::draw_combo_text(*font, rows, ctx.control, 0, sat32(y), 1, combo.items[item],
                                   sat32(marked ? rows_width - kMarkRoom : rows_width), item_colour(combo, item));
        }
    }
    blend_canvas(canvas, rows, g.left + 1, g.ty);

    if (g.scrolled) {
        canvas.fill_rect(sat32(g.right - 21), sat32(g.ty), 20, sat32(height - 23), kScrollBackground);
        blend_bitmap(canvas, ctx.skin, bitmap::kArrowUp, g.right - 21, g.ty);
        blend_bitmap(canvas, ctx.skin, bitmap::kArrowDown, g.right - 21, g.upward ? g.y1 - 22 : g.y1 - 21);
        // The arrows take 20 px at each end.
        const std::int64_t track = height - 40;
        const std::int64_t count = static_cast<std::int64_t>(std::min<std::size_t>(combo.items.size(), std::size_t{1} << 40));
        // A track too short for the shortest thumb (7 px) gets no thumb.
        const auto* kind = ctx.control.kind.get<rch::ControlKind::Combo>();
        const RgbaImage* strip = ctx.skin.bitmap(scroll_colours(kind ? kind->style : 0).thumb);
        if (strip && track >= 7) {
            // The thumb covers the share of items that is visible: 5 of 20 items on a 60 px track
            // give 15 px. The list is scrolled here, so count is above 0 and the division is
            // sound, and the test above keeps the clamp's lower bound from passing its upper one.
            const std::int64_t length = std::clamp<std::int64_t>(std::max<std::int64_t>(1, g.shown) * track / count, 7, track);
            const std::int64_t first = static_cast<std::int64_t>(std::min<std::size_t>(combo.first_row, std::size_t{1} << 31));
            // Continuing that example, first_row 15 gives (60 - 15) * 15 / 15 = 45, which puts the
            // thumb's end exactly at the track's end.
            const std::int64_t offset = (track - length) * first / std::max<std::int64_t>(count - g.shown, 1);
            canvas.blend(scroll_thumb_image(*strip, sat32(length)), g.right - 21, g.y0 + (g.upward ? 20 : 21) + offset);
        }
    }
    // An upward list reaches down to bottom - 20 and so covers the top 2 px of the arrow that
    // starts at bottom - 22; drawing it again last puts it back on top.
    if (g.upward) blend_bitmap(canvas, ctx.skin, bitmap::kArrowDownPressed, g.right - 21, g.bottom - 22);
}

void combo_drop_targets(const widget::Combo& combo, std::size_t index, const rch::DialogControl& control,
                        const TargetGeometry& geometry, std::vector<InteractionTarget>& out) {
    if (!combo.open) return;
    // This toggle spans far more than the dialog and overlaps the rows and arrows pushed after it,
    // so the order of the pushes is part of the result. control_targets adds no toggle while the
    // list is open.
    out.push_back({ev::ComboToggle{index}, geometry.map_rect({-10000, -10000, 10000, 10000})});
    const DropGeometry g = drop_geometry(combo, control);
    const auto& r = control.rect;
    const float x0 = r.left + 1;
    const float x1 = g.scrolled ? r.right - 21 : r.right - 1;
    if (combo.first_row < combo.items.size()) {
        // The enclosing test keeps the subtraction from wrapping. With 12 items, first_row 10 and
        // 5 rows shown, 2 targets result. Their row numbers are 0 and 1, counted from first_row,
        // not item numbers.
        const std::size_t k = std::max<std::size_t>(1, std::min(static_cast<std::size_t>(g.shown), combo.items.size() - combo.first_row));
        const std::int64_t ty = g.upward ? g.y0 : g.y0 + 1;
        for (std::size_t i = 0; i < k; ++i) {
            const std::int64_t top = ty + kRow * static_cast<std::int64_t>(i);
            // The last row is cut at the bottom border.
            const std::int64_t bottom = std::min(top + kRow, g.y1 - 1);
            out.push_back({ev::Row{index, i},
                           geometry.map_rect({x0, static_cast<float>(top), x1, static_cast<float>(bottom)})});
        }
    }
    if (g.scrolled) {
        const float y0 = static_cast<float>(g.y0), y1 = static_cast<float>(g.y1);
        // The value 1 belongs to the arrow at the top of the list and 0 to the one at the bottom.
        out.push_back({ev::ScrollRows{index, 1}, geometry.map_rect({r.right - 21, y0 + 1, r.right - 1, y0 + 21})});
        out.push_back({ev::ScrollRows{index, 0}, geometry.map_rect({r.right - 21, y1 - 21, r.right - 1, y1 - 1})});
    }
}

}  // namespace qz::controls
