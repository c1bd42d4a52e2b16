// The looks: the cross-fade, the F9 switch, the UI scale and the sharp pixel-art material (the
// last drawn in a window on a virtual display; skipped without one).
#include "app/look.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/plugin.hpp"

namespace brenlow_3_1::look {
namespace {

namespace ui = engine::ui;

TEST(Look, ClassicLayerOpacityFollowsTheSmoothstep) {
    struct Case {
        float blend, alpha;
    };
    const Case cases[] = {{0.0f, 1.0f}, {0.25f, 0.84375f}, {0.5f, 0.5f}, {0.75f, 0.15625f}, {1.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_EQ(classic_alpha(c.blend), c.alpha) << c.blend;
}

TEST(Look, BlendStepsTowardsItsTargetAndStopsThere) {
    struct Case {
        float blend, target, dt, want;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.3f, 0.5f},   {0.5f, 0.0f, 0.3f, 0.0f},  {0.9f, 1.0f, 0.5f, 1.0f},
        {0.1f, 0.0f, 1.0f, 0.0f},   {1.0f, 1.0f, 0.1f, 1.0f},  {0.0f, 0.0f, 0.1f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(step_blend(c.blend, c.target, c.dt), c.want) << c.blend << " " << c.target;
}

TEST(Look, UiScaleFitsTheCanvasIntoTheWindow) {
    struct Case {
        float width, height;
        std::optional<float> want;
    };
    const Case cases[] = {
        {1600, 900, 1600.0f / 1920.0f}, {1920, 1200, 1.0f}, {2560, 1080, 1.0f},
        {3840, 2160, 2.0f},             {0, 0, std::nullopt}, {1600, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = fitted_ui_scale(c.width, c.height);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.width << " x " << c.height;
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.want) << c.width << " x " << c.height;
        }
    }
    EXPECT_NEAR(*fitted_ui_scale(1600, 900), 0.8333f, 0.0001f);
}

// The look plugin in an application without a window: keys are pressed by hand.
struct LookRig {
    engine::App app;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    engine::Handle<engine::Material> material;
    std::vector<engine::Entity> layer;

    LookRig() {
        app.insert_resource(engine::Input{});
        app.add_plugins(plugin);
        engine::logger("brenlow_3_1::look")->sinks().push_back(sink);
        engine::World& w = app.world();
        const engine::Entity stage = w.spawn();
        const auto image = w.resource_mut<engine::RenderAssets>()->images.add(
            engine::make_image(engine::Image::filled(4, 4, {1, 2, 3, 255})));
        material = spawn_classic_layer(w, stage, image);
        layer = w.with<ClassicLayer>();
        app.update(0.0);
    }
    ~LookRig() {
        auto& sinks = engine::logger("brenlow_3_1::look")->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    }
    void frame(double dt, bool f9 = false) {
        auto* input = app.world().resource_mut<engine::Input>();
        input->keys.next_frame();
        if (f9) {
            input->keys.press(engine::PhysicalKey::F9);
            input->keys.release(engine::PhysicalKey::F9);
        }
        app.update(dt);
    }
    const Look& look() { return *app.world().resource<Look>(); }
    float material_alpha() { return app.world().resource<engine::RenderAssets>()->materials.get(material)->tint.a; }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& m : sink->last_raw()) out.emplace_back(m.payload.begin(), m.payload.end());
        return out;
    }
};

TEST(Look, StartsInTheClassicLook) {
    LookRig rig;
    EXPECT_EQ(rig.look().blend, 0.0f);
    EXPECT_FALSE(rig.look().remastered);
    EXPECT_TRUE(rig.look().allowed);
    EXPECT_EQ(rig.material_alpha(), 1.0f);
}

TEST(Look, F9FadesToTheOtherLookAndBackFromMidWay) {
    LookRig rig;
    rig.frame(0.15, true);
    EXPECT_TRUE(rig.look().remastered);
    EXPECT_EQ(rig.lines(), (std::vector<std::string>{"Remastered look"}));
    EXPECT_NEAR(rig.look().blend, 0.25f, 1e-6f);
    rig.frame(0.15);
    EXPECT_NEAR(rig.look().blend, 0.5f, 1e-6f);
    EXPECT_NEAR(rig.material_alpha(), 0.5f, 1e-6f);
    for (const engine::Entity e : {rig.layer[0], rig.layer[1]})
        EXPECT_NEAR(rig.app.world().get<ui::BackgroundColor>(e)->color.a, 0.5f, 1e-6f);

    // Turned round half-way: back at the same speed, stopping at 0.
    rig.frame(0.15, true);
    EXPECT_FALSE(rig.look().remastered);
    EXPECT_EQ(rig.lines(), (std::vector<std::string>{"Remastered look", "Classic look"}));
    EXPECT_NEAR(rig.look().blend, 0.25f, 1e-6f);
    rig.frame(1.0);
    EXPECT_EQ(rig.look().blend, 0.0f);
    EXPECT_EQ(rig.material_alpha(), 1.0f);

    // A long frame stops the fade exactly at 1.
    rig.frame(0.0, true);
    rig.frame(5.0);
    EXPECT_EQ(rig.look().blend, 1.0f);
    EXPECT_EQ(rig.material_alpha(), 0.0f);
}

TEST(Look, F9ChangesNothingWhereTheDialogHasNoRendition) {
    LookRig rig;
    rig.app.world().resource_mut<Look>()->allowed = false;
    rig.frame(0.1, true);
    rig.frame(0.1);
    EXPECT_FALSE(rig.look().remastered);
    EXPECT_EQ(rig.look().blend, 0.0f);
    EXPECT_TRUE(rig.lines().empty());
}

TEST(Look, AHeldKeyIsNoFreshPress) {
    LookRig rig;
    rig.frame(0.1, true);
    auto* input = rig.app.world().resource_mut<engine::Input>();
    input->keys.next_frame();
    input->keys.held.insert(engine::PhysicalKey::F9);  // still down, not pressed again
    rig.app.update(0.1);
    EXPECT_TRUE(rig.look().remastered);
    EXPECT_EQ(rig.lines().size(), 1u);
}

TEST(Look, UiScaleFollowsThePrimaryWindow) {
    engine::WindowSettings settings;
    settings.title = "ui scale test";
    settings.width = 480;
    settings.height = 360;
    engine::App app;
    app.add_plugins(engine::window_plugin(settings));
    if (app.world().resource<engine::PrimaryWindow>() == nullptr) GTEST_SKIP() << "no window";
    app.add_plugins(ui::ui_plugin());
    app.add_plugins(plugin);
    app.update();
    // 480 / 1920 = 0.25 across, 360 / 1080 = 0.333 down: the width decides.
    EXPECT_FLOAT_EQ(app.world().resource<ui::UiScale>()->scale, 0.25f);
}

// ---- the sharp material on screen ----

using Rgb = std::array<int, 3>;

Rgb rgb(const engine::Image& shot, int x, int y) {
    const engine::Rgba p = shot.pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    return {p.r, p.g, p.b};
}

struct Shot {
    std::uint64_t asked = 0;
    std::optional<engine::Image> picture;
};

// Draws one frame and the next, and returns the screenshot of the first.
std::optional<engine::Image> screenshot(engine::App& app) {
    app.world().insert_resource(Shot{});
    app.world().resource_mut<Shot>()->asked = app.world().resource_mut<engine::ScreenshotRequests>()->request();
    for (int i = 0; i < 3 && !app.world().resource<Shot>()->picture; ++i) app.update();
    return app.world().resource<Shot>()->picture;
}

// One screen row or column through the drawn picture, split into solid runs (exactly one of the
// two colours) and blended pixels between them.
struct Runs {
    std::vector<int> solid;    // length of each solid run
    std::vector<int> seams;    // blended pixels before each run after the first
    std::vector<Rgb> colours;  // colour of each run
};

Runs runs(const std::vector<Rgb>& line, const Rgb& a, const Rgb& b) {
    Runs out;
    int blended = 0;
    for (const Rgb& p : line) {
        if (p != a && p != b) {
            ++blended;
            continue;
        }
        if (!out.colours.empty() && out.colours.back() == p && blended == 0) {
            ++out.solid.back();
            continue;
        }
        if (!out.colours.empty()) out.seams.push_back(blended);
        out.colours.push_back(p);
        out.solid.push_back(1);
        blended = 0;
    }
    return out;
}

TEST(SharpMaterial, EverySourcePixelASolidBlockAtFactor2_25) {
    engine::WindowSettings settings;
    settings.title = "sharp material test";
    settings.width = 160;
    settings.height = 120;
    engine::App app;
    app.add_plugins(engine::window_plugin(settings));
    if (app.world().resource<engine::PrimaryWindow>() == nullptr) GTEST_SKIP() << "no window";
    app.add_plugins(ui::ui_plugin());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    app.world().insert_resource(engine::ClearColor{{0.0f, 0.4f, 0.0f, 1.0f}});
    app.add_systems(engine::Schedule::Update, [](engine::SystemContext& cx) {
        for (auto& m : cx.read<engine::ScreenshotCaptured>())
            if (auto* shot = cx.res_mut<Shot>(); shot && m.request == shot->asked) shot->picture = m.picture;
    });

    // A 16 × 8 checker of two colours, shown 2.25 times its size at (10, 10) with UI scale 1.
    const Rgb a{200, 40, 10};
    const Rgb b{20, 100, 240};
    const int w = 16, h = 8;
    engine::Image checker = engine::Image::filled(w, h, {0, 0, 0, 255});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb& c = (x + y) % 2 == 0 ? a : b;
            checker.set_pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                              {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                               static_cast<std::uint8_t>(c[2]), 255});
        }
    engine::World& world = app.world();
    const auto image = world.resource_mut<engine::RenderAssets>()->images.add(
        engine::make_image(std::move(checker), {engine::SampleFilter::Linear, engine::SampleWrap::Clamp}));
    const auto material = add_sharp_material(world, image);
    const engine::Entity node = world.spawn();
    ui::Node n;
    n.position = ui::Position::Absolute;
    n.left = ui::Val::px(10);
    n.top = ui::Val::px(10);
    n.width = ui::Val::px(2.25f * w);
    n.height = ui::Val::px(2.25f * h);
    world.insert(node, n);
    world.insert(node, ui::UiMaterial{material});

