// Spin boxes, sliders and bars: controls drawn from skin bitmaps whose state is a number in a
// range or a choice among the parts of a strip.
#include "qz_screens/controls/spin.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "qz_screens/controls/controls.hpp"

namespace qz::controls {
namespace {

using Kind = rch::ControlKind;

// A position as an integer pixel: truncated towards zero and saturated.
std::int64_t whole(double v) {
    if (!(v == v)) return 0;
    return static_cast<std::int64_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// A length as an unsigned pixel count; negative gives 0.
std::uint32_t extent(std::int64_t v) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, UINT32_MAX)); }

// The upper end of a range: a `max` below `min` behaves as `min`.
std::int64_t top_of(const widget::Range& r) { return std::max(r.min, r.max); }

// Skin bitmaps by colour index; indexes past a table's end use its last row.
constexpr std::string_view kVerticalTracks[] = {"ScrBlauV.tga", "ScrRotV.tga", "ScrBlauV.tga", "ScrGruenV.tga",
                                                "ScrGelbV.tga", "ScrRotV.tga"};
constexpr std::string_view kVerticalKnobs[] = {"ScrGrossBlau.bmp", "ScrGrossRot.bmp", "ScrGrossRot.bmp",
                                               "ScrGrossGruen.bmp", "ScrGrossGelb.bmp"};
constexpr std::string_view kHorizontalTracks[] = {"ScrBlauH.tga", "ScrRotH.tga", "ScrBlauH.tga", "ScrGruenH.tga",
                                                  "ScrGelbH.tga"};
constexpr std::string_view kHorizontalKnobs[] = {"ScrGrossBlauHori.bmp", "ScrGrossRotHori.bmp", "ScrGrossRotHori.bmp",
                                                 "ScrGrossGruenHori.bmp", "ScrGrossGelbHori.bmp"};

template <std::size_t N>
std::string_view by_colour(const std::string_view (&table)[N], std::uint16_t colour) {
    return table[std::min<std::size_t>(colour, N - 1)];
}

constexpr std::uint16_t kScrollBarLook = 0x100;
constexpr std::uint16_t kArrowPairLook = 0x40;

// The classic thumb bitmaps are tall strips whose three rows (or columns) from 442 on form the
// end cap: a thumb of length L is the strip's first L - 3 rows followed by that cap.
constexpr std::uint32_t kCapStart = 442;

RgbaImage transparent(std::uint32_t w, std::uint32_t h) {
    return RgbaImage{w, h, std::vector<std::uint8_t>(std::size_t{w} * h * 4, 0)};
}

bool complete(const RgbaImage& p) { return p.pixels.size() >= std::size_t{p.width} * p.height * 4; }

RgbaImage thumb_vertical(const RgbaImage& strip, std::int64_t length) {
    if (length <= 0 || !complete(strip)) return transparent(strip.width, 0);
    const auto len = extent(length);
    RgbaImage out = transparent(strip.width, len);
    const std::size_t row_bytes = std::size_t{strip.width} * 4;
    auto copy_row = [&](std::uint32_t from, std::int64_t to) {
        if (to < 0 || to >= len) return;
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(to) * row_bytes, strip.pixels.data() + from * row_bytes,
                    row_bytes);
    };
    const std::int64_t body = std::min<std::int64_t>(strip.height, length - 3);
    for (std::int64_t r = 0; r < body; ++r) copy_row(static_cast<std::uint32_t>(r), r);
    const std::uint32_t cap = std::min(strip.height, kCapStart);
    const std::uint32_t cap_rows = std::min<std::uint32_t>(strip.height - cap, 3);
    for (std::uint32_t r = 0; r < cap_rows; ++r) copy_row(cap + r, length - 3 + r);
    return out;
}

RgbaImage thumb_horizontal(const RgbaImage& strip, std::int64_t length) {
    if (length <= 0 || !complete(strip)) return transparent(0, strip.height);
    const auto len = extent(length);
    RgbaImage out = transparent(len, strip.height);
    auto copy_column = [&](std::uint32_t from, std::int64_t to) {
        if (to < 0 || to >= len) return;
        for (std::uint32_t y = 0; y < strip.height; ++y) {
            std::memcpy(out.pixels.data() + (std::size_t{y} * len + static_cast<std::size_t>(to)) * 4,
                        strip.pixels.data() + (std::size_t{y} * strip.width + from) * 4, 4);
        }
    };
    const std::int64_t body = std::min<std::int64_t>(strip.width, length - 3);
    for (std::int64_t c = 0; c < body; ++c) copy_column(static_cast<std::uint32_t>(c), c);
    const std::uint32_t cap = std::min(strip.width, kCapStart);
    const std::uint32_t cap_columns = std::min<std::uint32_t>(strip.width - cap, 3);
    for (std::uint32_t c = 0; c < cap_columns; ++c) copy_column(cap + c, length - 3 + c);
    return out;
}

