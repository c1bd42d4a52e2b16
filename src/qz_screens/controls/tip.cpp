// The tip card: a name, two short texts and a row of small graphics, or a plain wrapped name; and
// optionally a marked region of the dialog framed by eight handles.
#include <algorithm>
#include <array>
#include <cmath>

#include "qz_screens/controls/controls.hpp"

namespace qz::controls {
namespace {

constexpr std::uint16_t kCardFrame = 1253;
constexpr std::uint16_t kPlainFrame = 1255;
constexpr std::uint16_t kMarkSource = 2691;
constexpr std::uint32_t kWhite = rgba(255, 255, 255);
constexpr std::uint32_t kTipBlack = rgba(0, 0, 0);
constexpr std::uint32_t kHandle = rgba(0, 0, 255);


// The title's colour grades the item: 10 and above white, 8–9 green, 6–7 blue, below red.
std::uint32_t rating_colour(std::int32_t rating) {
    if (rating >= 10) return kWhite;
    if (rating >= 8) return rgba(0, 255, 0);
    if (rating >= 6) return rgba(0, 0, 255);
    return rgba(255, 0, 0);
}

// The mark's integer corner and size.
struct Mark {
    std::int64_t x, y, w, h;
};
Mark mark_of(const RectF& m) {
    return {whole(m[0]), whole(m[1]), whole(double{m[2]} - m[0]), whole(double{m[3]} - m[1])};
}

// Three positions along a side for squares of the given size: start, middle, end.
std::array<std::int64_t, 3> stops(std::int64_t start, std::int64_t length, std::int64_t size) {
    return {start, start + length / 2 - size / 2, start + length - size};
}

// The card: at `placement` with the template's size, or the template's rectangle.
RectF card_rect(const TipContent& content, const rch::DialogControl& control) {
    const auto& r = control.rect;
    if (!content.placement) return {r.left, r.top, r.right, r.bottom};
    const auto [x, y] = *content.placement;
    return {x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
}

void draw_marked_region(const RectF& m, ClassicCanvas& canvas, const DrawContext& ctx) {
    const RgbaImage* source = ctx.skin.picture(kMarkSource);
    if (!source) return;
    const Mark mark = mark_of(m);
    // The source picture lies 24 rows above the dialog.
    const auto left = static_cast<std::uint32_t>(std::clamp<std::int64_t>(mark.x, 0, source->width));
    const auto top = static_cast<std::uint32_t>(std::clamp<std::int64_t>(mark.y - 24, 0, source->height));
    const auto w = static_cast<std::uint32_t>(std::clamp<std::int64_t>(mark.w, 0, UINT32_MAX));
    const auto h = static_cast<std::uint32_t>(std::clamp<std::int64_t>(mark.h, 0, UINT32_MAX));
    canvas.blend(classic::crop(*source, left, top, w, h), mark.x, mark.y);
}

void draw_handles(const RectF& m, ClassicCanvas& canvas) {
    const Mark mark = mark_of(m);
    const auto xs = stops(mark.x, mark.w, 5), ys = stops(mark.y, mark.h, 5);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 3; ++col) {
            if (row == 1 && col == 1) continue;
            canvas.fill_rect(sat32(xs[col]), sat32(ys[row]), 5, 5, kHandle);
        }
    }
}

}  // namespace

void draw_tip(const TipContent& content, ClassicCanvas& canvas, const DrawContext& ctx) {
    if (content.mark) draw_marked_region(*content.mark, canvas, ctx);
    if (const BitmapFont* font = ctx.skin.first_font()) {
        const RectF card = card_rect(content, ctx.control);
        const std::int64_t x = whole(card[0]), y = whole(card[1]);
        const std::int64_t w = whole(double{card[2]} - card[0]);
        const std::int32_t limit = sat32(x + w - 1);
        if (const RgbaImage* frame = ctx.skin.picture(content.card ? kCardFrame : kPlainFrame)) canvas.blend(*frame, x, y);
        if (content.card) {
            const std::int64_t title_x = (w - 2) / 2 + x + 1 - std::int64_t{font->text_width(content.title, false)} / 2;
            font->draw_text_clipped(canvas.target(), sat32(title_x), sat32(y), content.title,
                                    rating_colour(content.rating), false, limit);
            font->draw_text(canvas.target(), sat32(x + 59), sat32(y + 12), content.text, kWhite, false);
            const std::int64_t sub_x = x + 98 - std::int64_t{font->text_width(content.sub_text, false)};
            font->draw_text(canvas.target(), sat32(sub_x), sat32(y + 12), content.sub_text, kWhite, false);
            std::vector<std::uint16_t> icons = content.icons;
            if (content.extra_icon) icons.push_back(*content.extra_icon);
            for (std::size_t k = 0; k < icons.size(); ++k) {
                // A missing graphic keeps its place in the row.
                if (const RgbaImage* icon = ctx.skin.picture(icons[k])) {
                    canvas.blend(*icon, x + 2 + 14 * static_cast<std::int64_t>(k), y + 11);
                }
            }
        } else {
            const auto width = static_cast<std::uint32_t>(std::clamp<std::int64_t>(w - 2, 0, UINT32_MAX));
            const auto lines = font->wrap_lines(content.title, width, false);
            const auto lh = static_cast<std::int64_t>(font->line_height);
            const std::int64_t first = y + (26 - static_cast<std::int64_t>(lines.size()) * lh) / 2;
            const std::int64_t centre = x + 1 + (w - 2) / 2;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const std::int64_t lx = centre - std::int64_t{font->text_width(lines[k], false)} / 2;
                font->draw_text_clipped(canvas.target(), sat32(lx), sat32(first + static_cast<std::int64_t>(k) * lh),
                                        lines[k], kTipBlack, false, limit);
            }
        }
    }
    if (content.mark) draw_handles(*content.mark, canvas);
}

void tip_targets(const TipContent& content, std::size_t index, const rch::DialogControl& control,
                 const TargetGeometry& geometry, std::vector<InteractionTarget>& out) {
    if (!content.mark) {
        out.push_back({ev::ControlClick{index}, geometry.map_rect(card_rect(content, control))});
        return;
    }
    // Handles numbered row by row from the top left, the centre left out.
    const Mark mark = mark_of(*content.mark);
    const auto xs = stops(mark.x, mark.w, 11), ys = stops(mark.y, mark.h, 11);
    std::size_t handle = 0;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 3; ++col) {
            if (row == 1 && col == 1) continue;
            const auto l = static_cast<float>(xs[col]), t = static_cast<float>(ys[row]);
            out.push_back({ev::Row{index, handle++}, geometry.map_rect({l, t, l + 11, t + 11})});
        }
    }
}

}  // namespace qz::controls
