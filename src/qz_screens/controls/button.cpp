// Picture buttons, state buttons and text buttons, with their labels and captions.
#include <algorithm>
#include <cmath>

#include "qz_screens/controls/controls.hpp"
#include "qz_screens/host/shown_graphic.hpp"

namespace qz::controls {
namespace {

using Kind = rch::ControlKind;

constexpr std::uint32_t kStandInFrame = rgba(0, 0, 0);

// A one-pixel frame just inside the rectangle.
void draw_frame(ClassicCanvas& canvas, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                std::uint32_t colour) {
    // An empty rectangle has to be refused, since a height of 0 would put the bottom line at top -
    // 1.
    if (width <= 0 || height <= 0) return;
    canvas.fill_rect(left, top, width, 1, colour);
    canvas.fill_rect(left, top + height - 1, width, 1, colour);
    canvas.fill_rect(left, top, 1, height, colour);
    canvas.fill_rect(left + width - 1, top, 1, height, colour);
}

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
        // The index is held to the last picture, and the empty list has already returned, as
        // size() - 1 would wrap around there. Both names get the same picture, so hovering changes
        // it only through an override.
        normal = hover = b->pictures[std::min(b->pictures.size() - 1, button.picture_index)];
    } else {
        return;
    }
    if (button.override_pictures) {
        normal = button.normal_picture;
        hover = button.hover_picture;
    }

    const TargetKey key = ev::Click{ctx.index};
    // An inactive button never counts as hovered, so it keeps its normal picture and text colour.
    bool hovered = ctx.view.hovered == key && !button.inactive;
    // The overlay dialogs show the hover picture only while the button is held down as well.
    if (ctx.overlay) hovered = hovered && ctx.view.pressed == key;
    // This leaves out the label and caption too, not just the picture.
    if (!hovered && button.only_when_hovered) return;

    const auto& r = control.rect;
    const std::int32_t left = whole(r.left), top = whole(r.top);
    const std::int32_t width = whole(r.right - r.left), height = whole(r.bottom - r.top);

    // A text button shows its picture only while it is itself pressed.
    const bool show_picture = ctx.view.pressed ? !(text_button && ctx.view.pressed != key) : !text_button;
    bool stand_in = false;
    if (show_picture) {
        const std::uint16_t shown = hovered ? hover : normal;
        if (const RgbaImage* picture = ctx.skin.picture(shown)) {
            // A state button shows only the top left part of its picture, cut to the control's
            // size; the other kinds blend the picture uncropped. The max with 0 keeps a negative
            // size from turning into a huge unsigned one.
            if (control.kind.id() == Kind::Id::StateButton) {
                canvas.blend(classic::crop(*picture, 0, 0, static_cast<std::uint32_t>(std::max(width, 0)),
                                           static_cast<std::uint32_t>(std::max(height, 0))),
                             left, top);
            } else {
                canvas.blend(*picture, left, top);
            }
        } else if (pictures::names_picture(shown) && !text_button) {
            // A picture button whose picture the installation lacks would be invisible and could
            // not be found: it stands in as a plain frame with its text.
            draw_frame(canvas, left, top, width, height, kStandInFrame);
            stand_in = true;
        }
    }

    // Without a font the picture or frame drawn above still stays.
    const BitmapFont* font = ctx.skin.first_font();
    if (!font) return;
    const auto lh = static_cast<std::int32_t>(font->line_height);
    // A label is drawn in the next block at the same height, so the control's own text is used
    // only when there is none.
    if (stand_in && !button.label) {
        const auto lw = static_cast<std::int32_t>(font->text_width(control.text, false));
        font->draw_text_clipped(canvas.target(), left + width / 2 - half_down(lw), top + (height - lh) / 2,
                                control.text, hovered ? kHoverColour : kStandInFrame, false, left + width - 1);
    }
    if (button.label) {
        const auto lw = static_cast<std::int32_t>(font->text_width(*button.label, false));
        // A label that is not centred starts at the left edge with no margin.
        const std::int32_t x = button.label_centred ? left + width / 2 - half_down(lw) : left;
        const std::int32_t y = top + (height - lh) / 2;
        const auto& c = button.label_colour;
        font->draw_text(canvas.target(), x, y, *button.label, rgba(c[0], c[1], c[2], c[3]), false);
    }
    if (text_button) {
        // A caption that is set replaces the control's text even when it is empty.
        const std::string& text = button.caption ? *button.caption : control.text;
        // The separator is two characters, a backslash and an n, not a line break.
        const auto lines = fonts::split(text, std::string_view("\\n"));
        const auto n = static_cast<std::int32_t>(lines.size());
        const std::uint32_t colour = hovered ? kHoverColour : rgba(0, 0, 0);
        for (std::int32_t k = 0; k < n; ++k) {
            const auto lw = static_cast<std::int32_t>(font->text_width(lines[static_cast<std::size_t>(k)], false));
            // The lines are centred as one block: with height 40, line height 12 and 2 lines the
            // block starts at (40 - 24) / 2 = 8, so the lines lie at top + 8 and top + 20.
            font->draw_text(canvas.target(), left + width / 2 - half_down(lw), top + (height - n * lh) / 2 + k * lh,
                            lines[static_cast<std::size_t>(k)], colour, false);
        }
    }
}

}  // namespace qz::controls