// (value - min) × free / (max - min), truncated; 0 for an empty range. Worked wide enough that
// no range or knob length can overflow and throw the knob off its track.
__extension__ typedef __int128 Wide;
std::int64_t knob_offset(const widget::Range& r, std::int64_t free) {
    if (r.max <= r.min) return 0;
    const Wide q = Wide{std::int64_t{r.value} - r.min} * free / (std::int64_t{r.max} - r.min);
    return static_cast<std::int64_t>(std::clamp<Wide>(q, INT32_MIN, INT32_MAX));
}

// The slider's knob length and its left edge.
std::int64_t slider_knob(const widget::Range& r) { return r.knob_length ? *r.knob_length : 20; }
double slider_knob_left(const rch::Rect& rect, const widget::Range& r, std::int64_t knob) {
    const std::int64_t free = whole(double{rect.right} - rect.left - 40 - static_cast<double>(knob));
    return double{rect.left} + 20 + static_cast<double>(knob_offset(r, free));
}

void blend_at(ClassicCanvas& canvas, const RgbaImage* picture, double x, double y) {
    if (picture) canvas.blend(*picture, whole(x), whole(y));
}

// Columns a .. b - 1 of a bar graphic at full height, at the bar's corner plus a.
void strip(ClassicCanvas& canvas, const RgbaImage* graphic, std::int64_t x0, std::int64_t y0, std::int64_t a,
           std::int64_t b) {
    if (!graphic) return;
    const std::int64_t u = std::max<std::int64_t>(a, 0);
    const std::int64_t end = std::min<std::int64_t>(graphic->width, b);
    if (u >= end) return;
    canvas.blend(classic::crop(*graphic, static_cast<std::uint32_t>(u), 0, static_cast<std::uint32_t>(end - u),
                               graphic->height),
                 x0 + u, y0);
}

}  // namespace

void draw_spin(const widget::Spin& spin, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto* kind = ctx.control.kind.get<Kind::Spin>();
    if (!kind) return;
    const auto& r = ctx.control.rect;
    const ClassicSkin& skin = ctx.skin;
    if (kind->style & kScrollBarLook) {
        const std::int64_t track = whole((double{r.bottom} - 20) - (double{r.top} + 20));
        if (const RgbaImage* bitmap = skin.bitmap(by_colour(kVerticalTracks, kind->colour))) {
            canvas.blend(classic::crop(*bitmap, 0, 0, 13, extent(track)), whole(double{r.left} + 7),
                         whole(double{r.top} + 20));
        }
        if (const RgbaImage* up = skin.bitmap("Pfeile/PfeilO1.bmp")) {
            canvas.blend(*up, static_cast<std::int64_t>(std::floor(double{r.left} + (20.0 - up->width) / 2)),
                         static_cast<std::int64_t>(std::floor(double{r.top} + (20.0 - up->height) / 2)));
        }
        if (const RgbaImage* down = skin.bitmap("Pfeile/PfeilU1.bmp")) {
            canvas.blend(*down, static_cast<std::int64_t>(std::floor(double{r.left} + (20.0 - down->width) / 2)),
                         static_cast<std::int64_t>(std::floor(double{r.bottom} - 20 + (20.0 - down->height) / 2)));
        }
        const std::int64_t knob = spin.knob_length ? std::min<std::int64_t>(*spin.knob_length, track) : track;
        const std::int64_t offset = knob_offset(spin, track - knob);
        if (const RgbaImage* bitmap = skin.bitmap(by_colour(kVerticalKnobs, kind->colour))) {
            canvas.blend(thumb_vertical(*bitmap, knob), whole(r.left),
                         whole(double{r.top} + 20 + static_cast<double>(offset)));
        }
    } else if (kind->style & kArrowPairLook) {
        const bool brown = kind->colour >= 3;
        blend_at(canvas, skin.bitmap(brown ? "Pfeile/ScPfBraunO1.bmp" : "Pfeile/ScPfO1.bmp"), r.left, r.top);
        if (const RgbaImage* down = skin.bitmap(brown ? "Pfeile/ScPfBraunU1.bmp" : "Pfeile/ScPfU1.bmp")) {
            blend_at(canvas, down, r.left, double{r.bottom} - down->height);
        }
    }
}

void spin_targets(const widget::Spin&, std::size_t index, const rch::DialogControl& control,
                  const TargetGeometry& geometry, std::vector<InteractionTarget>& out) {
    const auto* kind = control.kind.get<Kind::Spin>();
    const auto& r = control.rect;
    if (kind && (kind->style & kScrollBarLook)) {
        // The top arrow lowers the value, the bottom arrow raises it.
        out.push_back({ev::SpinStep{index, 0}, geometry.map_rect({r.left, r.top, r.left + 20, r.top + 20})});
        out.push_back({ev::SpinStep{index, 1}, geometry.map_rect({r.left, r.bottom - 20, r.left + 20, r.bottom})});
    } else {
        const auto [upper, lower] = geometry.halves(control);
        out.push_back({ev::SpinStep{index, 1}, upper});
        out.push_back({ev::SpinStep{index, 0}, lower});
    }
}