    const auto shot = screenshot(app);
    ASSERT_TRUE(shot.has_value());
    const int x0 = 10, y0 = 10, sw = 36, sh = 18;  // 16 × 2.25, 8 × 2.25

    auto check = [&](const std::vector<Rgb>& line, int sources, const std::string& where) {
        const Runs r = runs(line, a, b);
        // Every source pixel is there, in order, as one solid block of one or two screen pixels
        // (never the 2-or-3 pattern of plain nearest scaling), with at most one blended screen
        // pixel on each border.
        ASSERT_EQ(static_cast<int>(r.colours.size()), sources) << where;
        for (std::size_t i = 1; i < r.colours.size(); ++i) EXPECT_NE(r.colours[i], r.colours[i - 1]) << where;
        for (int len : r.solid) EXPECT_TRUE(len == 1 || len == 2) << where << ": run of " << len;
        for (int seam : r.seams) EXPECT_LE(seam, 1) << where;
    };
    for (int y = 0; y < sh; ++y) {
        std::vector<Rgb> row;
        for (int x = 0; x < sw; ++x) row.push_back(rgb(*shot, x0 + x, y0 + y));
        // Rows through a blended seam between two source rows hold no solid pixels.
        if (std::count_if(row.begin(), row.end(), [&](const Rgb& p) { return p == a || p == b; }) == 0) continue;
        check(row, w, "row " + std::to_string(y));
    }
    for (int x = 0; x < sw; ++x) {
        std::vector<Rgb> column;
        for (int y = 0; y < sh; ++y) column.push_back(rgb(*shot, x0 + x, y0 + y));
        if (std::count_if(column.begin(), column.end(), [&](const Rgb& p) { return p == a || p == b; }) == 0) continue;
        check(column, h, "column " + std::to_string(x));
    }
    // The screen pixel holding a source pixel's centre shows exactly its colour: source (1, 0)
    // has its centre at 3.375 screen pixels across, 1.125 down.
    EXPECT_EQ(rgb(*shot, x0 + 3, y0 + 1), b);
    EXPECT_EQ(rgb(*shot, x0 + 1, y0 + 1), a);
    // Outside the node the clear colour.
    EXPECT_EQ(rgb(*shot, x0 + sw + 1, y0), (Rgb{0, 102, 0}));

    // A tint alpha of 0 lets the clear colour through everywhere.
    world.resource_mut<engine::RenderAssets>()->materials.get(material)->tint.a = 0.0f;
    const auto clear = screenshot(app);
    ASSERT_TRUE(clear.has_value());
    for (int y = 0; y < sh; y += 3)
        for (int x = 0; x < sw; x += 2) EXPECT_EQ(rgb(*clear, x0 + x, y0 + y), (Rgb{0, 102, 0})) << x << ", " << y;
}

}  // namespace
}  // namespace brenlow_3_1::look
