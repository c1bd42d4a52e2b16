// The frame-rate label: the smoothed frames per second in a small box in the window's top-left
// corner, above everything else, in every state of the application.
#pragma once

#include <string>

#include "engine/app.hpp"

namespace brenlow_3_1::fps {

// Marks the label (the dialog presentation hides it while it captures the screen).
struct FpsText {};

// What the label shows before the first measurement.
inline constexpr const char* kNoMeasurement = "\u2013 fps";
// The label changes at most this often, so it stays readable.
inline constexpr float kUpdateInterval = 0.25f;

// "60 fps" for a smoothed rate of 59.7: the rate rounded to a whole number.
std::string label_text(double smoothed_fps);

// Adds the frame-time diagnostic (120 frames, smoothing 2/121), spawn_fps_text at start-up and
// update_fps_text every frame.
void plugin(engine::App& app);

void spawn_fps_text(engine::SystemContext& cx);
void update_fps_text(engine::SystemContext& cx);

}  // namespace brenlow_3_1::fps
