// Animations: a control's picture frames, cross-faded while they play.
#include <algorithm>
#include <cmath>

#include "qz_screens/controls/controls.hpp"

namespace qz::controls {

// Wraps both indices at the frame count, so with 3 frames and current 2 it gives (2, 0, blend).
// The factor is 0 when the control is not playing or has at most one frame, which leaves the first
// index's picture unmixed. Counting an empty list as 1 avoids a modulo by zero, but the returned 0
// then points at no frame, so a caller must test for empty first, as draw_anim does.
std::tuple<std::size_t, std::size_t, float> anim_frame_blend(const widget::Anim& anim, float blend) {
    const std::size_t n = std::max<std::size_t>(anim.frames.size(), 1);
    const float factor = anim.playing && anim.frames.size() > 1 ? blend : 0.0f;
    return {anim.current % n, (anim.current + 1) % n, factor};
}

void draw_anim(const widget::Anim& anim, ClassicCanvas& canvas, const DrawContext& ctx) {
    if (anim.frames.empty()) return;
    const auto [i0, i1, f] = anim_frame_blend(anim, ctx.blend);
    const RgbaImage* p0 = ctx.skin.picture(anim.frames[i0]);
    const RgbaImage* p1 = ctx.skin.picture(anim.frames[i1]);
    // Both pictures are needed even at factor 0; with a single frame the two indices are the same.
    if (!p0 || !p1) return;
    const auto& r = ctx.control.rect;
    ClipArea area(canvas, whole(r.left), whole(r.top), whole(r.right), whole(r.bottom));
    const std::int64_t w = std::max(p0->width, p1->width), h = std::max(p0->height, p1->height);
    // Pixels outside a picture or with alpha 0 take the fallback, the background already there, so
    // frames of different sizes fade against it.
    auto source = [](const RgbaImage& p, std::int64_t px, std::int64_t py, std::uint32_t fallback) {
        if (px >= p.width || py >= p.height) return fallback;
        const std::size_t i = (static_cast<std::size_t>(py) * p.width + static_cast<std::size_t>(px)) * 4;
        if (p.pixels[i + 3] == 0) return fallback;
        return rgba(p.pixels[i], p.pixels[i + 1], p.pixels[i + 2], p.pixels[i + 3]);
    };
    // Picture pixel (px, py) lies at (px + dx, py + dy) of the area.
    ClassicCanvas& pixels = area.pixels;
    // The bounds skip pixels outside the area: with dy = -5 the first row read is 5.
    for (std::int64_t py = std::max<std::int64_t>(0, -area.dy); py < h && py + area.dy < pixels.height; ++py) {
        for (std::int64_t px = std::max<std::int64_t>(0, -area.dx); px < w && px + area.dx < pixels.width; ++px) {
            std::uint32_t& out = pixels.pixels[static_cast<std::size_t>(py + area.dy) * pixels.width +
                                               static_cast<std::size_t>(px + area.dx)];
            const std::uint32_t a = source(*p0, px, py, out);
            const std::uint32_t b = source(*p1, px, py, out);
            std::uint32_t result = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const float ca = static_cast<float>((a >> shift) & 0xFF);
                const float cb = static_cast<float>((b >> shift) & 0xFF);
                // For example, 100 and 200 at f = 0.25 give 125.
                const float v = std::round(ca + (cb - ca) * f);
                result |= static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f)) << shift;
            }
            out = result;
        }
    }
    // The mixed pixels are only in area.pixels until this call, so it has to follow the loops.
    area.put_back(canvas);
}

}  // namespace qz::controls
