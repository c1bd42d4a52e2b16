/*
 * Holds each frame back until a deadline that moves on by one period of the monitor's rate.
 * pace_frame runs in the Last schedule: end_frame moves the deadline kept in the Pace resource and
 * works out a sleep, then wait_until sleeps and spins away the rest.
 */
#include "app/pace.hpp"

#include <cmath>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/platform.hpp"

namespace brenlow_3_1::pace {

namespace {

void pause_hint() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

double pacing_rate(std::optional<double> monitor_hz) {
    // No answer, a rate under 30 and NaN all give 60, so period_of never divides by zero here.
    return monitor_hz && *monitor_hz >= kLowestRate ? *monitor_hz : kFallbackRate;
}

std::chrono::nanoseconds period_of(double hz) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(1.0 / hz));
}

std::chrono::nanoseconds end_frame(Pace& pace, Clock::time_point now,
                                   const std::function<std::optional<double>()>& probe) {
    if (now >= pace.next_probe) {
        pace.next_probe = now + std::chrono::seconds(1);
        pace.hz = pacing_rate(probe());
    }
    // At 60 Hz a deadline of 100 ms moves to about 116.7 ms; if the frame ends at 130 ms it
    // becomes 130 ms and there is no wait.
    pace.deadline = std::max(pace.deadline + period_of(pace.hz), now);
    const auto remaining = pace.deadline - now;
    // Too little is left for a sleep; wait_until spins for it.
    if (remaining < kSpinMargin) return std::chrono::nanoseconds::zero();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(remaining) - kSpinMargin;
}

void wait_until(Clock::time_point deadline, std::chrono::nanoseconds sleep,
                const std::function<Clock::time_point()>& now,
                const std::function<void(std::chrono::nanoseconds)>& sleep_for) {
    if (sleep > std::chrono::nanoseconds::zero()) sleep_for(sleep);
    while (now() < deadline) pause_hint();
}

std::optional<double> monitor_refresh_rate(const engine::World& world) {
    const auto* primary = world.resource<engine::PrimaryWindow>();
    if (primary == nullptr || primary->window == nullptr) return std::nullopt;
    return primary->window->refresh_rate_hz();
}

void pace_frame(engine::SystemContext& cx) {
    auto* pace = cx.res_mut<Pace>();
    if (pace == nullptr) return;
    const engine::World& world = cx.world();
    // This comes before the wait because it moves the deadline that the wait reads.
    const auto sleep = end_frame(*pace, Clock::now(), [&world] { return monitor_refresh_rate(world); });
    wait_until(
        pace->deadline, sleep, [] { return Clock::now(); },
        [](std::chrono::nanoseconds d) { std::this_thread::sleep_for(d); });
}

void plugin(engine::App& app) {
    const auto now = Clock::now();
    app.insert_resource(Pace{kFallbackRate, now, now});
    app.add_systems(engine::Schedule::Last, engine::SystemNode(pace_frame).named("pace::pace_frame"));
}

}  // namespace brenlow_3_1::pace
