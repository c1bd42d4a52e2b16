// Check boxes: a hook picture or a drawn tick, and a wrapped label beside it.
#include <algorithm>

#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/controls/controls.hpp"

namespace qz::controls {
namespace {

using Kind = rch::ControlKind;

constexpr std::uint32_t kCheckBlack = rgba(0, 0, 0);

}  // namespace

void draw_check(const widget::Check& check, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto& r = ctx.control.rect;
    const auto* kind = ctx.control.kind.get<Kind::Check>();
    // A control without a Check kind falls back to the hook picture.
    const bool round = kind && kind->drawn_tick;
    if (check.checked) {
        if (round) {
            canvas.draw_tick(r.left + 5, r.top + 7);
        } else if (const RgbaImage* hook = ctx.skin.bitmap(bitmap::kCheckHook)) {
            // The sum is made in double so that whole() gets it without float rounding.
            canvas.blend(*hook, whole(r.left), whole(double{r.top} + 2));
        }
    }
    const float width = r.right - r.left;
    const BitmapFont* font = ctx.skin.first_font();
    // At least 14 px leaves a wrap width of 1 or more after the 13 px offset. Written as a
    // negation, the test also turns away a NaN width.
    if (!(width >= 14) || !font) return;
    const std::uint32_t colour =
        ctx.view.hovered && *ctx.view.hovered == TargetKey{ev::CheckToggle{ctx.index}} ? kHoverColour : kCheckBlack;
    // The label starts 13 px right of the box.
    const std::int64_t left = whole(r.left), top = whole(r.top);
    // A control 100 px wide wraps its label at 87 px. The cap of 4.0e9 keeps the value within 32
    // bits for the cast, and the clip is the whole control, so lines that run below it are cut
    // off.
    fonts::draw_wrapped(*font, canvas, check.label,
                        {.x = left + 13,
                         .top = top,
                         .right = 0,
                         .wrap_width = static_cast<std::uint32_t>(std::min(width - 13, 4.0e9f)),
                         .align = 0,
                         .clip = {left, top, whole(r.right), whole(r.bottom)}},
                        colour);
}

}  // namespace qz::controls
