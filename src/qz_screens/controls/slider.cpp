// Sliders: a value in a range set by a knob on a horizontal track between two arrows.
#include "qz_screens/controls/slider.hpp"

#include <algorithm>

#include "qz_screens/controls/controls.hpp"
#include "qz_screens/controls/scrolling.hpp"

namespace qz::controls {
namespace {

using Kind = rch::ControlKind;

constexpr std::uint16_t kSliderScrollBarLook = 0x100;
constexpr std::uint16_t kSliderArrowPairLook = 0x40;

// A length as an unsigned pixel count; negative gives 0.
std::uint32_t extent(std::int64_t v) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, UINT32_MAX)); }

// The upper end of a range: a `max` below `min` behaves as `min`.
std::int64_t top_of(const widget::Range& r) { return std::max(r.min, r.max); }

// The slider's knob length and its left edge.
std::int64_t slider_knob(const widget::Range& r) { return r.knob_length ? *r.knob_length : 20; }
// Takes 40 off the width for the two 20-pixel arrows, then the knob; what remains is its room to
// move. For a slider from 0 to 140 with the default knob that is 80, so value 50 of 0..100 gives
// 20 + 40 = 60.
double slider_knob_left(const rch::Rect& rect, const widget::Range& r, std::int64_t knob) {
    const std::int64_t free = whole(double{rect.right} - rect.left - 40 - static_cast<double>(knob));
    return double{rect.left} + 20 + static_cast<double>(knob_offset(r, free));
}

void slider_blend_at(ClassicCanvas& canvas, const RgbaImage* picture, double x, double y) {
    if (picture) canvas.blend(*picture, whole(x), whole(y));
}

}  // namespace

std::int64_t knob_offset(const widget::Range& r, std::int64_t free) {
    // Also keeps the division below from meeting a zero or negative span.
    if (r.max <= r.min) return 0;
    return sat32(classic::Wide{std::int64_t{r.value} - r.min} * free / (std::int64_t{r.max} - r.min));
}

// Paints the track, then the arrows, then the knob, so that the knob lies on top. A control of
// another kind draws nothing.
void draw_slider(const widget::Slider& slider, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto* kind = ctx.control.kind.get<Kind::Slider>();
    if (!kind) return;
    const auto& r = ctx.control.rect;
    const ClassicSkin& skin = ctx.skin;
    // The track needs bit 0x100 set and bit 0x40 clear: style 0x100 has one, 0x140 does not.
    // Arrows and knob are drawn either way.
    if ((kind->style & (kSliderScrollBarLook | kSliderArrowPairLook)) == kSliderScrollBarLook) {
        if (const RgbaImage* bitmap = skin.bitmap(colours_at(kind->colour).track_across)) {
            const std::int64_t free = whole(double{r.right} - r.left - 40);
            canvas.blend(classic::crop(*bitmap, 0, 0, extent(free), 13), whole(double{r.left} + 20),
                         whole(double{r.top} + 7));
        }
    }
    slider_blend_at(canvas, skin.bitmap(bitmap::kArrowLeft), r.left, r.top);
    slider_blend_at(canvas, skin.bitmap(bitmap::kArrowRight), double{r.right} - 20, r.top);

    const std::int64_t knob = slider_knob(slider);
    const double left = slider_knob_left(r, slider, knob);
    const RgbaImage* bitmap = skin.bitmap(colours_at(kind->colour).thumb_across);
    if (!bitmap) return;
    // The smaller of the two edges is the top even in a rectangle given upside down;
    // slider_knob_rect orders them likewise.
    const double top = std::min(r.top, r.bottom);
    // A knob with its own length is a plain cut from the strip's left end. The default knob is
    // assembled with the end cap.
    if (slider.knob_length) {
        canvas.blend(classic::crop(*bitmap, 0, 0, extent(knob), bitmap->height), whole(left), whole(top));
    } else {
        canvas.blend(scroll_thumb_image_horizontal(*bitmap, sat32(knob)), whole(left), whole(top));
    }
}

// The three targets lie side by side: step 0 on the left arrow, the track, step 1 on the right
// arrow. The knob has no target of its own; where a press falls relative to it is worked out from
// x by slider_page_step.
void slider_targets(const widget::Slider&, std::size_t index, const rch::DialogControl& control,
                    const TargetGeometry& geometry, std::vector<InteractionTarget>& out) {
    const auto& r = control.rect;
    out.push_back({ev::Step{index, 0}, geometry.map_rect({r.left, r.top, r.left + 20, r.bottom})});
    out.push_back({ev::SliderTrack{index}, geometry.map_rect({r.left + 20, r.top, r.right - 20, r.bottom})});
    out.push_back({ev::Step{index, 1}, geometry.map_rect({r.right - 20, r.top, r.right, r.bottom})});
}

std::optional<std::int32_t> slider_page_step(const rch::Rect& rect, const widget::Range& slider, float x) {
    // Past this point the knob is the default one, which is why its length appears below as a
    // plain 20.
    if (slider.knob_length) return std::nullopt;
    const double left = slider_knob_left(rect, slider, 20);
    std::int64_t step;
    if (x < left) step = -10;
    else if (x >= left + 20) step = 10;
    else return std::nullopt;
    // The sum is made in 64 bits and then clamped, so 95 paged up in 0..100 gives 100. top_of is
    // needed because std::clamp requires its upper bound not to be below the lower.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{slider.value} + step, slider.min, top_of(slider)));
}

// Runs knob_offset backwards. On a slider from 0 to 140 with range 0..100, x = 60 is a travel of
// 40 out of 80 and gives 50.
std::int32_t slider_value_at(const rch::Rect& rect, const widget::Range& slider, float x) {
    std::int64_t free = whole(double{rect.right} - rect.left - 40 - static_cast<double>(slider_knob(slider)));
    // A track with no room left for the knob would otherwise divide by zero or by a negative
    // number.
    if (free < 2) free = 1;
    const std::int64_t travel = whole(double{x} - rect.left - 20);
    const std::int64_t n = (std::int64_t{slider.max} - slider.min) * travel;
    std::int64_t q = n / free;
    // C++ division truncates towards zero, so a negative inexact quotient is lowered by one:
    // travel -10 gives -1000 / 80 = -12, then -13, which the clamp turns into the minimum.
    if (n % free != 0 && n < 0) --q;  // rounded towards minus infinity (free is positive)
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(slider.min + q, slider.min, top_of(slider)));
}

RectF slider_knob_rect(const rch::Rect& rect, const widget::Range& slider) {
    const std::int64_t knob = slider_knob(slider);
    const double left = slider_knob_left(rect, slider, knob);
    return {static_cast<float>(left), std::min(rect.top, rect.bottom), static_cast<float>(left + static_cast<double>(knob)),
            std::max(rect.top, rect.bottom)};
}

}  // namespace qz::controls
