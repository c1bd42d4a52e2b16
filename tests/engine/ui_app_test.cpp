// The UI in a running application: nodes are drawn into the window's frame (and its
// screenshot), and the window's mouse events reach the nodes as pointer events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform.hpp"
#include "engine/renderer.hpp"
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

struct AppSeen {
    std::vector<std::string> events;
    std::optional<engine::Image> shot;
    std::uint64_t asked = 0;
};

// A 320 × 200 window with the UI plugin; false where no window can be opened.
bool open_ui_app(App& app, const char* title) {
    engine::WindowSettings settings;
    settings.title = title;
    settings.width = 320;
    settings.height = 200;
    app.add_plugins(engine::window_plugin(settings));
    if (app.world().resource<engine::PrimaryWindow>() == nullptr) return false;
    app.add_plugins(ui_plugin());
    return true;
}

TEST(UiPlugin, NodesAreDrawnAndClickedInTheApp) {
    App app;
    if (!open_ui_app(app, "ui plugin test")) GTEST_SKIP() << "no window";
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
    app.insert_resource(AppSeen{});
    w.observe<PointerClick>(button, [](SystemContext& cx, const PointerClick& e, Entity) {
        cx.res_mut<AppSeen>()->events.push_back("click x" + std::to_string(e.clicks));
    });
    w.observe<PointerOver>(button, [](SystemContext& cx, const PointerOver&, Entity) {
        cx.res_mut<AppSeen>()->events.push_back("over");
    });
    app.add_systems(Schedule::Update, [](SystemContext& cx) {
        AppSeen& seen = *cx.res_mut<AppSeen>();
        for (auto& m : cx.read<engine::ScreenshotCaptured>())
            if (m.request == seen.asked) seen.shot = m.picture;
        if (seen.asked == 0) seen.asked = cx.res_mut<engine::ScreenshotRequests>()->request();
    });

    app.update();  // drawn (and laid out) for the first time
    // At window (50, 30): inside the button, which spans (40, 20) .. (240, 120).
    push_button(SDL_MOUSEBUTTONDOWN, 50, 30, 2);
    push_button(SDL_MOUSEBUTTONUP, 50, 30, 2);
    app.update();

    const AppSeen& seen = *app.world().resource<AppSeen>();
    EXPECT_EQ(seen.events, (std::vector<std::string>{"over", "click x2"}));
    ASSERT_TRUE(seen.shot.has_value());
    EXPECT_EQ(seen.shot->pixel(41, 21), (engine::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(seen.shot->pixel(239, 119), (engine::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(seen.shot->pixel(241, 60), (engine::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(seen.shot->pixel(39, 60), (engine::Rgba{0, 0, 0, 255}));
}

// The UI goes over the DrawList of every frame, also when the UI itself did not change and only
// what lies beneath it did; custom materials of nodes stay at their node under a moved camera.
TEST(UiPlugin, KeptUiGoesOverEachFramesDrawListAndCamera) {
    App app;
    if (!open_ui_app(app, "ui layer app test")) GTEST_SKIP() << "no window";
    engine::World& w = app.world();

    auto node = [&](float x, float y, float width, float height) {
        const Entity e = w.spawn();
        Node n;
        n.position = Position::Absolute;
        n.left = Val::px(x);
        n.top = Val::px(y);
        n.width = Val::px(width);
        n.height = Val::px(height);
        w.insert(e, n);
        return e;
    };
    // Half-transparent white over the left half of the DrawList's rectangle, opaque green over
    // its right half, and a node drawn by a tinted material.
    w.insert(node(0, 0, 50, 100), BackgroundColor{{1, 1, 1, 0.5f}});
    w.insert(node(50, 0, 50, 100), BackgroundColor{{0, 1, 0, 1}});
    auto* assets = w.resource_mut<engine::RenderAssets>();
    const auto material = assets->materials.add(engine::Material{{}, {1, 0, 1, 1}, {}});
    w.insert(node(200, 100, 40, 40), UiMaterial{material});
    w.insert_resource(engine::Camera2d{{30, 20}});

    struct Shots {
        int frame = 0;
        std::vector<std::uint64_t> asked;
        std::vector<engine::Image> got;
    };
    app.insert_resource(Shots{});
    app.add_systems(Schedule::Update, [](SystemContext& cx) {
        Shots& s = *cx.res_mut<Shots>();
        for (auto& m : cx.read<engine::ScreenshotCaptured>())
            if (s.got.size() < s.asked.size() && m.request == s.asked[s.got.size()]) s.got.push_back(m.picture);
        // A red rectangle, then a blue one, under the nodes (the camera moves it by (-30, -20)).
        const engine::Color c = s.frame % 2 == 0 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1};
        cx.res_mut<engine::DrawList>()->draw(engine::Rect{30, 20, 100, 100}, engine::Material{{}, c, {}});
        s.asked.push_back(cx.res_mut<engine::ScreenshotRequests>()->request());
        ++s.frame;
    });
    for (int i = 0; i < 4; ++i) app.update();

    const Shots& s = *app.world().resource<Shots>();
    ASSERT_GE(s.got.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::Image& shot = s.got[i];
        const bool red = i % 2 == 0;
        const engine::Rgba under = shot.pixel(25, 50);
        EXPECT_NEAR(under.r, red ? 255 : 128, 2);
        EXPECT_NEAR(under.g, 128, 2);
        EXPECT_NEAR(under.b, red ? 128 : 255, 2);
        EXPECT_EQ(shot.pixel(75, 50), (engine::Rgba{0, 255, 0, 255}));
        EXPECT_EQ(shot.pixel(150, 50), (engine::Rgba{0, 0, 0, 255}));
        EXPECT_EQ(shot.pixel(220, 120), (engine::Rgba{255, 0, 255, 255}));
        EXPECT_EQ(shot.pixel(190, 90), (engine::Rgba{0, 0, 0, 255}));
    }
}

}  // namespace

namespace {

// A UI that did not change is not drawn again (the window keeps its picture); a recoloured node,
// a picture replaced by a different one, or a new node draws the next frame, which then shows the
// change. A picture drawn anew the same draws nothing.
TEST(UiPlugin, OnlyAChangedUiDrawsTheFrameAgain) {
    App app;
    if (!open_ui_app(app, "ui idle frames test")) GTEST_SKIP() << "no window";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::World& w = app.world();
    const Entity e = w.spawn();
    Node n;
    n.position = Position::Absolute;
    n.left = Val::px(10);
    n.top = Val::px(10);
    n.width = Val::px(40);
    n.height = Val::px(40);
    w.insert(e, n);
    w.insert(e, BackgroundColor{{1, 0, 0, 1}});
    const auto picture =
        w.resource_mut<engine::RenderAssets>()->images.add(engine::make_image(engine::Image::filled(2, 2, {0, 0, 255, 255})));
    const Entity shown = w.spawn();
    n.left = Val::px(100);
    w.insert(shown, n);
    w.insert(shown, UiImage{picture, engine::Color{1, 1, 1, 1}});
    auto presented = [&] { return w.resource<engine::Graphics>()->presented; };
    for (int i = 0; i < 3; ++i) app.update();
    const std::uint64_t idle = presented();
    for (int i = 0; i < 3; ++i) app.update();
    EXPECT_EQ(presented(), idle);

    w.resource_mut<engine::RenderAssets>()->images.get(picture)->replace(engine::Image::filled(2, 2, {0, 0, 255, 255}));
    app.update();
    EXPECT_EQ(presented(), idle) << "the same picture again";

    struct Change {
        const char* name;
        std::function<void()> apply;
        int x, y;
        engine::Rgba want;
    };
    const Change changes[] = {
        {"colour", [&] { w.get<BackgroundColor>(e)->color = {0, 1, 0, 1}; }, 30, 30, {0, 255, 0, 255}},
        {"picture",
         [&] {
             w.resource_mut<engine::RenderAssets>()->images.get(picture)->replace(
                 engine::Image::filled(2, 2, {255, 255, 0, 255}));
         },
         120, 30, {255, 255, 0, 255}},
        {"new node",
         [&] {
             const Entity added = w.spawn();
             Node m = n;
             m.left = Val::px(200);
             w.insert(added, m);
             w.insert(added, BackgroundColor{{1, 1, 1, 1}});
         },
         220, 30, {255, 255, 255, 255}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const std::uint64_t before = presented();
        c.apply();
        app.update();
        EXPECT_EQ(presented(), before + 1);
        app.update();
        // The window system may ask for the window's picture again at any time (an expose, a
        // busy machine's late one among them): such a frame is drawn whatever changed.
        const auto* input = w.resource<engine::Input>();
        if (input == nullptr || !input->exposed) {
            EXPECT_EQ(presented(), before + 1) << "the frame after";
        }
        // What the window shows is the changed UI.
        const std::uint64_t asked = w.resource_mut<engine::ScreenshotRequests>()->request();
        app.update();
        std::optional<engine::Image> shot;
        for (const auto& m : w.resource<engine::Messages<engine::ScreenshotCaptured>>()->all())
            if (m.request == asked) shot = m.picture;
        ASSERT_TRUE(shot.has_value());
        EXPECT_EQ(shot->pixel(static_cast<std::uint32_t>(c.x), static_cast<std::uint32_t>(c.y)), c.want);
    }
}

}  // namespace
