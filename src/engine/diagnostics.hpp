// Frame-time diagnostic: the frame rate of every frame (1 / frame time), its recent history and an
// exponentially smoothed value, for an on-screen frame-rate label.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "engine/app.hpp"

namespace engine {

struct FrameTimeDiagnostics {
    std::size_t max_history = 120;
    double smoothing = 2.0 / 121.0;  // weight of a new measurement in the smoothed value
    std::deque<double> fps_history;  // newest last, at most max_history values
    std::optional<double> smoothed_fps;

    // Adds one measurement: the first sets the smoothed value, later ones move it by `smoothing`
    // of the way toward the new value.
    void add_fps(double fps);
};

// Inserts FrameTimeDiagnostics and measures every frame in PreUpdate, so Update reads the value of
// the current frame. Frames with a frame time of 0 (the first one) are not measured.
Plugin frame_time_diagnostics(std::size_t max_history = 120, double smoothing = 2.0 / 121.0);

}  // namespace engine
