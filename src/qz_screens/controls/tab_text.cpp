// Tab texts: fields at the control's tab stops.
#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/controls/controls.hpp"

namespace qz::controls {

void draw_tab_text(const widget::TabText& text, ClassicCanvas& canvas, const DrawContext& ctx) {
    const BitmapFont* font = ctx.skin.fonts ? ctx.skin.fonts->by_index(ctx.control.font) : nullptr;
    if (!font) return;
    const auto& r = ctx.control.rect;
    fonts::draw_fields(*font, canvas, whole(r.left), whole(r.top) + 2, fonts::split(text.text, std::string_view("\\t")),
                       text.tab_stops, text.column_formats, rgba(0, 0, 0), whole(r.right), 0);
}

}  // namespace qz::controls