void draw_slider(const widget::Slider& slider, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto* kind = ctx.control.kind.get<Kind::Slider>();
    if (!kind) return;
    const auto& r = ctx.control.rect;
    const ClassicSkin& skin = ctx.skin;
    if ((kind->style & (kScrollBarLook | kArrowPairLook)) == kScrollBarLook) {
        if (const RgbaImage* bitmap = skin.bitmap(by_colour(kHorizontalTracks, kind->colour))) {
            const std::int64_t free = whole(double{r.right} - r.left - 40);
            canvas.blend(classic::crop(*bitmap, 0, 0, extent(free), 13), whole(double{r.left} + 20),
                         whole(double{r.top} + 7));
        }
    }
    blend_at(canvas, skin.bitmap("Pfeile/PfeilL1.bmp"), r.left, r.top);
    blend_at(canvas, skin.bitmap("Pfeile/PfeilR1.bmp"), double{r.right} - 20, r.top);

    const std::int64_t knob = slider_knob(slider);
    const double left = slider_knob_left(r, slider, knob);
    const RgbaImage* bitmap = skin.bitmap(by_colour(kHorizontalKnobs, kind->colour));
    if (!bitmap) return;
    const double top = std::min(r.top, r.bottom);
    if (slider.knob_length) {
        canvas.blend(classic::crop(*bitmap, 0, 0, extent(knob), bitmap->height), whole(left), whole(top));
    } else {
        canvas.blend(thumb_horizontal(*bitmap, knob), whole(left), whole(top));
    }
}

void slider_targets(const widget::Slider&, std::size_t index, const rch::DialogControl& control,
                    const TargetGeometry& geometry, std::vector<InteractionTarget>& out) {
    const auto& r = control.rect;
    out.push_back({ev::Step{index, 0}, geometry.map_rect({r.left, r.top, r.left + 20, r.bottom})});
    out.push_back({ev::SliderTrack{index}, geometry.map_rect({r.left + 20, r.top, r.right - 20, r.bottom})});
    out.push_back({ev::Step{index, 1}, geometry.map_rect({r.right - 20, r.top, r.right, r.bottom})});
}

std::optional<std::int32_t> slider_page_step(const rch::Rect& rect, const widget::Range& slider, float x) {
    if (slider.knob_length) return std::nullopt;
    const double left = slider_knob_left(rect, slider, 20);
    std::int64_t step;
    if (x < left) step = -10;
    else if (x >= left + 20) step = 10;
    else return std::nullopt;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{slider.value} + step, slider.min, top_of(slider)));
}

std::int32_t slider_value_at(const rch::Rect& rect, const widget::Range& slider, float x) {
    std::int64_t free = whole(double{rect.right} - rect.left - 40 - static_cast<double>(slider_knob(slider)));
    if (free < 2) free = 1;
    const std::int64_t travel = whole(double{x} - rect.left - 20);
    const std::int64_t n = (std::int64_t{slider.max} - slider.min) * travel;
    std::int64_t q = n / free;
    if (n % free != 0 && n < 0) --q;  // rounded towards minus infinity (free is positive)
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(slider.min + q, slider.min, top_of(slider)));
}

RectF slider_knob_rect(const rch::Rect& rect, const widget::Range& slider) {
    const std::int64_t knob = slider_knob(slider);
    const double left = slider_knob_left(rect, slider, knob);
    return {static_cast<float>(left), std::min(rect.top, rect.bottom), static_cast<float>(left + static_cast<double>(knob)),
            std::max(rect.top, rect.bottom)};
}

void draw_bar(const widget::Bar& bar, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto* kind = ctx.control.kind.get<Kind::Bar>();
    if (!kind) return;
    const ClassicSkin& skin = ctx.skin;
    const std::int64_t x0 = whole(ctx.control.rect.left), y0 = whole(ctx.control.rect.top);
    const std::size_t parts = kind->parts.size();
    auto left = [&](std::size_t i) {
        const auto& [a, b] = kind->parts[i];
        return whole(std::min(a[0], b[0]));
    };
    auto right = [&](std::size_t i) {
        const auto& [a, b] = kind->parts[i];
        return whole(std::max(a[0], b[0]));
    };
    auto disabled = [&](std::size_t i) { return i < bar.disabled.size() && bar.disabled[i]; };

    blend_at(canvas, skin.picture(1130), static_cast<double>(x0), static_cast<double>(y0));
    for (std::size_t i = 0; i < parts;) {
        if (!disabled(i)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < parts && disabled(j)) ++j;
        strip(canvas, skin.picture(1133), x0, y0, left(i), right(j - 1));
        i = j;
    }
    if (bar.current < parts) strip(canvas, skin.picture(1131), x0, y0, left(bar.current), right(bar.current));
    if (ctx.view.hovered) {
        const auto* item = std::get_if<ev::Item>(&*ctx.view.hovered);
        if (item && item->control == ctx.index && item->item != bar.current && item->item < parts) {
            const std::size_t h = item->item;
            strip(canvas, skin.picture(h % 2 == 0 ? 1132 : 2510), x0, y0, left(h) - 1, right(h) + 1);
        }
    }
}

}  // namespace qz::controls
