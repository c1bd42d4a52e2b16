// Rendering a full 640×480 classic dialog with text (a background, forty text lines, buttons, a
// Static with picture and label, a paint control) in the classic look, beside a reference in the
// same run: copying the finished picture's bytes with memcpy. The counters give both times and
// their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include <fmt/format.h>

#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/host/game.hpp"
#include "support/dialog_builder.hpp"
#include "support/game_installation.hpp"
#include "support/picture_writer.hpp"
#include "support/scratch.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using Kind = qz::rch::ControlKind;

const qz::Game& game() {
    static qz::testkit::ScratchDir dir;
    static const qz::Game loaded = [] {
        auto plan = qz::testkit::small_game();
        auto add = [&](std::uint16_t number, const std::string& name, const qz::testkit::Pixels& pixels) {
            plan.graphics.push_back({number, name});
            plan.main_archive.push_back({name, qz::testkit::bmp_file(pixels), false});
        };
        add(500, "Bilder/Hinter.bmp", qz::testkit::pattern_pixels(640, 480));
        add(501, "Bilder/Knopf1.bmp", qz::testkit::pattern_pixels(60, 24, 3));
        add(502, "Bilder/Knopf2.bmp", qz::testkit::pattern_pixels(60, 24, 5));
        add(503, "Bilder/Bild.bmp", qz::testkit::pattern_pixels(120, 90, 9));
        qz::testkit::write_game_installation(dir.path(), plan);
        auto result = qz::Game::load(dir.path());
        if (!result) throw std::runtime_error(result.error().message);
        return std::move(*result);
    }();
    return loaded;
}

qz::rch::DialogTemplate full_dialog() {
    qz::testkit::DialogBuilder builder;
    builder.background(500);
    for (int k = 0; k < 40; ++k) {
        const float x = k < 20 ? 10.0f : 330.0f;
        const float y = 10.0f + static_cast<float>(k % 20) * 20.0f;
        builder.control(Kind::Text{}, {x, y, x + 300, y + 18}, std::nullopt,
                        fmt::format("Zeile {} mit einem Text von klassischer Länge, der umbricht", k));
    }
    builder.control(Kind::Button{501, 502}, {500, 440, 560, 464}, 1);
    builder.control(Kind::Button{501, 502}, {570, 440, 630, 464}, 2);
    builder.control(Kind::Static{}, {200, 300, 320, 390});
    builder.control(Kind::Paint{}, {10, 420, 300, 470});
    return builder.build();
}

qz::View full_view(const qz::rch::DialogTemplate& d) {
    qz::View view = qz::View::make(d, 1);
    view.states[0].as<qz::widget::Text>()->clickable = true;
    view.hovered = qz::ev::ControlClick{0};
    auto& shown = *view.states[42].as<qz::widget::Static>();
    shown.picture = qz::Picture{qz::source::Graphic{503}, std::nullopt, false};
    shown.label = std::vector<std::string>{"Stadion", "Nordkurve"};
    shown.label_at = {220, 380};
    auto& paint = *view.states[43].as<qz::widget::Paint>();
    for (int k = 0; k < 20; ++k) {
        paint.fills.push_back({k * 14, 0, 10, 50, {static_cast<std::uint8_t>(k * 12), 80, 40, 255}});
        paint.lines.push_back({0, k * 2, 280, 49 - k * 2, {0, 0, 0, 255}});
    }
    return view;
}

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_RenderDialog(benchmark::State& state) {
    const auto d = full_dialog();
    const auto view = full_view(d);
    const qz::ClassicSkin skin = qz::ClassicSkin::load(game(), d, view, qz::classic::dialog_canvas(game(), d));
    double render_seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto frame = qz::classic::render_frame(skin, d, view, true, 0.0f);
        render_seconds += seconds_since(start);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    const double render = render_seconds / static_cast<double>(state.iterations());

    // The reference: copying the picture's bytes, as often as the render ran (at least 100 times).
    const auto frame = qz::classic::render_frame(skin, d, view, true, 0.0f);
    const std::size_t bytes = frame.pixels.size() * 4;
    std::vector<std::uint8_t> copy(bytes);
    const std::int64_t rounds = std::max<std::int64_t>(100, static_cast<std::int64_t>(state.iterations()));
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < rounds; ++i) {
        std::memcpy(copy.data(), frame.pixels.data(), bytes);
        benchmark::ClobberMemory();
    }
    const double reference = seconds_since(start) / static_cast<double>(rounds);

    state.counters["render_ms"] = render * 1e3;
    state.counters["memcpy_ms"] = reference * 1e3;
    state.counters["ratio"] = reference > 0 ? render / reference : 0;
}
BENCHMARK(BM_RenderDialog)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
