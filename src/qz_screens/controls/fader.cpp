// Faders: a knob picture placed along the control by its value, with the two stretches beside the
// knob as the step targets.
#include "qz_screens/controls/controls.hpp"

namespace qz::controls {
namespace {

using Kind = rch::ControlKind;

// The fader's offset along its travel: floor((value - min) × trunc(travel) / (max - min)).
std::int64_t fader_offset(const widget::Fader& fader, float travel) {
    // An empty or reversed range has nothing to divide by, so the knob stays at the start of its
    // travel.
    if (fader.max <= fader.min) return 0;
    const std::int64_t t = whole(travel);
    // Multiplying before dividing keeps the fraction until the floor: value 50 in 0 to 100 over a
    // travel of 94 gives 4700 / 100 = 47.
    return classic::floor_div(classic::Wide{std::int64_t{fader.value} - fader.min} * t, std::int64_t{fader.max} - fader.min);
}

}  // namespace

// Leaves a gap of 6 units at the value's offset and makes a target of the stretch on either side.
// For a horizontal control from 10 to 116 with value 50 in 0 to 100, the travel is 100 and the
// offset 50, so the stretches run from 10 to 60 and from 66 to 116.
void fader_targets(const widget::Fader& fader, std::size_t index, const rch::DialogControl& control,
                   const TargetGeometry& geometry, std::vector<InteractionTarget>& out) {
    const auto& r = control.rect;
    const auto* kind = control.kind.get<Kind::Fader>();
    RectF part1, part2;
    float extent1, extent2;
    if (kind && kind->vertical) {
        const float offset = static_cast<float>(fader_offset(fader, r.bottom - r.top - 6));
        part1 = {r.left, r.top, r.right, r.top + offset};
        part2 = {r.left, r.top + offset + 6, r.right, r.bottom};
        extent1 = part1[3] - part1[1];
        extent2 = part2[3] - part2[1];
    } else {
        const float offset = static_cast<float>(fader_offset(fader, r.right - r.left - 6));
        part1 = {r.left, r.top, r.left + offset, r.bottom};
        part2 = {r.left + offset + 6, r.top, r.right, r.bottom};
        extent1 = part1[2] - part1[0];
        extent2 = part2[2] - part2[0];
    }
    // The geometry maps whole controls, so each stretch is passed to it as a copy of the control
    // with only the rectangle changed.
    auto part_target = [&](const RectF& part, bool up) {
        rch::DialogControl copy = control;
        copy.rect = {part[0], part[1], part[2], part[3]};
        out.push_back({ev::Step{index, static_cast<std::uint8_t>(up ? 1 : 0)}, geometry.control_rect(copy)});
    };
    // A stretch without length gets no target: at the minimum the offset is 0 and only the second
    // stretch remains.
    if (extent1 > 0) part_target(part1, false);
    if (extent2 > 0) part_target(part2, true);
}

void draw_fader(const widget::Fader& fader, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto* kind = ctx.control.kind.get<Kind::Fader>();
    if (!kind) return;
    const RgbaImage* knob = ctx.skin.picture(kind->picture);
    if (!knob) return;
    const auto& r = ctx.control.rect;
    const float kw = static_cast<float>(knob->width), kh = static_cast<float>(knob->height);
    // Here the travel is shortened by the knob picture's own size, so that at the maximum the knob
    // ends at the control's edge. A vertical knob keeps to the left edge, while a horizontal one
    // is centred in the height.
    if (kind->vertical) {
        const auto offset = static_cast<float>(fader_offset(fader, r.bottom - r.top - kh));
        canvas.blend(*knob, whole(r.left), whole(r.top + offset));
    } else {
        const auto offset = static_cast<float>(fader_offset(fader, r.right - r.left - kw));
        canvas.blend(*knob, whole(r.left + offset), whole(r.top + (r.bottom - r.top - kh) / 2));
    }
}

}  // namespace qz::controls
