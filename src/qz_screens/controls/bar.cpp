// Bars: a strip of parts, one of them current, drawn from the strip graphics of the skin.
#include <algorithm>

#include "qz_screens/controls/controls.hpp"

namespace qz::controls {
namespace {

using Kind = rch::ControlKind;

// Columns a .. b - 1 of a bar graphic at full height, at the bar's corner plus a.
void strip(ClassicCanvas& canvas, const RgbaImage* graphic, std::int64_t x0, std::int64_t y0, std::int64_t a,
           std::int64_t b) {
    if (!graphic) return;
    // Clamping to the graphic lets callers pass columns beyond its ends: a = -1, b = 41 on a 200
    // px graphic draws columns 0 to 40, still starting at x0.
    const std::int64_t u = std::max<std::int64_t>(a, 0);
    const std::int64_t end = std::min<std::int64_t>(graphic->width, b);
    if (u >= end) return;
    canvas.blend(classic::crop(*graphic, static_cast<std::uint32_t>(u), 0, static_cast<std::uint32_t>(end - u),
                               graphic->height),
                 x0 + u, y0);
}

}  // namespace

// Paints in layers: the whole bar, the disabled parts, the current part, then the hovered one.
// Each later strip goes over the earlier ones, so the order decides what shows where they overlap.
void draw_bar(const widget::Bar& bar, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto* kind = ctx.control.kind.get<Kind::Bar>();
    if (!kind) return;
    const ClassicSkin& skin = ctx.skin;
    const std::int64_t x0 = whole(ctx.control.rect.left), y0 = whole(ctx.control.rect.top);
    const std::size_t parts = kind->parts.size();
    // A part is two corners in either order, hence the min here and the max in right.
    auto left = [&](std::size_t i) -> std::int64_t {
        const auto& [a, b] = kind->parts[i];
        return whole(std::min(a[0], b[0]));
    };
    auto right = [&](std::size_t i) -> std::int64_t {
        const auto& [a, b] = kind->parts[i];
        return whole(std::max(a[0], b[0]));
    };
    // The flags may be fewer than the parts; a part without one counts as enabled.
    auto disabled = [&](std::size_t i) { return i < bar.disabled.size() && bar.disabled[i]; };

    if (const RgbaImage* whole_bar = skin.picture(1130)) canvas.blend(*whole_bar, x0, y0);
    for (std::size_t i = 0; i < parts;) {
        if (!disabled(i)) {
            ++i;
            continue;
        }
        // Neighbouring disabled parts are drawn as one strip, including any columns between them.
        // With parts 1 and 2 of 4 disabled, j ends at 3 and the strip runs from left(1) to
        // right(2).
        std::size_t j = i;
        while (j < parts && disabled(j)) ++j;
        strip(canvas, skin.picture(1133), x0, y0, left(i), right(j - 1));
        i = j;
    }
    if (bar.current < parts) strip(canvas, skin.picture(1131), x0, y0, left(bar.current), right(bar.current));
    if (ctx.view.hovered) {
        const auto* item = std::get_if<ev::Item>(&*ctx.view.hovered);
        if (item && item->control == ctx.index && item->item != bar.current && item->item < parts) {
            const std::size_t h = item->item;
            // Even and odd parts use different graphics, and the strip is one column wider on each
            // side than the part.
            strip(canvas, skin.picture(h % 2 == 0 ? 1132 : 2510), x0, y0, left(h) - 1, right(h) + 1);
        }
    }
}

}  // namespace qz::controls
