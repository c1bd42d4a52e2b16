// Image controls: a graphic at a place of its own and a label centred beside it.
#include "qz_screens/controls/controls.hpp"

namespace qz::controls {

void draw_image(const widget::Image& image, ClassicCanvas& canvas, const DrawContext& ctx) {
    if (!image.content) return;
    const auto& content = *image.content;
    const std::int32_t x = whole(content.position.first), y = whole(content.position.second);
    if (const RgbaImage* picture = ctx.skin.picture(content.graphic)) canvas.blend(*picture, x, y);
    const BitmapFont* font = ctx.skin.first_font();
    if (!font) return;
    const auto lw = static_cast<std::int32_t>(font->text_width(content.label, false));
    const auto lh = static_cast<std::int32_t>(font->line_height);
    font->draw_text(canvas.target(), x - lw / 2 + 9, y + (20 - lh) / 2, content.label,
                    rgba(content.colour[0], content.colour[1], content.colour[2]), false);
}

}  // namespace qz::controls
