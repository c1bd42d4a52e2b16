// The UI's kept layer: whatever changed since the frame before, a frame shows exactly what a
// drawer that starts afresh shows, and a frame in which nothing changed draws nothing again.
// Needs a display (the test script runs them under Xvfb with Mesa's software OpenGL); without one
// the tests are skipped.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "engine/ui/draw.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/pick.hpp"
#include "engine/ui/text.hpp"
#include "engine/window.hpp"
#include "ui_window.hpp"
#include "ui_box.hpp"

namespace {

using engine::Color;
using engine::Entity;
using engine::Image;
using engine::World;
using namespace engine::ui;
using ui_box::box;

using ui_window::at;
using ui_window::near;
using ui_window::Rgb;

using ui_window::Gfx;
using ui_window::kH;
using ui_window::kW;
constexpr const char* kLayerFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";


Image frame(Gfx& g, UiRenderer& ui, World& w) {
    g.renderer->begin_frame(Color{0, 0, 0, 1});
    update(w, {static_cast<float>(kW), static_cast<float>(kH)});
    ui.draw(w, *g.renderer, g.assets, {static_cast<float>(kW), static_cast<float>(kH)}, 1.0f);
    Image shot = g.renderer->capture();
    g.renderer->end_frame();
    return shot;
}

// Pixels where two pictures of the window differ; reports the first.
::testing::AssertionResult same_picture(const Image& got, const Image& want) {
    if (got.width != want.width || got.height != want.height) return ::testing::AssertionFailure() << "sizes differ";
    int differ = 0;
    std::string first;
    for (std::uint32_t y = 0; y < got.height; ++y) {
        for (std::uint32_t x = 0; x < got.width; ++x) {
            const engine::Rgba a = got.pixel(x, y);
            const engine::Rgba b = want.pixel(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            if (differ++ == 0)
                first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") got (" + std::to_string(a.r) + ", " +
                        std::to_string(a.g) + ", " + std::to_string(a.b) + ") want (" + std::to_string(b.r) + ", " +
                        std::to_string(b.g) + ", " + std::to_string(b.b) + ")";
        }
    }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, first " << first;
}

// A small screen with one node of each kind, some overlapping, some half transparent.
struct Scene {
    World w;
    Entity red, over, card, tinted, patch, picture, ramp, disc, half, label;
    std::vector<Entity> dots;  // more than the drawer joins one by one when all change
    engine::Handle<engine::Material> material;
    engine::Handle<engine::ImageAsset> image;
    bool has_text = false;

    explicit Scene(Gfx& g) {
        red = box(w, 10, 10, 80, 60);
        w.insert(red, BackgroundColor{{1, 0, 0, 1}});
        // Drawn after `red`, over its lower right corner.
        over = box(w, 70, 50, 60, 40);
        w.insert(over, BackgroundColor{{1, 1, 1, 1}});
        card = box(w, 150, 10, 80, 60);
        w.insert(card, BackgroundColor{{0, 1, 0, 1}});
        w.insert(card, CornerRadius::all(10));
        w.insert(card, BorderColor{{1, 1, 0, 1}});
        w.get<Node>(card)->border = Edges::all(2);
        w.insert(card, BoxShadow{{1, 1, 1, 0.5f}, 4, 4, 0, 8});
        // The built-in material shader: its picture (a white pixel) times its tint.
        material = g.assets.materials.add(engine::Material{{}, {0, 0, 1, 1}, {}});
        tinted = box(w, 260, 10, 80, 60);
        w.insert(tinted, UiMaterial{material});
        // Half over the material node's left edge, half beside it.
        patch = box(w, 250, 30, 30, 20);
        w.insert(patch, BackgroundColor{{1, 1, 1, 0.5f}});
        image = g.assets.images.add(engine::make_image(Image{1, 1, {0, 255, 255, 255}}));
        picture = box(w, 10, 120, 80, 60);
        w.insert(picture, UiImage{image});
        ramp = box(w, 150, 120, 80, 60);
        w.insert(ramp, BackgroundGradient{{Gradient::of(LinearGradient{
                           1.5707964f, {{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 40}, {{0, 0, 1, 1}, 100}}, ColorSpace::Oklab})}});
        disc = box(w, 260, 120, 80, 60);
        w.insert(disc, CornerRadius::pill());
        w.insert(disc, BackgroundGradient{{Gradient::of(
                           RadialGradient{{50, 50}, {{{1, 1, 1, 1}, 0}, {{1, 0, 1, 1}, 60}, {{0, 0, 0.5f, 1}, 100}}})}});
        half = box(w, 10, 200, 80, 60);
        w.insert(half, BackgroundColor{{0, 0, 1, 0.5f}});
        for (int i = 0; i < 40; ++i) {
            dots.push_back(box(w, 5.0f + 9.0f * static_cast<float>(i), 285, 6, 6));
            w.insert(dots.back(), BackgroundColor{{0.5f, 0.5f, 0.5f, 1}});
        }

        std::ifstream in(kLayerFont, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        auto font = engine::Font::from_bytes(std::move(bytes), error);
        label = box(w, 150, 200, 200, 40);
        if (font) {
            const auto handle = w.emplace_resource<engine::Assets<engine::Font>>().add(std::move(*font));
            w.emplace_resource<GlyphCache>();
            w.insert(label, Text{"Hello", handle, 24, {1, 1, 1, 1}});
            w.insert(label, TextShadow{});
            has_text = true;
        }
    }
};

TEST(UiLayer, UnchangedFrameIsTheSamePictureAndDrawsNothingAgain) {
    OPEN_OR_SKIP(g);
    Scene s(g);
    const Image first = frame(g, *g.ui, s.w);
    EXPECT_EQ(g.ui->last_redrawn_pixels(), kW * kH);
    const Image second = frame(g, *g.ui, s.w);
    EXPECT_EQ(g.ui->last_redrawn_pixels(), 0);
    EXPECT_TRUE(same_picture(second, first));
    // The layer goes over what the frame has beneath it: another clear colour shows through
    // where no node is, and through the half-transparent node.
    g.renderer->begin_frame(Color{1, 1, 1, 1});
    update(s.w, {static_cast<float>(kW), static_cast<float>(kH)});
    g.ui->draw(s.w, *g.renderer, g.assets, {static_cast<float>(kW), static_cast<float>(kH)}, 1.0f);
    const Image white = g.renderer->capture();
    g.renderer->end_frame();
    EXPECT_EQ(g.ui->last_redrawn_pixels(), 0);
    EXPECT_TRUE(near(at(white, 390, 290), {255, 255, 255}));
    EXPECT_TRUE(near(at(white, 50, 230), {128, 128, 255}));
    EXPECT_TRUE(near(at(first, 50, 230), {0, 0, 128}));
    EXPECT_TRUE(near(at(white, 30, 30), {255, 0, 0}));
}

struct Probe {
    int x, y;
    Rgb want;
};

struct Change {
    const char* name;
    std::function<void(Scene&, Gfx&)> apply;
    std::vector<Probe> probes;  // in the frame after the change
    bool local;                 // only the changed node's area is drawn again
    bool needs_text = false;
};

TEST(UiLayer, EveryChangeShowsInTheNextFrameAsIfDrawnAfresh) {
    const std::vector<Change> changes = {
        {"background colour", [](Scene& s, Gfx&) { s.w.get<BackgroundColor>(s.red)->color = {0, 0, 1, 1}; },
         {{30, 30, {0, 0, 255}}, {80, 60, {255, 255, 255}}}, true},
        {"half-transparent colour", [](Scene& s, Gfx&) { s.w.get<BackgroundColor>(s.half)->color = {1, 0, 0, 0.5f}; },
         {{50, 230, {128, 0, 0}}}, true},
        {"node moved", [](Scene& s, Gfx&) { s.w.get<Node>(s.red)->top = Val::px(220); s.w.get<Node>(s.red)->left = Val::px(300); },
         {{30, 30, {0, 0, 0}}, {320, 250, {255, 0, 0}}}, true},
        {"material tint", [](Scene& s, Gfx& g) { g.assets.materials.get(s.material)->tint = {1, 1, 0, 1}; },
         {{300, 40, {255, 255, 0}}}, true},
        {"node over a material recoloured",
         [](Scene& s, Gfx&) { s.w.get<BackgroundColor>(s.patch)->color = {1, 0, 0, 0.5f}; },
         {{255, 40, {128, 0, 0}}, {270, 40, {128, 0, 128}}, {300, 40, {0, 0, 255}}}, true},
        {"picture replaced under its handle",
         [](Scene& s, Gfx& g) { g.assets.images.get(s.image)->replace(Image{1, 1, {255, 0, 255, 255}}); },
         {{50, 150, {255, 0, 255}}}, true},
        {"picture removed", [](Scene& s, Gfx& g) { g.assets.images.remove(s.image); }, {{50, 150, {0, 0, 0}}}, true},
        {"node despawned", [](Scene& s, Gfx&) { s.w.despawn(s.card); }, {{190, 40, {0, 0, 0}}, {233, 76, {0, 0, 0}}}, true},
        {"node spawned",
         [](Scene& s, Gfx&) { s.w.insert(box(s.w, 350, 250, 30, 30), BackgroundColor{{0, 1, 0, 1}}); },
         {{365, 265, {0, 255, 0}}}, true},
        {"many nodes recoloured",
         [](Scene& s, Gfx&) {
             for (const Entity d : s.dots) s.w.get<BackgroundColor>(d)->color = {1, 1, 0, 1};
         },
         {{7, 287, {255, 255, 0}}, {358, 287, {255, 255, 0}}}, true},
        {"node hidden", [](Scene& s, Gfx&) { s.w.insert(s.red, Visibility::Hidden); }, {{30, 30, {0, 0, 0}}}, true},
        {"text changed", [](Scene& s, Gfx&) { s.w.get<Text>(s.label)->text = "Worlds apart"; }, {}, true, true},
        {"order changed", [](Scene& s, Gfx&) { s.w.insert(s.red, ZIndex{1, true}); }, {{80, 60, {255, 0, 0}}}, false},
        // The later gradient's stops move along in the frame's list of stops without changing.
        {"gradient gains a stop",
         [](Scene& s, Gfx&) {
             auto& stops = s.w.get<BackgroundGradient>(s.ramp)->gradients[0].linear.stops;
             stops.insert(stops.begin(), ColorStop{{1, 1, 1, 1}, 0});
         },
         {}, true},
        {"UI scale", [](Scene& s, Gfx&) { s.w.insert_resource(UiScale{0.5f}); }, {{10, 10, {255, 0, 0}}, {200, 150, {0, 0, 0}}},
         false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        OPEN_OR_SKIP(g);
        Scene s(g);
        if (c.needs_text && !s.has_text) continue;
        frame(g, *g.ui, s.w);
        frame(g, *g.ui, s.w);
        c.apply(s, g);
        const Image kept = frame(g, *g.ui, s.w);
        const long long redrawn = g.ui->last_redrawn_pixels();
        std::string why;
        auto fresh = UiRenderer::create(why);
        ASSERT_TRUE(fresh) << why;
        EXPECT_TRUE(same_picture(kept, frame(g, *fresh, s.w)));
        for (const Probe& p : c.probes) EXPECT_TRUE(near(at(kept, p.x, p.y), p.want)) << p.x << ", " << p.y;
        EXPECT_GT(redrawn, 0);
        if (c.local) {
            EXPECT_LT(redrawn, kW * kH / 4);
        }
        // And the frame after is that picture again, with nothing drawn.
        EXPECT_TRUE(same_picture(frame(g, *g.ui, s.w), kept));
        EXPECT_EQ(g.ui->last_redrawn_pixels(), 0);
    }
}

// A picture drawn anew the same (replaced under its handle by equal pixels) draws nothing again:
// the layer and the texture still hold it.
TEST(UiLayer, APictureReplacedByAnEqualOneDrawsNothingAgain) {
    OPEN_OR_SKIP(g);
    Scene s(g);
    const Image first = frame(g, *g.ui, s.w);
    g.assets.images.get(s.image)->replace(Image{1, 1, {0, 255, 255, 255}});
    const Image again = frame(g, *g.ui, s.w);
    EXPECT_EQ(g.ui->last_redrawn_pixels(), 0);
    EXPECT_TRUE(same_picture(again, first));
}

// `prepare` says ahead of the draw whether the draw changes the window's picture: with no
// layer yet, after a change, and at another size it does; a frame that changes nothing does
// not. A draw after it shows what a drawer that starts afresh shows.
TEST(UiLayer, PrepareSaysWhetherTheNextDrawChangesThePicture) {
    OPEN_OR_SKIP(g);
    Scene s(g);
    const engine::Vec2 view{static_cast<float>(kW), static_cast<float>(kH)};
    const engine::PixelSize size{kW, kH};
    auto prepared_frame = [&](UiRenderer& ui, bool expect) {
        update(s.w, view);
        EXPECT_EQ(ui.prepare(s.w, g.assets, view, 1.0f, size), expect);
        g.renderer->begin_frame(Color{0, 0, 0, 1});
        ui.draw(s.w, *g.renderer, g.assets, view, 1.0f);
        Image shot = g.renderer->capture();
        g.renderer->end_frame();
        return shot;
    };
    prepared_frame(*g.ui, true);
    prepared_frame(*g.ui, false);
    EXPECT_EQ(g.ui->last_redrawn_pixels(), 0);
    s.w.get<BackgroundColor>(s.red)->color = {0, 0, 1, 1};
    const Image changed = prepared_frame(*g.ui, true);
    EXPECT_GT(g.ui->last_redrawn_pixels(), 0);
    std::string why;
    auto fresh = UiRenderer::create(why);
    ASSERT_TRUE(fresh) << why;
    EXPECT_TRUE(same_picture(changed, frame(g, *fresh, s.w)));
    prepared_frame(*g.ui, false);
    update(s.w, view);
    EXPECT_TRUE(g.ui->prepare(s.w, g.assets, view, 1.0f, engine::PixelSize{kW / 2, kH}));
}

// A hover that recolours a node through its observers shows in the next frame, and so does the
// colour coming back when the pointer leaves.
TEST(UiLayer, HoverColourShowsAndGoes) {
    OPEN_OR_SKIP(g);
    World w;
    const Entity button = box(w, 100, 100, 80, 40);
    w.insert(button, BackgroundColor{{1, 0, 0, 1}});
    w.observe<PointerOver>(button, [](engine::SystemContext& cx, const PointerOver&, Entity e) {
        cx.world().get<BackgroundColor>(e)->color = {0, 0, 1, 1};
    });
    w.observe<PointerOut>(button, [](engine::SystemContext& cx, const PointerOut&, Entity e) {
        cx.world().get<BackgroundColor>(e)->color = {1, 0, 0, 1};
    });
    EXPECT_TRUE(near(at(frame(g, *g.ui, w), 140, 120), {255, 0, 0}));
    pick(w, {PointerInput::move({140, 120})});
    EXPECT_TRUE(near(at(frame(g, *g.ui, w), 140, 120), {0, 0, 255}));
    EXPECT_GT(g.ui->last_redrawn_pixels(), 0);
    pick(w, {PointerInput::move({20, 20})});
    EXPECT_TRUE(near(at(frame(g, *g.ui, w), 140, 120), {255, 0, 0}));
}

}  // namespace
