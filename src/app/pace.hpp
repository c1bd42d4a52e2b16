// Frame pacing: every frame ends by waiting for a deadline that follows the refresh rate of the
// monitor showing the window, so the program draws no more frames than the monitor can show and
// does not depend on the driver's own waiting (which software OpenGL and some drivers skip).
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "engine/app.hpp"

namespace brenlow_3_1::pace {

using Clock = std::chrono::steady_clock;

// Below this the monitor's answer is taken for a wrong one; unknown rates count the same.
inline constexpr double kLowestRate = 30.0;
inline constexpr double kFallbackRate = 60.0;
// The sleep ends this long before the deadline; the rest is a busy wait, because a sleeping
// thread wakes up late by about that much.
inline constexpr std::chrono::nanoseconds kSpinMargin{1'500'000};

struct Pace {
    double hz = kFallbackRate;
    Clock::time_point deadline;    // the end of the current frame
    Clock::time_point next_probe;  // when the refresh rate is read again
};

// The rate frames are paced at for the monitor's answer.
double pacing_rate(std::optional<double> monitor_hz);

// One frame period at `hz`, to the nanosecond.
std::chrono::nanoseconds period_of(double hz);

// The arithmetic of one frame's end at `now`: reads the rate through `probe` when a probe is
// due, moves the deadline on by one period (or to `now` when the frame ran late, so missed
// frames are not made up) and returns how long to sleep before spinning to the deadline.
std::chrono::nanoseconds end_frame(Pace& pace, Clock::time_point now,
                                   const std::function<std::optional<double>()>& probe);

// Sleeps for `sleep`, then spins until `now()` is no longer before `deadline`. The clock and the
// sleep are given so the wait can be checked without real time passing.
void wait_until(Clock::time_point deadline, std::chrono::nanoseconds sleep,
                const std::function<Clock::time_point()>& now,
                const std::function<void(std::chrono::nanoseconds)>& sleep_for);

// The refresh rate of the monitor that shows the primary window, in hertz; empty when the
// window or its monitor's rate is unknown.
std::optional<double> monitor_refresh_rate(const engine::World& world);

// Last system of every frame: waits for the frame's deadline.
void pace_frame(engine::SystemContext& cx);

// Inserts `Pace` (rate 60 Hz, deadline and first probe now) and adds pace_frame to Last.
void plugin(engine::App& app);

}  // namespace brenlow_3_1::pace
