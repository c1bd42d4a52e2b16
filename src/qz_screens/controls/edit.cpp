// Edit fields: the text cut at the field's right edge, and the caret while the field has the focus.
#include <algorithm>

#include "qz_screens/controls/controls.hpp"

namespace qz::controls {
namespace {

constexpr std::uint32_t kEditBlack = rgba(0, 0, 0);

}  // namespace

void draw_edit(const widget::Edit& edit, ClassicCanvas& canvas, const DrawContext& ctx) {
    const BitmapFont* font = ctx.skin.first_font();
    if (!font) return;
    const auto& r = ctx.control.rect;
    const std::int32_t x0 = whole(r.left), y0 = whole(r.top), x1 = whole(r.right);
    const std::uint32_t colour = edit.colour ? rgba((*edit.colour)[0], (*edit.colour)[1], (*edit.colour)[2]) : kEditBlack;
    font->draw_text_clipped(canvas.target(), x0, y0, edit.text, colour, false, x1 - 1);
    if (ctx.caret && ctx.view.focus == ctx.index) {
        const std::int64_t x = std::min<std::int64_t>(std::int64_t{x1} - 2, std::int64_t{x0} + font->text_width(edit.text, false));
        for (std::int64_t y = y0; y < std::int64_t{y0} + font->line_height; ++y) canvas.plot(x, y, kEditBlack);
    }
}

}  // namespace qz::controls
