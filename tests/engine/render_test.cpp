// Window and renderer, read back through the screenshot. Needs a display (the test script runs
// them under a virtual one); without one the tests are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "engine/window.hpp"
#include "app/sharp_shader.hpp"

namespace {

using engine::Color;
using engine::ImageAsset;
using engine::Material;
using engine::Rect;
using engine::RenderAssets;
using Screenshot = engine::Image;

using ProbeRgba = std::array<int, 4>;  // a probed pixel, channels as ints for the comparisons

engine::Image picture(std::uint32_t w, std::uint32_t h, std::vector<std::uint8_t> rgba) {
    return engine::Image{w, h, std::move(rgba)};
}

ProbeRgba probe(const Screenshot& shot, int x, int y) {
    const engine::Rgba p = shot.pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    return {p.r, p.g, p.b, p.a};
}

::testing::AssertionResult near(const ProbeRgba& got, const ProbeRgba& want, int tolerance = 2) {
    for (int c = 0; c < 4; ++c) {
        if (std::abs(got[c] - want[c]) > tolerance) {
            return ::testing::AssertionFailure() << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ", "
                                                 << got[3] << ") want (" << want[0] << ", " << want[1] << ", "
                                                 << want[2] << ", " << want[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Opens a window (skipping the test when there is no display) and a renderer for it.
struct RenderGfx {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    RenderAssets assets;
};

std::optional<RenderGfx> open(engine::WindowSettings settings, std::string& why) {
    RenderGfx g;
    g.window = engine::Window::open(settings, why);
    if (!g.window) return std::nullopt;
    g.renderer = engine::Renderer::create(*g.window, why);
    if (!g.renderer) return std::nullopt;
    return g;
}

#define RENDER_OPEN_OR_SKIP(var, settings)                               \
    std::string why_##var;                                               \
    auto var##_opt = open(settings, why_##var);                          \
    if (!var##_opt) GTEST_SKIP() << "no window: " << why_##var;          \
    RenderGfx& var = *var##_opt

engine::WindowSettings hd(float scale = 1.0f, int w = 1600, int h = 900) {
    engine::WindowSettings s;
    s.title = "engine test";
    s.width = w;
    s.height = h;
    s.scale_factor = scale;
    return s;
}

TEST(Window, SizesFollowTheScaleFactor) {
    struct Case {
        float scale;
        int w, h;
        int physical_w, physical_h;
    };
    const Case cases[] = {{1.0f, 1600, 900, 1600, 900}, {1.5f, 640, 360, 960, 540}};
    for (const Case& c : cases) {
        RENDER_OPEN_OR_SKIP(g, hd(c.scale, c.w, c.h));
        EXPECT_EQ(g.window->physical_size(), (engine::PixelSize{c.physical_w, c.physical_h}));
        EXPECT_FLOAT_EQ(g.window->logical_size().x, static_cast<float>(c.w));
        EXPECT_FLOAT_EQ(g.window->logical_size().y, static_cast<float>(c.h));
        EXPECT_FLOAT_EQ(g.window->scale_factor(), c.scale);
    }
}

TEST(Window, RefreshRateIsEmptyWhenTheDisplayReportsNone) {
    RENDER_OPEN_OR_SKIP(g, hd());
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(g.window->sdl_window());
    ASSERT_GE(display, 0);
    ASSERT_EQ(SDL_GetCurrentDisplayMode(display, &mode), 0);
    const auto rate = g.window->refresh_rate_hz();
    if (mode.refresh_rate == 0) {
        // A virtual display (Xvfb) reports 0 Hz: that is "unknown", not a rate.
        EXPECT_FALSE(rate.has_value());
    } else {
        ASSERT_TRUE(rate.has_value());
        EXPECT_EQ(*rate, static_cast<double>(mode.refresh_rate));
    }
}

TEST(Renderer, ScreenshotIsTopRowFirstAndOpaque) {
    RENDER_OPEN_OR_SKIP(g, hd());
    g.renderer->begin_frame(Color{0.0f, 0.0f, 1.0f, 1.0f});
    g.renderer->draw(Rect{0, 0, 100, 50}, Material{{}, Color{1, 0, 0, 1}, {}}, g.assets);
    const Screenshot shot = g.renderer->capture();
    g.renderer->end_frame();
    ASSERT_EQ(shot.width, 1600u);
    ASSERT_EQ(shot.height, 900u);
    ASSERT_EQ(shot.pixels.size(), 1600u * 900u * 4u);
    EXPECT_TRUE(near(probe(shot, 0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(probe(shot, 99, 49), {255, 0, 0, 255}));
    EXPECT_TRUE(near(probe(shot, 100, 49), {0, 0, 255, 255}));
    EXPECT_TRUE(near(probe(shot, 99, 50), {0, 0, 255, 255}));
    EXPECT_TRUE(near(probe(shot, 0, 899), {0, 0, 255, 255}));
}

TEST(Renderer, PicturesTintsCameraAndScaleFactor) {
    RENDER_OPEN_OR_SKIP(g, hd(1.5f, 640, 360));
    // 2 x 2 picture: red, green / blue, half-transparent white.
    const auto pic = g.assets.images.add(engine::make_image(picture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}),
        engine::Sampler{engine::SampleFilter::Nearest, engine::SampleWrap::Clamp}));
    const auto white = g.assets.images.add(engine::make_image(picture(1, 1, {255, 255, 255, 255})));

    g.renderer->begin_frame(Color{0, 0, 0, 1}, engine::Camera2d{{100.0f, 0.0f}});
    // Logical (120, 20) .. (140, 40) through a camera at x 100: physical 30 .. 60 on both axes.
    g.renderer->draw(Rect{120, 20, 20, 20}, Material{{}, Color{1, 1, 1, 1}, pic}, g.assets);
    g.renderer->draw(Rect{300, 100, 10, 10}, Material{{}, Color{0, 1, 0, 0.5f}, white}, g.assets);
    const Screenshot shot = g.renderer->capture();
    g.renderer->end_frame();

    ASSERT_EQ(shot.width, 960u);
    const struct {
        int x, y;
        ProbeRgba want;
    } probes[] = {
        {31, 31, {255, 0, 0, 255}},   {58, 31, {0, 255, 0, 255}}, {31, 58, {0, 0, 255, 255}},
        {58, 58, {128, 128, 128, 255}},  // white at alpha 128 over black
        {29, 29, {0, 0, 0, 255}},     {61, 45, {0, 0, 0, 255}},
        {(300 - 100) * 3 / 2 + 7, 157, {0, 128, 0, 255}},  // green tinted to half alpha
    };
    for (const auto& p : probes) EXPECT_TRUE(near(probe(shot, p.x, p.y), p.want)) << p.x << ", " << p.y;
}

TEST(Renderer, PicturePixelsReplacedInPlace) {
    RENDER_OPEN_OR_SKIP(g, hd());
    const auto pic = g.assets.images.add(engine::make_image(picture(1, 1, {255, 0, 0, 255})));
    const auto mat = g.assets.materials.add(Material{{}, Color{1, 1, 1, 1}, pic});
    auto frame = [&] {
        g.renderer->begin_frame(Color{0, 0, 0, 1});
        g.renderer->draw(Rect{10, 10, 40, 40}, mat, g.assets);
        Screenshot s = g.renderer->capture();
        g.renderer->end_frame();
        return s;
    };
    EXPECT_TRUE(near(probe(frame(), 20, 20), {255, 0, 0, 255}));

    ASSERT_TRUE(g.assets.images.get(pic)->replace(picture(1, 1, {0, 255, 0, 255})));
    EXPECT_TRUE(near(probe(frame(), 20, 20), {0, 255, 0, 255}));

    // A new size under the same handle.
    ASSERT_TRUE(g.assets.images.get(pic)->replace(picture(2, 1, {0, 0, 255, 255, 255, 255, 0, 255})));
    g.assets.images.get(pic)->sampler.filter = engine::SampleFilter::Nearest;
    const Screenshot s = frame();
    EXPECT_TRUE(near(probe(s, 15, 20), {0, 0, 255, 255}));
    EXPECT_TRUE(near(probe(s, 45, 20), {255, 255, 0, 255}));

    // A wrong buffer size is refused and the old pixels stay.
    EXPECT_FALSE(g.assets.images.get(pic)->replace(picture(2, 2, {1, 2, 3})));
    EXPECT_EQ(g.assets.images.get(pic)->image.width, 2u);

    // A removed picture is no longer drawn, and its texture goes with `collect`.
    g.assets.images.remove(pic);
    g.renderer->collect(g.assets);
    EXPECT_TRUE(near(probe(frame(), 20, 20), {0, 0, 0, 255}));
}

// A picture replaced by an equal one keeps the revision of its pixels (its texture is not
// uploaded again, the UI drawn from it stays); pixels written by hand with the revision bumped
// count as changed, also when the next replace brings the same pixels.
TEST(ImageAsset, AnEqualPictureKeepsItsPixelsRevision) {
    engine::ImageAsset a = engine::make_image(picture(1, 1, {255, 0, 0, 255}));
    const std::uint64_t red = a.pixels_revision();
    EXPECT_EQ(red, a.revision);
    ASSERT_TRUE(a.replace(picture(1, 1, {255, 0, 0, 255})));
    EXPECT_EQ(a.revision, red + 1);
    EXPECT_EQ(a.pixels_revision(), red);
    ASSERT_TRUE(a.replace(picture(1, 1, {0, 255, 0, 255})));
    EXPECT_EQ(a.pixels_revision(), a.revision);
    ASSERT_TRUE(a.replace(picture(2, 1, {0, 255, 0, 255, 0, 255, 0, 255})));
    EXPECT_EQ(a.pixels_revision(), a.revision) << "another size";
    a.image.pixels[0] = 7;
    ++a.revision;
    EXPECT_EQ(a.pixels_revision(), a.revision) << "written by hand";
    ASSERT_TRUE(a.replace(a.image));
    EXPECT_EQ(a.pixels_revision(), a.revision) << "after a bump by hand";
    ASSERT_TRUE(a.replace(a.image));
    EXPECT_EQ(a.pixels_revision(), a.revision - 1);
}

TEST(Renderer, PixelsWrittenByHandShowOnceTheRevisionIsBumped) {
    RENDER_OPEN_OR_SKIP(g, hd());
    const auto pic = g.assets.images.add(engine::make_image(picture(1, 1, {255, 0, 0, 255})));
    const auto mat = g.assets.materials.add(Material{{}, Color{1, 1, 1, 1}, pic});
    auto frame = [&] {
        g.renderer->begin_frame(Color{0, 0, 0, 1});
        g.renderer->draw(Rect{10, 10, 40, 40}, mat, g.assets);
        Screenshot s = g.renderer->capture();
        g.renderer->end_frame();
        return s;
    };
    EXPECT_TRUE(near(probe(frame(), 20, 20), {255, 0, 0, 255}));
    engine::ImageAsset& a = *g.assets.images.get(pic);
    ASSERT_TRUE(a.replace(picture(1, 1, {255, 0, 0, 255})));
    EXPECT_TRUE(near(probe(frame(), 20, 20), {255, 0, 0, 255}));
    a.image.pixels = {0, 0, 255, 255};
    ++a.revision;
    EXPECT_TRUE(near(probe(frame(), 20, 20), {0, 0, 255, 255}));
}

// Where the sharp shader (app/sharp_shader.hpp) samples, in source-pixel units, for a screen pixel centre at `p`
// screen pixels from the quad's edge, with `scale` screen pixels per source pixel.
double sharp_sample(double p, double scale) {
    const double texel = p / scale;
    const double region = 0.5 - 0.5 / scale;
    const double from_centre = texel - std::floor(texel) - 0.5;
    const double slide = (from_centre - std::clamp(from_centre, -region, region)) * scale + 0.5;
    return std::floor(texel) + slide;
}

// Linear filtering of one axis clamped to the edge: the two source pixels and the weight of
// the second.
struct Tap {
    int a, b;
    double w;
};
Tap linear_tap(double s, int size) {
    const double c = s - 0.5;
    const int i = static_cast<int>(std::floor(c));
    return {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1), c - std::floor(c)};
}

TEST(Renderer, CustomMaterialSharpCheckerAtNonIntegerScale) {
    RENDER_OPEN_OR_SKIP(g, hd());
    // 4 x 4 checker of two colours.
    const ProbeRgba even{200, 40, 10, 255};
    const ProbeRgba odd{20, 100, 240, 255};
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const ProbeRgba& c = (x + y) % 2 == 0 ? even : odd;
            for (int k = 0; k < 4; ++k) px.push_back(static_cast<std::uint8_t>(c[k]));
        }
    }
    const auto pic = g.assets.images.add(engine::make_image(picture(4, 4, px)));  // linear, clamped
    const auto sharp = g.assets.shaders.add(engine::ShaderAsset{brenlow_3_1::look::kSharpShader});
    std::string error;
    ASSERT_TRUE(g.renderer->prepare_shader(sharp, g.assets, error)) << error;
    const auto mat = g.assets.materials.add(Material{sharp, Color{1, 1, 1, 1}, pic});

    // 2.25 screen pixels per source pixel: 4 source pixels over 9 screen pixels.
    const double scale = 2.25;
    const int x0 = 300, y0 = 200;
    std::optional<Screenshot> delivered;
    g.renderer->begin_frame(Color{0, 0, 0, 1});
    g.renderer->draw(Rect{static_cast<float>(x0), static_cast<float>(y0), 9, 9}, mat, g.assets);
    g.renderer->request_screenshot([&](Screenshot s) { delivered = std::move(s); });
    EXPECT_FALSE(delivered.has_value());
    g.renderer->end_frame();
    ASSERT_TRUE(delivered.has_value());

    auto source = [&](int x, int y) { return (x + y) % 2 == 0 ? even : odd; };
    int solid = 0;
    for (int sy = 0; sy < 9; ++sy) {
        for (int sx = 0; sx < 9; ++sx) {
            const Tap tx = linear_tap(sharp_sample(sx + 0.5, scale), 4);
            const Tap ty = linear_tap(sharp_sample(sy + 0.5, scale), 4);
            ProbeRgba want{};
            for (int c = 0; c < 4; ++c) {
                const double top = source(tx.a, ty.a)[c] * (1 - tx.w) + source(tx.b, ty.a)[c] * tx.w;
                const double bottom = source(tx.a, ty.b)[c] * (1 - tx.w) + source(tx.b, ty.b)[c] * tx.w;
                want[c] = static_cast<int>(std::lround(top * (1 - ty.w) + bottom * ty.w));
            }
            if (tx.w == 0.0 && ty.w == 0.0) ++solid;
            EXPECT_TRUE(near(probe(*delivered, x0 + sx, y0 + sy), want, 3)) << sx << ", " << sy;
        }
    }
    // Per axis 9 screen pixels: the 3 seams between the 4 source pixels are blended, the other
    // 6 are solid, so no source pixel is drawn wider than another.
    EXPECT_EQ(solid, 36);
    // A pixel well inside a source pixel shows its exact colour, a seam pixel a blend.
    EXPECT_TRUE(near(probe(*delivered, x0 + 0, y0 + 0), even, 0));
    EXPECT_TRUE(near(probe(*delivered, x0 + 3, y0 + 0), odd, 0));
    const ProbeRgba seam = probe(*delivered, x0 + 2, y0 + 0);
    EXPECT_GT(seam[0], odd[0] + 20);
    EXPECT_LT(seam[0], even[0] - 20);

    // Tint alpha 0.5 halves every sampled colour's alpha: over black the colours halve.
    g.assets.materials.get(mat)->tint = Color{1, 1, 1, 0.5f};
    g.renderer->begin_frame(Color{0, 0, 0, 1});
    g.renderer->draw(Rect{static_cast<float>(x0), static_cast<float>(y0), 9, 9}, mat, g.assets);
    const Screenshot half = g.renderer->capture();
    g.renderer->end_frame();
    EXPECT_TRUE(near(probe(half, x0, y0), {100, 20, 5, 255}));
}

TEST(Renderer, BrokenShaderReportsAndDrawsNothing) {
    RENDER_OPEN_OR_SKIP(g, hd());
    const auto bad = g.assets.shaders.add(engine::ShaderAsset{"#version 330 core\nvoid main() { nonsense; }\n"});
    std::string error;
    EXPECT_FALSE(g.renderer->prepare_shader(bad, g.assets, error));
    EXPECT_FALSE(error.empty());
    g.renderer->begin_frame(Color{0, 0, 0, 1});
    g.renderer->draw(Rect{0, 0, 50, 50}, Material{bad, Color{1, 1, 1, 1}, {}}, g.assets);
    const Screenshot shot = g.renderer->capture();
    g.renderer->end_frame();
    EXPECT_TRUE(near(probe(shot, 10, 10), {0, 0, 0, 255}));
}

}  // namespace
