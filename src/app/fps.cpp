/*
 * Shows the frame rate as a text label, spawned once at start-up and rewritten from the smoothed
 * value in the FrameTimeDiagnostics resource. The update finds its label through the FpsText
 * marker, so the two systems share no entity handle.
 */
#include "app/fps.hpp"

#include <fmt/format.h>

#include "engine/diagnostics.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"

namespace brenlow_3_1::fps {

namespace {

// Time since the last refresh, kept between runs as a system-local value of update_fps_text.
struct Timer {
    float seconds = 0.0f;
};

}  // namespace

std::string label_text(double smoothed_fps) { return fmt::format("{:.0f} fps", smoothed_fps); }

void plugin(engine::App& app) {
    app.add_plugins(engine::frame_time_diagnostics(120, 2.0 / 121.0));
    app.add_systems(engine::Schedule::Startup, engine::SystemNode(spawn_fps_text).named("fps::spawn_fps_text"));
    app.add_systems(engine::Schedule::Update, engine::SystemNode(update_fps_text).named("fps::update_fps_text"));
}

void spawn_fps_text(engine::SystemContext& cx) {
    using namespace engine::ui;
    Node node;
    node.position = Position::Absolute;
    node.left = Val::px(8);
    node.top = Val::px(8);
    node.padding = Edges::xy(8, 3);
    Text text;
    text.text = kNoMeasurement;
    text.font = default_font(cx.world());  // the engine's built-in font
    text.size = 18.0f;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    text.wrap = false;
    cx.commands()
        .spawn()
        .insert(node)
        .insert(std::move(text))
        .insert(BackgroundColor{{0.0f, 0.0f, 0.0f, 0.55f}})
        .insert(CornerRadius::all(5.0f))
        .insert(ZIndex{100, true})
        .insert(Pickable::ignore())
        .insert(FpsText{});
}

void update_fps_text(engine::SystemContext& cx) {
    Timer& timer = cx.local<Timer>();
    const auto* time = cx.res<engine::Time>();
    timer.seconds += time != nullptr ? time->delta_f32() : 0.0f;
    // With frames of 0.1 s the sum reaches 0.3 on the third frame and the label is refreshed; the
    // 0.05 s beyond the interval is dropped by the reset.
    if (timer.seconds < kUpdateInterval) return;
    // Reset before the measurement is looked up, so when there is none yet the text stays as it is
    // and the next try comes a full interval later.
    timer.seconds = 0.0f;
    const auto* diagnostics = cx.res<engine::FrameTimeDiagnostics>();
    if (diagnostics == nullptr || !diagnostics->smoothed_fps) return;
    const std::string label = label_text(*diagnostics->smoothed_fps);
    engine::World& world = cx.world();
    for (engine::Entity e : world.with<FpsText>())
        if (auto* text = world.get<engine::ui::Text>(e)) text->text = label;
}

}  // namespace brenlow_3_1::fps
