/*
 * Measures the frame rate once per frame from Time and keeps it in a resource as a bounded history
 * and a smoothed value.
 */
#include "engine/diagnostics.hpp"

namespace engine {

void FrameTimeDiagnostics::add_fps(double fps) {
    // With the default weight 2/121, a smoothed 60 and a new 181 give 60 + 121 * 2/121 = 62.
    if (smoothed_fps) *smoothed_fps += smoothing * (fps - *smoothed_fps);
    else smoothed_fps = fps;
    fps_history.push_back(fps);
    while (fps_history.size() > max_history) fps_history.pop_front();
}

Plugin frame_time_diagnostics(std::size_t max_history, double smoothing) {
    return [max_history, smoothing](App& app) {
        FrameTimeDiagnostics d;
        d.max_history = max_history;
        d.smoothing = smoothing;
        app.insert_resource(std::move(d));
        app.add_systems(Schedule::PreUpdate, SystemNode([](SystemContext& cx) {
                                                 const auto* time = cx.res<Time>();
                                                 // Also keeps the division below from dividing by
                                                 // zero.
                                                 if (!time || time->delta <= 0.0) return;
                                                 if (auto* d = cx.res_mut<FrameTimeDiagnostics>()) d->add_fps(1.0 / time->delta);
                                             }).named("frame_time_diagnostics"));
    };
}

}  // namespace engine
