// The frame-rate label: its node, the dash before the first measurement, and the update at most
// four times a second from the smoothed frame rate.
#include "app/fps.hpp"

#include <gtest/gtest.h>

#include "engine/diagnostics.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"

namespace brenlow_3_1::fps {
namespace {

TEST(FpsLabel, TextOfTheRate) {
    const std::vector<std::pair<double, std::string>> cases = {
        {59.7, "60 fps"}, {60.0, "60 fps"}, {59.4, "59 fps"}, {0.2, "0 fps"}, {143.9, "144 fps"}, {1000.0, "1000 fps"},
    };
    for (const auto& [rate, text] : cases) EXPECT_EQ(label_text(rate), text) << rate;
}

struct Rig {
    engine::App app;
    Rig() {
        app.add_plugins(plugin);
        app.update(0.0);
    }
    engine::Entity label() {
        const auto labels = app.world().with<FpsText>();
        EXPECT_EQ(labels.size(), 1u);
        return labels.empty() ? engine::Entity{} : labels.front();
    }
    std::string text() {
        const auto* t = app.world().get<engine::ui::Text>(label());
        return t ? t->text : "<no text>";
    }
};

TEST(FpsLabel, TheNode) {
    Rig rig;
    engine::World& w = rig.app.world();
    const engine::Entity e = rig.label();
    ASSERT_TRUE(w.get<engine::ui::Text>(e));
    EXPECT_EQ(rig.text(), "\u2013 fps");
    const auto& text = *w.get<engine::ui::Text>(e);
    EXPECT_EQ(text.size, 18.0f);
    EXPECT_EQ(text.color, (engine::Color{1, 1, 1, 1}));
    // The engine's built-in font, which the system's font folder holds here.
    EXPECT_TRUE(text.font);
    EXPECT_EQ(text.font, engine::ui::default_font(w));
    const auto& node = *w.get<engine::ui::Node>(e);
    EXPECT_EQ(node.position, engine::ui::Position::Absolute);
    EXPECT_EQ(node.left, engine::ui::Val::px(8));
    EXPECT_EQ(node.top, engine::ui::Val::px(8));
    EXPECT_EQ(node.padding, (engine::ui::Edges{8, 3, 8, 3}));
    EXPECT_EQ(w.get<engine::ui::BackgroundColor>(e)->color, (engine::Color{0, 0, 0, 0.55f}));
    EXPECT_EQ(w.get<engine::ui::CornerRadius>(e)->top_left, 5.0f);
    EXPECT_EQ(w.get<engine::ui::CornerRadius>(e)->bottom_right, 5.0f);
    EXPECT_EQ(w.get<engine::ui::ZIndex>(e)->value, 100);
    EXPECT_TRUE(w.get<engine::ui::ZIndex>(e)->global);
    EXPECT_FALSE(w.get<engine::ui::Pickable>(e)->hoverable);
    EXPECT_FALSE(w.get<engine::ui::Pickable>(e)->blocks);
    EXPECT_FALSE(w.parent(e));
    const auto* d = w.resource<engine::FrameTimeDiagnostics>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->max_history, 120u);
    EXPECT_DOUBLE_EQ(d->smoothing, 0.01652892561983471);
}

TEST(FpsLabel, ChangesAtMostFourTimesASecond) {
    Rig rig;
    // Frames of 0.1 s (10 fps): the timer reaches 0.25 s in the third frame.
    rig.app.update(0.1);
    rig.app.update(0.1);
    EXPECT_EQ(rig.text(), "\u2013 fps");
    rig.app.update(0.1);
    EXPECT_EQ(rig.text(), "10 fps");
    // The timer was reset, not reduced: the rate changes, the label waits a quarter second more.
    rig.app.update(0.0625);
    rig.app.update(0.0625);
    rig.app.update(0.0625);
    EXPECT_EQ(rig.text(), "10 fps");
    rig.app.update(0.0625);
    const double smoothed = *rig.app.world().resource<engine::FrameTimeDiagnostics>()->smoothed_fps;
    EXPECT_GT(smoothed, 10.0);
    EXPECT_EQ(rig.text(), label_text(smoothed));
}

TEST(FpsLabel, KeepsItsTextWithoutAMeasurement) {
    Rig rig;
    rig.app.world().remove_resource<engine::FrameTimeDiagnostics>();
    rig.app.update(0.3);
    EXPECT_EQ(rig.text(), "\u2013 fps");
}

}  // namespace
}  // namespace brenlow_3_1::fps
