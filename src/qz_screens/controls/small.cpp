// Edit fields, tab texts, image labels and pop-up lists.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "qz_screens/controls/controls.hpp"

namespace qz::controls {
namespace {

std::int32_t to_int(float v) {
    // NaN is the one value unequal to itself. It becomes 0 here because converting it to an
    // integer is undefined.
    if (!(v == v)) return 0;
    // The limits are the largest floats inside the 32-bit range; the next one up is 2^31, which no
    // longer fits. The fraction is cut off towards zero, so -0.5 gives 0.
    return static_cast<std::int32_t>(std::clamp(v, -2147483520.0f, 2147483520.0f));
}

constexpr std::uint32_t kBlack = rgba(0, 0, 0);

bool blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

// Draws the text cut off one pixel before the right edge, and the caret after it as a one-pixel
// column as tall as a text line.
void draw_edit(const widget::Edit& edit, ClassicCanvas& canvas, const DrawContext& ctx) {
    const BitmapFont* font = ctx.skin.first_font();
    if (!font) return;
    const auto& r = ctx.control.rect;
    const std::int32_t x0 = to_int(r.left), y0 = to_int(r.top), x1 = to_int(r.right);
    const std::uint32_t colour = edit.colour ? rgba((*edit.colour)[0], (*edit.colour)[1], (*edit.colour)[2]) : kBlack;
    font->draw_text_clipped(canvas.target(), x0, y0, edit.text, colour, false, x1 - 1);
    if (ctx.caret && ctx.view.focus == ctx.index) {
        // The caret stops two pixels before the right edge, so long text cannot push it out of the
        // field. With edges 10 and 60 and text 80 wide it stands at 58, not 90.
        const std::int64_t x = std::min<std::int64_t>(std::int64_t{x1} - 2, std::int64_t{x0} + font->text_width(edit.text, false));
        for (std::int64_t y = y0; y < std::int64_t{y0} + font->line_height; ++y) canvas.plot(x, y, kBlack);
    }
}

void draw_tab_text(const widget::TabText& text, ClassicCanvas& canvas, const DrawContext& ctx) {
    const BitmapFont* font = ctx.skin.fonts ? ctx.skin.fonts->by_index(ctx.control.font) : nullptr;
    if (!font) return;
    const auto& r = ctx.control.rect;
    // The separator is the two characters backslash and t as they stand in the text, not a tab
    // character.
    fonts::draw_fields(*font, canvas, to_int(r.left), to_int(r.top) + 2, fonts::split(text.text, std::string_view("\\t")),
                       text.tab_stops, text.column_formats, kBlack, to_int(r.right), 0);
}

void draw_image(const widget::Image& image, ClassicCanvas& canvas, const DrawContext& ctx) {
    if (!image.content) return;
    const auto& content = *image.content;
    const std::int32_t x = to_int(content.position.first), y = to_int(content.position.second);
    // A missing picture does not stop the label, which is drawn afterwards and so lies over the
    // picture.
    if (const RgbaImage* picture = ctx.skin.picture(content.graphic)) canvas.blend(*picture, x, y);
    const BitmapFont* font = ctx.skin.first_font();
    if (!font) return;
    const auto lw = static_cast<std::int32_t>(font->text_width(content.label, false));
    const auto lh = static_cast<std::int32_t>(font->line_height);
    // Centres the label on x + 9 and within 20 pixels of height: at x = 100 a label 30 wide starts
    // at 94, and a 12-pixel font starts 4 below y.
    font->draw_text(canvas.target(), x - lw / 2 + 9, y + (20 - lh) / 2, content.label,
                    rgba(content.colour[0], content.colour[1], content.colour[2]), false);
}

// Without a position the list is closed and nothing is drawn. The boxes are painted before the
// font is looked up, so a skin without fonts still shows an empty list.
void draw_popup_list(const widget::PopupList& popup, ClassicCanvas& canvas, const DrawContext& ctx) {
    if (!popup.position) return;
    const auto [fx, fy] = *popup.position;
    const std::int32_t X = to_int(fx), Y = to_int(fy);
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(popup.items.size(), 1u << 20));
    canvas.fill_rect(X + 120, Y + 2, 2, 16 * n, rgba(125, 125, 125));
    // Black box first, then the light one inset by a pixel; in the other order the black would
    // cover the light fill.
    canvas.fill_rect(X, Y, 120, 16 * n, kBlack);
    canvas.fill_rect(X + 1, Y + 1, 118, 16 * n - 2, rgba(225, 216, 220));
    const BitmapFont* font = ctx.skin.first_font();
    if (!font) return;
    const auto lh = static_cast<std::int32_t>(font->line_height);
    for (std::int32_t i = 0; i < n; ++i) {
        // Rows are matched by control index and item index together, so the same row of another
        // list does not light up. The key must be built like the one in popup_list_targets.
        const bool hovered = ctx.view.hovered == TargetKey{ev::Item{ctx.index, static_cast<std::size_t>(i)}};
        font->draw_text(canvas.target(), X + 2, to_int(fy + 16.0f * static_cast<float>(i)) + (16 - lh) / 2,
                        popup.items[static_cast<std::size_t>(i)], hovered ? kHoverColour : kBlack, false);
    }
}

void popup_list_targets(const widget::PopupList& popup, std::size_t index, const TargetGeometry& geometry,
                        std::vector<InteractionTarget>& out) {
    if (!popup.position) return;
    const auto [x, y] = *popup.position;
    for (std::size_t i = 0; i < popup.items.size(); ++i) {
        if (blank(popup.items[i])) continue;
        // Rows are 16 pixels high and 120 wide as drawn: in a list opened at y = 50, item 2 spans
        // 82 to 98.
        const float top = y + 16.0f * static_cast<float>(i);
        out.push_back({ev::Item{index, i}, geometry.map_rect({x, top, x + 120, top + 16})});
    }
}

}  // namespace qz::controls
