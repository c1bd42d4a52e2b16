// Spin boxes: a value in a range stepped by two arrows, drawn as a vertical scroll bar or as a
// pair of arrow buttons.
#include <algorithm>

#include "qz_screens/controls/controls.hpp"
#include "qz_screens/controls/scrolling.hpp"
#include "qz_screens/controls/slider.hpp"

namespace qz::controls {
namespace {

using Kind = rch::ControlKind;

constexpr std::uint16_t kSpinScrollBarLook = 0x100;
constexpr std::uint16_t kSpinArrowPairLook = 0x40;

void spin_blend_at(ClassicCanvas& canvas, const RgbaImage* picture, double x, double y) {
    if (picture) canvas.blend(*picture, whole(x), whole(y));
}

}  // namespace

void draw_spin(const widget::Spin& spin, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto* kind = ctx.control.kind.get<Kind::Spin>();
    if (!kind) return;
    const auto& r = ctx.control.rect;
    const ClassicSkin& skin = ctx.skin;
    // This look is tested first and wins when both style bits are set. With neither bit set
    // nothing is drawn.
    if (kind->style & kSpinScrollBarLook) {
        const std::int64_t top = whole(r.top), bottom = whole(r.bottom);
        const std::int64_t track = (bottom - 20) - (top + 20);
        // A knob longer than the track is cut to it, and without a length the knob fills the
        // track. In both cases no room is left to move, and knob_offset gets 0. From top 0 to
        // bottom 140 the track is 100; a knob of 30 at value 5 of 0..10 is offset by 35, so the
        // thumb starts at 55.
        const std::int64_t knob = spin.knob_length ? std::min<std::int64_t>(*spin.knob_length, track) : track;
        draw_scroll_column(canvas, skin, colours_at(kind->colour),
                           {.x = whole(r.left),
                            .up_top = top,
                            .down_top = bottom - 20,
                            .track = true,
                            .thumb_top = top + 20 + knob_offset(spin, track - knob),
                            .thumb_length = knob});
    } else if (kind->style & kSpinArrowPairLook) {
        // Colour numbers from 3 upwards use the brown pair of arrows, lower ones the plain pair.
        const bool brown = kind->colour >= 3;
        spin_blend_at(canvas, skin.bitmap(brown ? bitmap::kSpinUpBrown : bitmap::kSpinUp), r.left, r.top);
        if (const RgbaImage* down = skin.bitmap(brown ? bitmap::kSpinDownBrown : bitmap::kSpinDown)) {
            // The down arrow stands on the bottom edge, so its height is needed first; that is why
            // the bitmap is checked here before spin_blend_at gets it.
            spin_blend_at(canvas, down, r.left, double{r.bottom} - down->height);
        }
    }
}

void spin_targets(const widget::Spin&, std::size_t index, const rch::DialogControl& control,
                  const TargetGeometry& geometry, std::vector<InteractionTarget>& out) {
    const auto* kind = control.kind.get<Kind::Spin>();
    const auto& r = control.rect;
    if (kind && (kind->style & kSpinScrollBarLook)) {
        // The top arrow lowers the value, the bottom arrow raises it.
        out.push_back({ev::SpinStep{index, 0}, geometry.map_rect({r.left, r.top, r.left + 20, r.top + 20})});
        // Two squares of 20 pixels, the same places where draw_spin puts the arrows. The track
        // between them gives no target.
        out.push_back({ev::SpinStep{index, 1}, geometry.map_rect({r.left, r.bottom - 20, r.left + 20, r.bottom})});
    } else {
        // The numbers are the other way round from the scroll bar look: the upper half sends step
        // 1, which raises the value, and the lower half step 0. A control that is not of the spin
        // kind lands here as well.
        const auto [upper, lower] = geometry.halves(control);
        out.push_back({ev::SpinStep{index, 1}, upper});
        out.push_back({ev::SpinStep{index, 0}, lower});
    }
}

}  // namespace qz::controls
