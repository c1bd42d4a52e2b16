// Drawing UI nodes, read back through the window's picture: gradients, a radial gradient mixed in
// Oklab, rounded borders, a blurred shadow, a tinted picture and a line of TrueType text, each
// probed against values the test computes. Needs a display (the test script runs them under
// Xvfb with Mesa's software OpenGL); without one the tests are skipped.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "engine/ui/draw.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"
#include "engine/window.hpp"
#include "ui_window.hpp"
#include "ui_box.hpp"

namespace {

using engine::Color;
using engine::Entity;
using engine::Image;
using engine::Vec2;
using engine::World;
using namespace engine::ui;
using ui_box::box;

using ui_window::at;
using ui_window::near;
using ui_window::Rgb;

using ui_window::Gfx;
using ui_window::kH;
using ui_window::kW;


Image frame(Gfx& g, World& w, Color clear = {0, 0, 0, 1}) {
    g.renderer->begin_frame(clear);
    update(w, {static_cast<float>(kW), static_cast<float>(kH)});
    g.ui->draw(w, *g.renderer, g.assets, {static_cast<float>(kW), static_cast<float>(kH)}, 1.0f);
    Image shot = g.renderer->capture();
    g.renderer->end_frame();
    if (const char* dump = std::getenv("UI_DUMP")) {
        static int n = 0;
        auto png = engine::encode_png(shot);
        std::ofstream(std::string(dump) + std::to_string(n++) + ".png", std::ios::binary).write((const char*)png->data(), png->size());
    }
    return shot;
}

int byte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
Rgb rgb(double r, double g, double b) { return {byte(r), byte(g), byte(b)}; }

constexpr float kPi = 3.14159265f;

TEST(UiDraw, LinearGradientsFollowAngleStopsAndHints) {
    OPEN_OR_SKIP(g);
    World w;
    // Left to right, red to blue, across 200 pixels at y 0..40.
    const Entity across = box(w, 0, 0, 200, 40);
    w.insert(across, BackgroundGradient{{Gradient::of(LinearGradient{kPi / 2, {{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 100}}})}});
    // Top to bottom over 100 pixels, black to white, halfway point moved to a quarter (the hint):
    // the blend goes as f^(ln 0.5 / ln 0.25) = sqrt(f).
    const Entity down = box(w, 250, 0, 40, 100);
    w.insert(down, BackgroundGradient{{Gradient::of(LinearGradient{kPi, {{{0, 0, 0, 1}, 0, 0.25f}, {{1, 1, 1, 1}, 100}}})}});
    // Three stops, the middle one at 25 %, over a background colour (covered entirely).
    const Entity three = box(w, 0, 50, 200, 20);
    w.insert(three, BackgroundColor{{0, 1, 0, 1}});
    w.insert(three, BackgroundGradient{{Gradient::of(
                        LinearGradient{kPi / 2, {{{0, 0, 0, 1}, 0}, {{1, 1, 1, 1}, 25}, {{1, 0, 0, 1}, 100}}})}});
    const Image shot = frame(g, w);

    for (int x : {0, 50, 99, 150, 199}) {
        const double t = (x + 0.5) / 200.0;
        EXPECT_TRUE(near(at(shot, x, 20), rgb(1 - t, 0, t))) << x;
    }
    for (int y : {10, 25, 60, 95}) {
        const double f = std::sqrt((y + 0.5) / 100.0);
        EXPECT_TRUE(near(at(shot, 260, y), rgb(f, f, f))) << y;
    }
    for (int x : {10, 49, 50, 120}) {
        const double t = (x + 0.5) / 200.0;
        const Rgb want = t < 0.25 ? rgb(t / 0.25, t / 0.25, t / 0.25) : rgb(1, 1 - (t - 0.25) / 0.75, 1 - (t - 0.25) / 0.75);
        EXPECT_TRUE(near(at(shot, x, 60), want)) << x;
    }
}

// sRGB <-> Oklab, straight from the published matrices, for the expected values.
std::array<double, 3> oklab(const std::array<double, 3>& srgb) {
    auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double r = lin(srgb[0]), gg = lin(srgb[1]), b = lin(srgb[2]);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * gg + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * gg + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * gg + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s, 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}
Rgb from_oklab(const std::array<double, 3>& lab) {
    const double l = std::pow(lab[0] + 0.3963377774 * lab[1] + 0.2158037573 * lab[2], 3);
    const double m = std::pow(lab[0] - 0.1055613458 * lab[1] - 0.0638541728 * lab[2], 3);
    const double s = std::pow(lab[0] - 0.0894841775 * lab[1] - 1.2914855480 * lab[2], 3);
    auto enc = [](double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055; };
    return rgb(enc(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
               enc(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
               enc(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s));
}

TEST(UiDraw, RadialGradientToTheFarthestCornerInOklab) {
    OPEN_OR_SKIP(g);
    World w;
    // A 120 x 80 box at (40, 40), centre at 25 % / 50 %: the farthest corners are the right ones.
    const Entity e = box(w, 40, 40, 120, 80);
    RadialGradient rg{{25, 50}, {{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 100}}, ColorSpace::Oklab};
    w.insert(e, BackgroundGradient{{Gradient::of(rg)}});
    const Image shot = frame(g, w);
    const double cx = 40 + 30, cy = 40 + 40;
    const double radius = std::hypot(90.0, 40.0);
    const auto red = oklab({1, 0, 0});
    const auto blue = oklab({0, 0, 1});
    for (auto [x, y] : {std::pair{70, 80}, {100, 80}, {130, 60}, {155, 115}, {45, 45}}) {
        const double t = std::min(std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius, 1.0);
        const Rgb want = from_oklab({red[0] + (blue[0] - red[0]) * t, red[1] + (blue[1] - red[1]) * t,
                                     red[2] + (blue[2] - red[2]) * t});
        EXPECT_TRUE(near(at(shot, x, y), want, 3)) << x << ", " << y << " t " << t;
    }
    // Oklab's halfway point between red and blue is not the sRGB one (128, 0, 128).
    const Rgb mid = from_oklab({(red[0] + blue[0]) / 2, (red[1] + blue[1]) / 2, (red[2] + blue[2]) / 2});
    EXPECT_GT(std::abs(mid[0] - 128) + std::abs(mid[2] - 128), 20);
}

TEST(UiDraw, RoundedBordersAndPillCorners) {
    OPEN_OR_SKIP(g);
    World w;
    // White fill, red border 4 wide (6 at the top), corners of radius 20, at (50, 50) 100 x 60.
    const Entity e = box(w, 50, 50, 100, 60);
    w.get<Node>(e)->border = Edges{4, 6, 4, 4};
    w.insert(e, BackgroundColor{{1, 1, 1, 1}});
    w.insert(e, BorderColor{{1, 0, 0, 1}});
    w.insert(e, CornerRadius::all(20));
    // A pill 100 x 20: its corners are clamped to radius 10.
    const Entity pill = box(w, 200, 50, 100, 20);
    w.insert(pill, BackgroundColor{{0, 1, 0, 1}});
    w.insert(pill, CornerRadius::pill());
    const Image shot = frame(g, w);

    const Rgb white{255, 255, 255}, red{255, 0, 0}, black{0, 0, 0}, green{0, 255, 0};
    const struct {
        int x, y;
        Rgb want;
    } probes[] = {
        {100, 80, white},  // middle
        {51, 80, red},     // left border
        {148, 80, red},    // right border
        {100, 55, red},    // top border, 6 wide
        {100, 57, white},
        {100, 108, red},   // bottom border
        {51, 51, black},   // outside the rounded corner (circle about (70, 70), radius 20)
        {56, 56, red},     // on the corner's ring: 19.1 from its centre
        {62, 62, white},   // inside the inner corner
        {200, 50, black},  // pill: corner cut off
        {201, 60, green},  // on the end's centre line: inside
        {210, 51, green},  // where the end's arc meets the straight edge
        {298, 52, black},
        {250, 60, green},
    };
    for (const auto& p : probes) EXPECT_TRUE(near(at(shot, p.x, p.y), p.want, 3)) << p.x << ", " << p.y;
}

TEST(UiDraw, BlurredShadowUnderANodeWithoutFill) {
    OPEN_OR_SKIP(g);
    World w;
    // A shadow alone (no fill) of a 100 x 100 box at (100, 100), blur 20: a Gaussian of sigma 10,
    // half-transparent black (so a piece drawn twice or not at all would show).
    const Entity e = box(w, 100, 100, 100, 100);
    w.insert(e, BoxShadow{{0, 0, 0, 0.5f}, 0, 0, 0, 20});
    // A hard shadow (blur 0), moved by (10, 5) and grown by 5, of a 40 x 40 box at (300, 100).
    const Entity hard = box(w, 300, 100, 40, 40);
    w.insert(hard, BoxShadow{{0, 0, 1, 1}, 10, 5, 5, 0});
    const Image shot = frame(g, w, {1, 1, 1, 1});
    // Along the middle row and column, far from the corners, the blur of a box edge is the
    // Gaussian's integral: coverage 0.5 erfc(d / (sigma sqrt 2)) at distance d outside the edge.
    for (int p : {70, 85, 95, 99, 100, 105, 115, 129, 130, 131, 132, 140, 150}) {
        const double d = 100.0 - (p + 0.5);
        const double cover = 0.5 * std::erfc(d / (10.0 * std::sqrt(2.0)));
        const double v = 1.0 - 0.5 * cover;
        EXPECT_TRUE(near(at(shot, p, 150), rgb(v, v, v), 2)) << "x " << p;
        EXPECT_TRUE(near(at(shot, 150, p), rgb(v, v, v), 2)) << "y " << p;
        EXPECT_TRUE(near(at(shot, 299 - p, 150), rgb(v, v, v), 2)) << "x " << 299 - p;
    }
    const Rgb white{255, 255, 255}, blue{0, 0, 255};
    EXPECT_TRUE(near(at(shot, 305, 100), blue));
    EXPECT_TRUE(near(at(shot, 304, 99), white));
    EXPECT_TRUE(near(at(shot, 354, 149), blue));
    EXPECT_TRUE(near(at(shot, 355, 150), white));
}

// Rounded boxes, borders and shadows are drawn in sections (corners apart from the straight
// parts), and primitives that do not overlap are regrouped into fewer draws. A blurred shadow
// keeps its profile across the seams of its sections, and overlapping nodes keep the order of the
// tree whichever program draws them.
TEST(UiDraw, ShadowSectionsMeetAndLaterNodesStayOnTop) {
    OPEN_OR_SKIP(g);
    World w;
    // A blurred rounded shadow, half-transparent, at a fractional place: a box 120 x 80 at
    // (240.5, 20.5), radius 10, blur 16 (sigma 8).
    const Entity shadowed = box(w, 240.5f, 20.5f, 120, 80);
    w.insert(shadowed, BoxShadow{{0, 0, 0, 0.5f}, 0, 0, 0, 16});
    w.insert(shadowed, CornerRadius::all(10));
    // Overlapping nodes: a rounded red box, a plain blue square over its corner, a rounded green
    // box over its middle, and a two-stop gradient over that.
    const Entity red = box(w, 20, 120, 100, 100);
    w.insert(red, BackgroundColor{{1, 0, 0, 1}});
    w.insert(red, CornerRadius::all(20));
    const Entity blue = box(w, 15, 115, 30, 30);
    w.insert(blue, BackgroundColor{{0, 0, 1, 1}});
    const Entity green = box(w, 50, 150, 40, 40);
    w.insert(green, BackgroundColor{{0, 1, 0, 1}});
    w.insert(green, CornerRadius::all(8));
    const Entity ramp = box(w, 60, 160, 20, 20);
    w.insert(ramp, BackgroundGradient{{Gradient::of(LinearGradient{kPi / 2, {{{1, 1, 1, 1}, 0}, {{1, 1, 1, 1}, 100}}})}});
    const Image shot = frame(g, w, {1, 1, 1, 1});

    // Along the middle column the blur across the top edge is the Gaussian's integral.
    for (int y = 0; y <= 50; y += 5) {
        const double d = 20.5 - (y + 0.5);
        const double v = 1.0 - 0.5 * 0.5 * std::erfc(d / (8.0 * std::sqrt(2.0)));
        EXPECT_TRUE(near(at(shot, 300, y), rgb(v, v, v), 2)) << y;
    }
    // Across the seams between the corner squares and the straight strips (about 32 inside the
    // box's edges) the shadow does not jump, and it is symmetric about the box's middle.
    for (int y : {10, 15, 20, 25, 30}) {
        int previous = at(shot, 262, y)[0];
        for (int x = 263; x <= 300; ++x) {
            const int v = at(shot, x, y)[0];
            EXPECT_LE(std::abs(v - previous), 2) << x << ", " << y;
            EXPECT_TRUE(near(at(shot, x, y), at(shot, 600 - x, y), 2)) << x << ", " << y;
            previous = v;
        }
    }
    for (int x : {225, 230, 235}) {
        int previous = at(shot, x, 40)[0];
        for (int y = 41; y <= 80; ++y) {
            const int v = at(shot, x, y)[0];
            EXPECT_LE(std::abs(v - previous), 2) << x << ", " << y;
            EXPECT_TRUE(near(at(shot, x, y), at(shot, x, 120 - y), 2)) << x << ", " << y;
            previous = v;
        }
    }
    EXPECT_TRUE(near(at(shot, 300, 60), {128, 128, 128}));  // deep inside: the plain colour

    const Rgb white{255, 255, 255}, r{255, 0, 0}, gr{0, 255, 0}, b{0, 0, 255};
    EXPECT_TRUE(near(at(shot, 35, 135), b));      // blue over red's rounded corner
    EXPECT_TRUE(near(at(shot, 21, 121), b));      // blue outside red's arc
    EXPECT_TRUE(near(at(shot, 44, 144), b));
    EXPECT_TRUE(near(at(shot, 22, 150), r));
    EXPECT_TRUE(near(at(shot, 55, 155), gr));     // green over red
    EXPECT_TRUE(near(at(shot, 50, 150), r));      // outside green's rounded corner
    EXPECT_TRUE(near(at(shot, 70, 170), white));  // the gradient over green
    EXPECT_TRUE(near(at(shot, 85, 170), gr));
    EXPECT_TRUE(near(at(shot, 118, 218), white)); // outside red's rounded corner
}

// Half-transparent colours at fractional places show a section drawn twice or left out along the
// seams between the corners of a rounded box and its straight parts, and between the bands of a
// sharp border; an opaque box at a fractional place keeps its antialiased edges.
TEST(UiDraw, HalfTransparentSectionsOverBlack) {
    OPEN_OR_SKIP(g);
    World w;
    const Entity fill = box(w, 10.3f, 10.6f, 100, 60);
    w.insert(fill, BackgroundColor{{1, 1, 1, 0.5f}});
    w.insert(fill, CornerRadius::all(12));
    const Entity frame_box = box(w, 130, 10, 80, 60);
    w.get<Node>(frame_box)->border = Edges::all(3);
    w.insert(frame_box, BorderColor{{1, 1, 1, 0.5f}});
    // An opaque box at a fractional place: its whole pixels are drawn apart from its edges.
    const Entity opaque = box(w, 230.5f, 10.25f, 50, 40);
    w.insert(opaque, BackgroundColor{{1, 1, 1, 1}});
    const Image shot = frame(g, w);
    const Rgb half{128, 128, 128}, black{0, 0, 0};
    // Every whole pixel inside the rounded fill, on both sides of each seam, is half white; the
    // corner outside the arc is black.
    for (int y : {12, 20, 22, 23, 24, 30, 57, 58, 59, 60, 69})
        for (int x : {12, 21, 22, 23, 24, 60, 97, 98, 99, 108}) {
            const bool corner = (x < 22 || x > 98) && (y < 22 || y > 59);
            if (!corner) {
                EXPECT_TRUE(near(at(shot, x, y), half)) << x << ", " << y;
            }
        }
    EXPECT_TRUE(near(at(shot, 11, 11), black));
    EXPECT_TRUE(near(at(shot, 109, 70), black));
    EXPECT_TRUE(near(at(shot, 17, 17), half));  // inside the arc: 7 from the corner's centre
    // The sharp border: its corners, its sides and nothing inside.
    for (auto [x, y] : {std::pair{130, 10}, {209, 10}, {209, 69}, {130, 69}, {131, 40}, {170, 12}, {208, 40}, {170, 67}})
        EXPECT_TRUE(near(at(shot, x, y), half)) << x << ", " << y;
    for (auto [x, y] : {std::pair{133, 13}, {206, 13}, {170, 40}, {206, 66}, {129, 40}, {170, 70}})
        EXPECT_TRUE(near(at(shot, x, y), black)) << x << ", " << y;
    // The opaque box: edge pixels by the share they cover (half at the sides, a quarter below,
    // three quarters above), whole pixels white.
    const struct {
        int x, y, v;
    } probes[] = {{230, 20, 128}, {231, 20, 255}, {279, 20, 255}, {280, 20, 128}, {229, 20, 0},
                  {250, 10, 191}, {250, 11, 255}, {250, 49, 255}, {250, 50, 64},  {250, 51, 0},
                  {230, 10, 96},  {280, 50, 32}};
    for (const auto& p : probes) EXPECT_TRUE(near(at(shot, p.x, p.y), {p.v, p.v, p.v})) << p.x << ", " << p.y;
}

TEST(UiDraw, TintedPictureAndCustomMaterial) {
    OPEN_OR_SKIP(g);
    World w;
    // 2 x 2 picture: red, green / blue, white; tinted (1, 0.5, 1) over 100 x 100.
    const auto pic = g.assets.images.add(engine::make_image(
        Image{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}},
        engine::Sampler{engine::SampleFilter::Nearest, engine::SampleWrap::Clamp}));
    const Entity e = box(w, 0, 0, 100, 100);
    w.insert(e, UiImage{pic, {1, 0.5f, 1, 1}});
    // Half-transparent tint over a black window.
    const Entity half = box(w, 120, 0, 40, 40);
    w.insert(half, UiImage{pic, {1, 1, 1, 0.5f}});
    // A node drawn with a custom material, its right half cut off by a clipping parent.
    const Entity clipper = box(w, 200, 0, 50, 100);
    w.get<Node>(clipper)->clip_x = true;
    const Entity m = box(w, 0, 0, 100, 100, clipper);
    const auto shader = g.assets.shaders.add(engine::ShaderAsset{R"(#version 330 core
in vec2 uv;
uniform vec4 tint;
out vec4 colour;
void main() { colour = vec4(uv.x, 0.0, 1.0, 1.0) * tint; }
)"});
    w.insert(m, UiMaterial{g.assets.materials.add(engine::Material{shader, {1, 1, 1, 1}, {}})});
    // A node drawn after the material node lies over it.
    const Entity over = box(w, 210, 10, 10, 10);
    w.insert(over, BackgroundColor{{0, 1, 0, 1}});
    const Image shot = frame(g, w);

    EXPECT_TRUE(near(at(shot, 25, 25), {255, 0, 0}));
    EXPECT_TRUE(near(at(shot, 75, 25), {0, 128, 0}));
    EXPECT_TRUE(near(at(shot, 25, 75), {0, 0, 255}));
    EXPECT_TRUE(near(at(shot, 75, 75), {255, 128, 255}));
    EXPECT_TRUE(near(at(shot, 130, 10), {128, 0, 0}));
    EXPECT_TRUE(near(at(shot, 225, 50), {byte(25.5 / 100), 0, 255}));
    EXPECT_TRUE(near(at(shot, 249, 50), {byte(49.5 / 100), 0, 255}));
    EXPECT_TRUE(near(at(shot, 250, 50), {0, 0, 0}));
    EXPECT_TRUE(near(at(shot, 215, 15), {0, 255, 0}));
}

constexpr const char* kDrawFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(UiDraw, TextInATrueTypeFontWithShadow) {
    std::ifstream in(kDrawFont, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) GTEST_SKIP() << "no " << kDrawFont;
    OPEN_OR_SKIP(g);
    World w;
    std::string error;
    auto font = engine::Font::from_bytes(bytes, error);
    ASSERT_TRUE(font) << error;
    auto& fonts = w.emplace_resource<engine::Assets<engine::Font>>();
    const auto handle = fonts.add(std::move(*font));
    w.emplace_resource<GlyphCache>();
    const engine::Font& f = *fonts.get(handle);

    const float size = 40.0f;
    // "Hi" right-justified in a box of 200 at (20, 30), line height 1.5; and a red text shadow
    // at (3, 3) for a second copy below.
    const Entity e = box(w, 20, 30, 200, 60);
    Text text{"Hi", handle, size, {1, 1, 1, 1}, 1.5f, TextJustify::Right};
    w.insert(e, text);
    const Entity shadowed = box(w, 20, 150, 200, 60);
    text.justify = TextJustify::Left;
    w.insert(shadowed, text);
    w.insert(shadowed, TextShadow{{1, 0, 0, 1}, {3, 3}});
    const Image shot = frame(g, w);

    const auto m = f.metrics(size, error);
    ASSERT_TRUE(m);
    const auto H = f.rasterize('H', size, error);
    const auto i = f.rasterize('i', size, error);
    ASSERT_TRUE(H && i);
    // The baseline: the line's spare room split evenly above the ascent and below the descent.
    const double baseline = std::round((1.5 * size - (m->ascent + m->descent)) / 2 + m->ascent);
    const double width = H->advance + i->advance;
    // Every pixel of both glyph bitmaps shows the glyph's coverage in white.
    auto check = [&](const engine::GlyphBitmap& gl, double pen_x, double top_y, const char* which, bool only_full = false) {
        int bad = 0;
        for (int y = 0; y < gl.height; ++y) {
            for (int x = 0; x < gl.width; ++x) {
                const int a = gl.alpha[static_cast<std::size_t>(y * gl.width + x)];
                if (only_full && a != 255) continue;  // edges blend with the shadow beneath
                const int px = static_cast<int>(pen_x) + gl.left + x;
                const int py = static_cast<int>(top_y + baseline) - gl.top + y;
                if (!near(at(shot, px, py), {a, a, a}, 3) && ++bad <= 3)
                    ADD_FAILURE() << which << " pixel " << x << ", " << y << " want " << a << " got " << at(shot, px, py)[0];
            }
        }
        EXPECT_EQ(bad, 0) << which;
    };
    const double right_start = 20 + std::round(200 - width);
    check(*H, right_start, 30, "H");
    check(*i, right_start + std::round(H->advance), 30, "i");
    check(*H, 20, 150, "H over its shadow", true);
    // The shadow shows below the glyph: the H's bottom row, fully covered at column c, appears
    // again 3 pixels right and 3 pixels down, in red.
    int c = 0;
    while (c < H->width && H->alpha[static_cast<std::size_t>((H->height - 1) * H->width + c)] != 255) ++c;
    ASSERT_LT(c, H->width);
    const int x = 20 + H->left + c + 3;
    const int foot = static_cast<int>(150 + baseline) - 1 + 3;
    EXPECT_TRUE(near(at(shot, x, foot), {255, 0, 0}, 3));
    EXPECT_TRUE(near(at(shot, x, foot + 1), {0, 0, 0}, 3));
}

}  // namespace
