// The remastered transition into a window dialog: the remastered nodes of the screen beneath go
// with its state, so the window is captured first and the state changes only once the capture
// has arrived; the window dialog's backdrop then shows that still, darkened, beneath it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/image.hpp"
#include "engine/world.hpp"

namespace brenlow_3_1::dialog {

// Frames a transition waits for its capture before it goes on without one: a capture that never
// comes must not leave the screen beneath shown, and the frame-rate label hidden, for good.
inline constexpr int kCaptureFrames = 30;

// The transitions waiting for their captures (a resource).
struct Transitions {
    struct Waiting {
        std::optional<std::uint64_t> request;  // none: no renderer could be asked
        std::uint16_t before = 0;
        std::uint16_t after = 0;
        int frames = 0;
    };
    std::vector<Waiting> waiting;
};

// The part of a W × H capture with the canvas's 16:9 shape, centred.
struct CaptureRegion {
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const CaptureRegion&, const CaptureRegion&) = default;
};
CaptureRegion capture_region(std::uint32_t width, std::uint32_t height);

// That part of the capture enlarged (or shrunk) to 1920 × 1080; none when the capture is not a
// whole picture or has no pixels.
std::optional<engine::Image> underlay_from_capture(const engine::Image& capture);

// The frame-rate label's visibility: hidden for the capture, inherited again afterwards.
void hide_fps_text(engine::World& world);
void show_fps_text(engine::World& world);

// Hides the frame-rate text and asks for a screenshot of the window; `finish_transition` then
// keeps the capture as the `Underlay` and moves `Screen` to `after`.
void start_transition(engine::SystemContext& cx, std::uint16_t before, std::uint16_t after);

// Every frame: finishes the transitions whose capture arrived, and those that waited
// kCaptureFrames frames in vain (as for a capture that cannot be converted).
void finish_transition(engine::SystemContext& cx);

}  // namespace brenlow_3_1::dialog
