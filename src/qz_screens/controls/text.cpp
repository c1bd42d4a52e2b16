// Text controls: wrapped lines, aligned within the control and cut at its edges.
#include <algorithm>

#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/controls/controls.hpp"

namespace qz::controls {

void draw_text(const widget::Text& text, ClassicCanvas& canvas, const DrawContext& ctx) {
    const BitmapFont* font = ctx.skin.fonts ? ctx.skin.fonts->by_index(ctx.control.font) : nullptr;
    if (!font) return;
    std::uint32_t colour;
    if (hovered_is(ctx.view, ev::ControlClick{ctx.index}) && !text.keep_colour) colour = kHoverColour;
    else colour = text.own_colour ? colour_of(text.colour) : colour_of(ctx.control.colour);

    const auto& r = ctx.control.rect;
    const float w = r.right - r.left;
    const std::int64_t left = whole(r.left), top = whole(r.top), right = whole(r.right);
    fonts::draw_wrapped(*font, canvas, text.text,
                        {.x = left,
                         .top = top,
                         .right = right,
                         .wrap_width = w > 0 ? static_cast<std::uint32_t>(std::min(w, 4.0e9f)) : 0,
                         .align = ctx.control.align,
                         .clip = {left, top, right, whole(r.bottom)}},
                        colour);
}

}  // namespace qz::controls
