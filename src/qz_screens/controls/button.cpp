// Picture buttons (with their captions) and Static controls (a rendered picture and a small
// white label box).
#include <algorithm>
#include <cmath>

#include "qz_screens/controls/controls.hpp"

namespace qz::controls {
namespace {

using Kind = rch::ControlKind;

std::int32_t to_int(float v) {
    if (!(v == v)) return 0;
    return static_cast<std::int32_t>(std::clamp(v, -2147483520.0f, 2147483520.0f));
}
std::int32_t floor_int(float v) { return to_int(std::floor(v)); }
std::int32_t half_down(std::int32_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

}  // namespace

void draw_button(const widget::Button& button, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto& control = ctx.control;
    const bool text_button = control.kind.id() == Kind::Id::PressButton;
    std::uint16_t normal = 0, hover = 0;
    if (const auto* b = control.kind.get<Kind::Button>()) {
        normal = b->picture;
        hover = b->hover_picture;
    } else if (const auto* b = control.kind.get<Kind::PressButton>()) {
        normal = b->picture;
        hover = b->hover_picture;
    } else if (const auto* b = control.kind.get<Kind::StateButton>()) {
        if (b->pictures.empty()) return;
        normal = hover = b->pictures[std::min(b->pictures.size() - 1, button.picture_index)];
    } else {
        return;
    }
    if (button.override_pictures) {
        normal = button.normal_picture;
        hover = button.hover_picture;
    }

    const TargetKey key = ev::Click{ctx.index};
    bool hovered = ctx.view.hovered == key && !button.inactive;
    // The overlay dialogs show the hover picture only while the button is held down as well.
    if (ctx.overlay) hovered = hovered && ctx.view.pressed == key;
    if (!hovered && button.only_when_hovered) return;

    const auto& r = control.rect;
    const std::int32_t left = to_int(r.left), top = to_int(r.top);
    const std::int32_t width = to_int(r.right - r.left), height = to_int(r.bottom - r.top);

    // A text button shows its picture only while it is itself pressed.
    const bool show_picture = ctx.view.pressed ? !(text_button && ctx.view.pressed != key) : !text_button;
    if (show_picture) {
        if (const RgbaImage* picture = ctx.skin.picture(hovered ? hover : normal)) {
            if (control.kind.id() == Kind::Id::StateButton) {
                canvas.blend(classic::crop(*picture, 0, 0, static_cast<std::uint32_t>(std::max(width, 0)),
                                           static_cast<std::uint32_t>(std::max(height, 0))),
                             left, top);
            } else {
                canvas.blend(*picture, left, top);
            }
        }
    }

    const BitmapFont* font = ctx.skin.first_font();
    if (!font) return;
    const auto lh = static_cast<std::int32_t>(font->line_height);
    if (button.label) {
        const auto lw = static_cast<std::int32_t>(font->text_width(*button.label, false));
        const std::int32_t x = button.label_centred ? left + width / 2 - half_down(lw) : left;
        const std::int32_t y = top + (height - lh) / 2;
        const auto& c = button.label_colour;
        font->draw_text(canvas.target(), x, y, *button.label, rgba(c[0], c[1], c[2], c[3]), false);
    }
    if (text_button) {
        const std::string& text = button.caption ? *button.caption : control.text;
        const auto lines = fonts::split(text, std::string_view("\\n"));
        const auto n = static_cast<std::int32_t>(lines.size());
        const std::uint32_t colour = hovered ? kHoverColour : rgba(0, 0, 0);
        for (std::int32_t k = 0; k < n; ++k) {
            const auto lw = static_cast<std::int32_t>(font->text_width(lines[static_cast<std::size_t>(k)], false));
            font->draw_text(canvas.target(), left + width / 2 - half_down(lw), top + (height - n * lh) / 2 + k * lh,
                            lines[static_cast<std::size_t>(k)], colour, false);
        }
    }
}

void draw_static(const widget::Static& shown, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto& r = ctx.control.rect;
    if (shown.picture) {
        if (const RgbaImage* picture = ctx.skin.rendered_picture(*shown.picture)) {
            const float x = shown.own_x ? *shown.own_x : r.left;
            const float y = shown.bottom_anchored ? r.bottom - static_cast<float>(picture->height) : r.top;
            if (shown.masks.empty()) {
                canvas.blend(*picture, to_int(x), to_int(y));
            } else {
                RgbaImage masked = *picture;
                for (std::uint32_t py = 0; py < masked.height; ++py) {
                    for (std::uint32_t px = 0; px < masked.width; ++px) {
                        const float cx = x + static_cast<float>(px), cy = y + static_cast<float>(py);
                        const bool hidden = std::any_of(shown.masks.begin(), shown.masks.end(), [&](const RectF& m) {
                            return m[0] <= cx && cx < m[2] && m[1] <= cy && cy < m[3];
                        });
                        if (hidden) masked.pixels[(std::size_t{py} * masked.width + px) * 4 + 3] = 0;
                    }
                }
                canvas.blend(masked, to_int(x), to_int(y));
            }
        }
    }

    const BitmapFont* font = ctx.skin.first_font();
    if (!shown.label || !font) return;
    const auto& lines = *shown.label;
    const auto n = static_cast<std::int32_t>(lines.size());
    std::int32_t widest = 0;
    std::vector<std::int32_t> widths;
    for (const auto& line : lines) {
        widths.push_back(static_cast<std::int32_t>(font->text_width(line, false)));
        widest = std::max(widest, widths.back());
    }
    const std::int32_t ax = floor_int(shown.label_at.first), ay = floor_int(shown.label_at.second);
    std::int32_t L, R;
    if (std::int64_t{ax} + widest + 4 < 451) {
        L = ax;
        R = ax + widest + 4;
    } else {
        L = 445 - widest;
        R = 449;
    }
    const std::int32_t T = ay - 14 * n - 18 >= 25 ? ay - 14 * n - 18 : ay + 10;

    // Only the control's own rectangle may change.
    std::int64_t box_x0 = L + 2, box_x1 = R + 2;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int64_t x = L + 2 + (R - L) / 2 - half_down(widths[static_cast<std::size_t>(k)]);
        box_x0 = std::min(box_x0, x);
        box_x1 = std::max(box_x1, x + widths[static_cast<std::size_t>(k)] + 1);
    }
    const std::int64_t box_y1 = std::int64_t{T} + 26 + 14 * std::max(n, 1) + font->line_height;
    classic::ClipGuard guard(canvas, box_x0, T + 25, box_x1, box_y1, to_int(r.left), to_int(r.top), to_int(r.right),
                             to_int(r.bottom));
    canvas.fill_rect(L + 2, T + 25, R - L, 14 * n, rgba(0, 0, 0));
    canvas.fill_rect(L + 3, T + 26, R - L - 2, 14 * n - 2, rgba(255, 255, 255));
    for (std::int32_t k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        font->draw_text(canvas.target(), L + 2 + (R - L) / 2 - half_down(widths[i]), T + 26 + 14 * k, lines[i],
                        rgba(0, 0, 0), false);
    }
}

}  // namespace qz::controls
