/*
 * Carries a dialog change through a screenshot. start_transition queues an entry with its request
 * number; finish_transition, run every frame, pairs arrived captures with entries by that number
 * and hands each settled entry to finish, which stores the still, brings the frame-rate label back
 * and sets the next state. The still is the capture's centred 16:9 part, cut out by capture_region
 * and scaled to the canvas size. An entry without a usable capture takes the same path with an
 * empty still.
 */
#include "app/dialog/transition.hpp"

#include <algorithm>
#include <cmath>

#include "app/dialog/state.hpp"
#include "app/fps.hpp"
#include "app/screen.hpp"
#include "engine/app.hpp"
#include "engine/platform.hpp"
#include "engine/ui/node.hpp"

namespace brenlow_3_1::dialog {
namespace {

constexpr double kCanvasWidth = 1920.0;
constexpr double kCanvasHeight = 1080.0;

void set_fps_visibility(engine::World& world, engine::ui::Visibility visibility) {
    for (const engine::Entity e : world.with<fps::FpsText>()) world.insert(e, visibility);
}

void finish(engine::SystemContext& cx, const Transitions::Waiting& w, std::optional<engine::Image> picture) {
    engine::World& world = cx.world();
    if (!world.has_resource<Underlay>()) world.insert_resource(Underlay{});
    Underlay& underlay = *cx.res_mut<Underlay>();
    // Assigned even when there is no picture, so a still left by an earlier transition is not kept
    // under the new dialog number.
    underlay.picture = std::move(picture);
    underlay.dialog = w.before;
    show_fps_text(world);
    cx.set_next_state(Screen::in_dialog(w.after));
}

}  // namespace

// The scale g is that of the largest canvas that fits, and the leftover is split evenly. For 1920
// × 1200, g = min(1, 1.11) = 1, which gives x = 0, y = 60 and a region of 1920 × 1080. A side of
// zero makes g zero and the region empty.
CaptureRegion capture_region(std::uint32_t width, std::uint32_t height) {
    const double W = width, H = height;
    const double g = std::min(W / kCanvasWidth, H / kCanvasHeight);
    // Clamped before the cast, since converting a negative or too large double to an unsigned
    // integer is undefined.
    const auto cut = [](double v, double hi) { return static_cast<std::uint32_t>(std::clamp(std::trunc(v), 0.0, hi)); };
    CaptureRegion r;
    r.x = cut((W - kCanvasWidth * g) / 2.0, W);
    r.y = cut((H - kCanvasHeight * g) / 2.0, H);
    // Limited to what lies right of x, so that rounding cannot push the region past the capture's
    // edge; the row copy relies on this.
    r.width = std::min(width - r.x, cut(kCanvasWidth * g, W));
    r.height = std::min(height - r.y, cut(kCanvasHeight * g, H));
    return r;
}

std::optional<engine::Image> underlay_from_capture(const engine::Image& capture) {
    // The copy below indexes by width and height alone, so the buffer must hold exactly four bytes
    // for each pixel.
    if (capture.pixels.size() != std::size_t{capture.width} * capture.height * 4) return std::nullopt;
    const CaptureRegion r = capture_region(capture.width, capture.height);
    if (r.width == 0 || r.height == 0) return std::nullopt;
    engine::Image part;
    part.width = r.width;
    part.height = r.height;
    part.pixels.resize(std::size_t{r.width} * r.height * 4);
    for (std::uint32_t y = 0; y < r.height; ++y) {
        const std::uint8_t* from = &capture.pixels[(std::size_t{r.y + y} * capture.width + r.x) * 4];
        std::copy_n(from, std::size_t{r.width} * 4, &part.pixels[std::size_t{y} * r.width * 4]);
    }
    return engine::resize(part, static_cast<std::uint32_t>(kCanvasWidth), static_cast<std::uint32_t>(kCanvasHeight),
                          engine::Filter::Triangle);
}

void hide_fps_text(engine::World& world) { set_fps_visibility(world, engine::ui::Visibility::Hidden); }
void show_fps_text(engine::World& world) { set_fps_visibility(world, engine::ui::Visibility::Inherited); }

void start_transition(engine::SystemContext& cx, std::uint16_t before, std::uint16_t after) {
    engine::World& world = cx.world();
    hide_fps_text(world);
    Transitions::Waiting waiting{std::nullopt, before, after, 0};
    if (auto* requests = cx.res_mut<engine::ScreenshotRequests>()) waiting.request = requests->request();
    if (!world.has_resource<Transitions>()) world.insert_resource(Transitions{});
    cx.res_mut<Transitions>()->waiting.push_back(waiting);
}

void finish_transition(engine::SystemContext& cx) {
    const auto* transitions = cx.res<Transitions>();
    if (transitions == nullptr || transitions->waiting.empty()) return;
    const auto captures = cx.read<engine::ScreenshotCaptured>();
    std::vector<Transitions::Waiting> waiting = cx.res_mut<Transitions>()->waiting;
    std::vector<Transitions::Waiting> still;
    for (Transitions::Waiting& w : waiting) {
        const auto capture = std::find_if(captures.begin(), captures.end(), [&](const engine::ScreenshotCaptured& c) {
            return w.request && c.request == *w.request;
        });
        if (capture != captures.end()) {
            finish(cx, w, underlay_from_capture(capture->picture));
        } else if (!w.request || ++w.frames >= kCaptureFrames) {
            // An entry without a request ends up here on its first check, one with a request on
            // its thirtieth check without a capture.
            finish(cx, w, std::nullopt);
        } else {
            still.push_back(w);
        }
    }
    cx.res_mut<Transitions>()->waiting = std::move(still);
}

}  // namespace brenlow_3_1::dialog
