// Pop-up lists: a box of rows opened at a point, each non-blank row a click target.
#include <algorithm>
#include <cctype>

#include "qz_screens/controls/controls.hpp"

namespace qz::controls {
namespace {

constexpr std::uint32_t kPopupListBlack = rgba(0, 0, 0);

// Empty text counts as blank too, since all_of holds for an empty range. The cast matters because
// isspace is undefined for negative char values.
bool blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

void draw_popup_list(const widget::PopupList& popup, ClassicCanvas& canvas, const DrawContext& ctx) {
    if (!popup.position) return;
    const auto [fx, fy] = *popup.position;
    const std::int32_t X = whole(fx), Y = whole(fy);
    // The cap on the row count keeps 16 * n at 16,777,216 or less, well inside 32 bits.
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(popup.items.size(), 1u << 20));
    canvas.fill_rect(X + 120, Y + 2, 2, 16 * n, rgba(125, 125, 125));
    canvas.fill_rect(X, Y, 120, 16 * n, kPopupListBlack);
    // One pixel smaller on each side than the black box beneath, which stays visible as the
    // border.
    canvas.fill_rect(X + 1, Y + 1, 118, 16 * n - 2, rgba(225, 216, 220));
    const BitmapFont* font = ctx.skin.first_font();
    if (!font) return;
    const auto lh = static_cast<std::int32_t>(font->line_height);
    for (std::int32_t i = 0; i < n; ++i) {
        const bool hovered = ctx.view.hovered == TargetKey{ev::Item{ctx.index, static_cast<std::size_t>(i)}};
        // The row's top is added up in float before the conversion, as in popup_list_targets. A
        // 12-pixel font starts 2 pixels down in its 16-pixel row.
        font->draw_text(canvas.target(), X + 2, whole(fy + 16.0f * static_cast<float>(i)) + (16 - lh) / 2,
                        popup.items[static_cast<std::size_t>(i)], hovered ? kHoverColour : kPopupListBlack, false);
    }
}

void popup_list_targets(const widget::PopupList& popup, std::size_t index, const TargetGeometry& geometry,
                        std::vector<InteractionTarget>& out) {
    if (!popup.position) return;
    const auto [x, y] = *popup.position;
    for (std::size_t i = 0; i < popup.items.size(); ++i) {
        // Skipped rows keep their place and number: items "A", "", "C" give targets 0 and 2,
        // matching the indices that drawing compares with the hovered one.
        if (blank(popup.items[i])) continue;
        const float top = y + 16.0f * static_cast<float>(i);
        out.push_back({ev::Item{index, i}, geometry.map_rect({x, top, x + 120, top + 16})});
    }
}

}  // namespace qz::controls
