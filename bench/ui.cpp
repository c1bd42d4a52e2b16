// Frame time of a UI tree of about 500 nodes with 100 text nodes (cards with shadows, borders,
// gradients, pill tracks and labels on a 1920 x 1080 stage fitted into a 1600 x 900 window), and
// the time of its layout pass alone. Each is reported beside a reference measured in the same
// run, as a ratio: the frame beside a frame that only clears and presents, the layout beside a
// memcpy of the window's picture (1600 x 900 RGBA). The frame is measured three ways: nothing
// changed since the frame before (the kept layer is put over the frame), one label's text
// changed, and the stage's background changed (the whole layer is drawn again). Run it under a
// display that holds the whole window (the test machines use Xvfb with Mesa's software OpenGL:
// xvfb-run's default screen of 1280 x 1024 does not, so give it -s "-screen 0 1920x1080x24").
// Mesa's software rasteriser uses a thread per core unless LP_NUM_THREADS says otherwise;
// LP_NUM_THREADS=0 draws on the calling thread alone, which compares steadier on a busy machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/renderer.hpp"
#include "engine/ui/draw.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"
#include "engine/window.hpp"

namespace bench_ui {

using engine::Color;
using engine::Entity;
using engine::World;
using namespace engine::ui;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kWindowW = 1600.0f;
constexpr float kWindowH = 900.0f;

struct Tree {
    std::size_t nodes = 0;
    std::size_t texts = 0;
    Entity stage;
    Entity label;  // one label of a row
};

Entity spawn(World& w, Node n, Entity parent, Tree& t) {
    const Entity e = w.spawn();
    w.insert(e, n);
    if (parent) w.set_parent(e, parent);
    ++t.nodes;
    return e;
}

Node px(float width, float height) {
    Node n;
    n.width = Val::px(width);
    n.height = Val::px(height);
    return n;
}

// 20 cards of 26 nodes: the card, its title and four rows of a dot, a label, a track, its fill
// and its knob.
Tree build(World& w, engine::Handle<engine::Font> font) {
    Tree t;
    w.insert_resource(UiScale{kWindowW / 1920.0f});
    Node root;
    root.width = Val::percent(100);
    root.height = Val::percent(100);
    root.align_items = Align::Center;
    root.justify_content = Justify::Center;
    const Entity r = spawn(w, root, {}, t);
    Node stage_node = px(1920, 1080);
    stage_node.clip_x = stage_node.clip_y = true;
    stage_node.padding = Edges::all(30);
    const Entity stage = spawn(w, stage_node, r, t);
    t.stage = stage;
    w.insert(stage, BackgroundGradient{{Gradient::of(LinearGradient{3.1415927f, {{{0.36f, 0.35f, 0.4f, 1}, 0}, {{0.17f, 0.16f, 0.2f, 1}, 100}}})}});

    const Color ink{31 / 255.0f, 31 / 255.0f, 36 / 255.0f, 1};
    const Color gold{242 / 255.0f, 190 / 255.0f, 34 / 255.0f, 1};
    const Color amber{227 / 255.0f, 155 / 255.0f, 18 / 255.0f, 1};
    int n = 0;
    for (int card_i = 0; card_i < 20; ++card_i) {
        Node card = px(350, 230);
        card.position = Position::Absolute;
        card.left = Val::px(40.0f + static_cast<float>(card_i % 5) * 370.0f);
        card.top = Val::px(40.0f + static_cast<float>(card_i / 5) * 250.0f);
        card.direction = Direction::Column;
        card.padding = Edges::all(14);
        card.gap = 8;
        card.border = Edges::all(1);
        const Entity c = spawn(w, card, stage, t);
        w.insert(c, BackgroundColor{{1, 1, 1, 0.74f}});
        w.insert(c, BorderColor{{0.35f, 0.35f, 0.38f, 0.22f}});
        w.insert(c, CornerRadius::all(14));
        w.insert(c, BoxShadow{{0, 0, 0, 0.13f}, 0, 4, 0, 16});

        const Entity title = spawn(w, Node{}, c, t);
        w.insert(title, Text{fmt::format("Card number {}", card_i + 1), font, 25, ink, 1.0f});
        ++t.texts;
        for (int row_i = 0; row_i < 4; ++row_i, ++n) {
            Node row;
            row.height = Val::px(36);
            row.align_items = Align::Center;
            row.gap = 14;
            const Entity rw = spawn(w, row, c, t);
            const Entity dot = spawn(w, px(27, 27), rw, t);
            w.get<Node>(dot)->border = Edges::all(2);
            w.insert(dot, CornerRadius::pill());
            w.insert(dot, BorderColor{{0.35f, 0.35f, 0.38f, 1}});
            w.insert(dot, BackgroundGradient{{Gradient::of(RadialGradient{
                              {50, 50}, {{{1, 1, 1, 1}, 0}, {{0.92f, 0.91f, 0.93f, 1}, 55}, {{0.72f, 0.7f, 0.74f, 1}, 100}},
                              ColorSpace::Oklab})}});
            Node label = px(110, 0);
            label.height = Val::autos();
            const Entity lb = spawn(w, label, rw, t);
            w.insert(lb, Text{fmt::format("Option {}", n), font, 21, ink, 1.0f});
            w.insert(lb, TextShadow{{0, 0, 0, 0.3f}, {1, 1}});
            ++t.texts;
            if (n == 7) t.label = lb;
            Node track = px(150, 10);
            const Entity tr = spawn(w, track, rw, t);
            w.insert(tr, BackgroundColor{{0, 0, 0, 0.1f}});
            w.insert(tr, CornerRadius::pill());
            Node fill = px(static_cast<float>(20 + (n * 37) % 120), 10);
            fill.position = Position::Absolute;
            const Entity fl = spawn(w, fill, tr, t);
            w.insert(fl, CornerRadius::pill());
            w.insert(fl, BackgroundGradient{{Gradient::of(LinearGradient{1.5707964f, {{gold, 0}, {amber, 100}}})}});
            Node knob = px(20, 20);
            knob.position = Position::Absolute;
            knob.left = Val::px(static_cast<float>(10 + (n * 37) % 120));
            knob.top = Val::px(-5);
            const Entity kb = spawn(w, knob, tr, t);
            w.get<Node>(kb)->border = Edges::all(3);
            w.insert(kb, CornerRadius::pill());
            w.insert(kb, BackgroundColor{ink});
            w.insert(kb, BorderColor{{1, 1, 1, 1}});
            w.insert(kb, BoxShadow{{0, 0, 0, 0.35f}, 0, 2, 0, 6});
        }
    }
    return t;
}

bool load_font(World& w, engine::Handle<engine::Font>& out, std::string& error) {
    std::ifstream in(kFont, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto font = engine::Font::from_bytes(std::move(bytes), error);
    if (!font) return false;
    out = w.emplace_resource<engine::Assets<engine::Font>>().add(std::move(*font));
    w.emplace_resource<GlyphCache>();
    return true;
}

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// What changes between two frames.
enum class Change { Nothing, OneText, Stage };

void ui_frame_bench(benchmark::State& state, Change change) {
    engine::WindowSettings settings;
    settings.title = "ui frame";
    settings.width = static_cast<int>(kWindowW);
    settings.height = static_cast<int>(kWindowH);
    std::string error;
    auto window = engine::Window::open(settings, error);
    auto renderer = window ? engine::Renderer::create(*window, error) : nullptr;
    auto ui = renderer ? UiRenderer::create(error) : nullptr;
    if (!ui) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    // A window hanging over the display's edge is presented only in part, and the figures would
    // not be those of the window.
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(0, &display) == 0 && (display.w < settings.width || display.h < settings.height)) {
        state.SkipWithError(fmt::format("the display ({} x {}) does not hold the {} x {} window", display.w, display.h,
                                        settings.width, settings.height)
                                .c_str());
        return;
    }
    World w;
    engine::Handle<engine::Font> font;
    if (!load_font(w, font, error)) {
        state.SkipWithError(("no font: " + error).c_str());
        return;
    }
    const Tree tree = build(w, font);
    engine::RenderAssets assets;
    engine::Input input;
    const engine::Vec2 view{kWindowW, kWindowH};

    auto reference_frame = [&] {
        window->pump(input);
        renderer->begin_frame(Color{0, 0, 0, 1});
        renderer->end_frame();
    };
    auto ui_frame = [&] {
        window->pump(input);
        renderer->begin_frame(Color{0, 0, 0, 1});
        update(w, view);
        ui->draw(w, *renderer, assets, view, 1.0f);
        renderer->end_frame();
    };
    // Between two texts of the same glyphs, or two shades of the stage's top.
    int flip = 0;
    auto make_change = [&] {
        flip ^= 1;
        if (change == Change::OneText) {
            w.get<Text>(tree.label)->text = flip != 0 ? "Option 8" : "Option 7";
        } else if (change == Change::Stage) {
            w.get<BackgroundGradient>(tree.stage)->gradients[0].linear.stops[0].color.r = flip != 0 ? 0.37f : 0.36f;
        }
    };
    ui_frame();  // glyphs rasterised and the atlas uploaded once, as in a running program
    make_change();
    ui_frame();

    double ui_ms = 0.0;
    double ref_ms = 0.0;
    long long redrawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        make_change();
        state.ResumeTiming();
        // Interleaved, so both see the same machine load.
        auto t0 = std::chrono::steady_clock::now();
        ui_frame();
        redrawn += ui->last_redrawn_pixels();
        ui_ms += ms_since(t0);
        state.PauseTiming();
        t0 = std::chrono::steady_clock::now();
        reference_frame();
        ref_ms += ms_since(t0);
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["nodes"] = static_cast<double>(tree.nodes);
    state.counters["texts"] = static_cast<double>(tree.texts);
    state.counters["prims"] = static_cast<double>(ui->last_primitives());
    state.counters["batches"] = static_cast<double>(ui->last_batches());
    state.counters["frame_ms"] = ui_ms / n;
    state.counters["clear_present_ms"] = ref_ms / n;
    state.counters["redrawn_px"] = static_cast<double>(redrawn) / n;
    state.counters["ratio"] = ref_ms > 0.0 ? ui_ms / ref_ms : 0.0;
}

void BM_ui_frame(benchmark::State& state) { ui_frame_bench(state, Change::Nothing); }
void BM_ui_frame_one_text(benchmark::State& state) { ui_frame_bench(state, Change::OneText); }
void BM_ui_frame_stage(benchmark::State& state) { ui_frame_bench(state, Change::Stage); }

void BM_ui_layout(benchmark::State& state) {
    World w;
    engine::Handle<engine::Font> font;
    std::string error;
    if (!load_font(w, font, error)) {
        state.SkipWithError(("no font: " + error).c_str());
        return;
    }
    const Tree tree = build(w, font);
    const engine::Vec2 view{kWindowW, kWindowH};
    layout(w, view);
    std::vector<std::uint8_t> from(static_cast<std::size_t>(kWindowW * kWindowH * 4), 7);
    std::vector<std::uint8_t> to(from.size());

    double layout_ms = 0.0;
    double copy_ms = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        layout(w, view);
        layout_ms += ms_since(t0);
        state.PauseTiming();
        t0 = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        copy_ms += ms_since(t0);
        from[0] = static_cast<std::uint8_t>(from[0] + 1);
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["nodes"] = static_cast<double>(tree.nodes);
    state.counters["layout_ms"] = layout_ms / n;
    state.counters["memcpy_fb_ms"] = copy_ms / n;
    state.counters["ratio"] = copy_ms > 0.0 ? layout_ms / copy_ms : 0.0;
}

BENCHMARK(BM_ui_frame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ui_frame_one_text)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ui_frame_stage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ui_layout)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace bench_ui

BENCHMARK_MAIN();
