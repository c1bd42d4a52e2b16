// Frame time of a window that shows a 1440 x 1080 picture whose pixels change every frame:
// upload, draw (scaled into a 1600 x 900 window) and buffer swap. Run it under a display (the
// test machines use Xvfb with Mesa's software OpenGL).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "engine/window.hpp"
#include "app/sharp_shader.hpp"

namespace bench_engine_frame {

void frame(benchmark::State& state, bool sharp) {
    engine::WindowSettings settings;
    settings.title = "engine frame";
    settings.width = 1600;
    settings.height = 900;
    std::string error;
    auto window = engine::Window::open(settings, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    auto renderer = engine::Renderer::create(*window, error);
    if (!renderer) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    engine::RenderAssets assets;
    std::vector<std::uint8_t> pixels(1440u * 1080u * 4u);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    const auto image = assets.images.add(engine::make_image(engine::Image{1440, 1080, pixels}));
    engine::Material material;
    material.texture = image;
    if (sharp) material.shader = assets.shaders.add(engine::ShaderAsset{brenlow_3_1::look::kSharpShader});
    const auto m = assets.materials.add(material);

    engine::Input input;
    std::uint8_t tick = 0;
    for (auto _ : state) {
        window->pump(input);
        // A new picture every frame, as a video or a redrawn classic screen gives.
        engine::ImageAsset* pic = assets.images.get(image);
        pic->image.pixels[0] = ++tick;
        ++pic->revision;
        renderer->begin_frame(engine::Color{0, 0, 0, 1});
        // The 1440 x 1080 picture fitted to the window's height, centred.
        renderer->draw(engine::Rect{100, 0, 1200, 900}, m, assets);
        renderer->end_frame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_frame_plain(benchmark::State& state) { frame(state, false); }
void BM_frame_sharp(benchmark::State& state) { frame(state, true); }

BENCHMARK(BM_frame_plain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_frame_sharp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace bench_engine_frame

BENCHMARK_MAIN();
