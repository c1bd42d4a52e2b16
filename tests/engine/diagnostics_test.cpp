/*
 * Runs the frame-time plugin inside an App with hand-fed frame durations and checks the smoothed
 * rate and the history it leaves in its resource.
 */
#include "engine/diagnostics.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimeDiagnostics, SmoothsTheFrameRateAndKeepsABoundedHistory) {
    engine::App app;
    app.add_plugins(engine::frame_time_diagnostics(3, 0.25));
    std::optional<double> seen_in_update;
    app.add_systems(engine::Schedule::Update, [&seen_in_update](engine::SystemContext& cx) {
        seen_in_update = cx.res<engine::FrameTimeDiagnostics>()->smoothed_fps;
    });
    app.update(0.1);  // first frame: frame time 0, nothing measured
    EXPECT_FALSE(seen_in_update.has_value());
    app.update(1.0 / 50.0);
    // The rate is already there in the frame that measured it, so the plugin works before this
    // Update system.
    ASSERT_TRUE(seen_in_update.has_value());
    EXPECT_NEAR(*seen_in_update, 50.0, 1e-9);
    app.update(1.0 / 100.0);  // 50 + 0.25 * (100 - 50)
    EXPECT_NEAR(*seen_in_update, 62.5, 1e-9);
    app.update(1.0 / 100.0);  // 62.5 + 0.25 * 37.5
    app.update(1.0 / 20.0);
    const auto& d = *app.world().resource<engine::FrameTimeDiagnostics>();
    EXPECT_NEAR(*d.smoothed_fps, 71.875 + 0.25 * (20.0 - 71.875), 1e-9);
    // Four rates were measured (50, 100, 100, 20), so the 50 has dropped out.
    ASSERT_EQ(d.fps_history.size(), 3u);
    EXPECT_NEAR(d.fps_history.front(), 100.0, 1e-9);
    EXPECT_NEAR(d.fps_history.back(), 20.0, 1e-9);
}

}  // namespace
