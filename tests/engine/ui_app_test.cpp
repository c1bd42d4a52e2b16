// The UI in a running application: nodes are drawn into the window's frame (and its
// screenshot), and the window's mouse events reach the nodes as pointer events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/pick.hpp"
#include "engine/ui/plugin.hpp"

namespace {

using engine::App;
using engine::Entity;
using engine::Schedule;
using engine::SystemContext;
using namespace engine::ui;

void push_button(Uint32 type, int x, int y, int clicks) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

struct Seen {
    std::vector<std::string> events;
    std::optional<engine::Image> shot;
    std::uint64_t asked = 0;
};

TEST(UiPlugin, NodesAreDrawnAndClickedInTheApp) {
    engine::WindowSettings settings;
    settings.title = "ui plugin test";
    settings.width = 320;
    settings.height = 200;
    App app;
    app.add_plugins(engine::window_plugin(settings));
    if (app.world().resource<engine::PrimaryWindow>() == nullptr) GTEST_SKIP() << "no window";
    app.add_plugins(ui_plugin());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // A button of 100 x 50 UI pixels at (20, 10), under a UI scale of 2.
    app.world().insert_resource(UiScale{2.0f});
    engine::World& w = app.world();
    const Entity button = w.spawn();
    Node n;
    n.position = Position::Absolute;
    n.left = Val::px(20);
    n.top = Val::px(10);
    n.width = Val::px(100);
    n.height = Val::px(50);
    w.insert(button, n);
    w.insert(button, BackgroundColor{{1, 0, 0, 1}});
    app.insert_resource(Seen{});
    w.observe<PointerClick>(button, [](SystemContext& cx, const PointerClick& e, Entity) {
        cx.res_mut<Seen>()->events.push_back("click x" + std::to_string(e.clicks));
    });
    w.observe<PointerOver>(button, [](SystemContext& cx, const PointerOver&, Entity) {
        cx.res_mut<Seen>()->events.push_back("over");
    });
    app.add_systems(Schedule::Update, [](SystemContext& cx) {
        Seen& seen = *cx.res_mut<Seen>();
        for (auto& m : cx.read<engine::ScreenshotCaptured>())
            if (m.request == seen.asked) seen.shot = m.picture;
        if (seen.asked == 0) seen.asked = cx.res_mut<engine::ScreenshotRequests>()->request();
    });

    app.update();  // drawn (and laid out) for the first time
    // At window (50, 30): inside the button, which spans (40, 20) .. (240, 120).
    push_button(SDL_MOUSEBUTTONDOWN, 50, 30, 2);
    push_button(SDL_MOUSEBUTTONUP, 50, 30, 2);
    app.update();

    const Seen& seen = *app.world().resource<Seen>();
    EXPECT_EQ(seen.events, (std::vector<std::string>{"over", "click x2"}));
    ASSERT_TRUE(seen.shot.has_value());
    EXPECT_EQ(seen.shot->pixel(41, 21), (engine::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(seen.shot->pixel(239, 119), (engine::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(seen.shot->pixel(241, 60), (engine::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(seen.shot->pixel(39, 60), (engine::Rgba{0, 0, 0, 255}));
}

}  // namespace
