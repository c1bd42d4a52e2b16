// Picture operations at the sizes the widescreen backdrops use: a 1440 x 1080 picture resized to
// 1920 x 1080, blurred exactly and with the fast approximation.
#include <benchmark/benchmark.h>

#include "engine/image.hpp"

namespace bench_engine_image {

// Fills every channel, alpha included, with bits 24 to 31 of index times a constant: bytes 0, 1
// and 2 become 0, 158 and 60. The noise is the same on every run, so timings stay comparable.
engine::Image picture(std::uint32_t w, std::uint32_t h) {
    engine::Image img = engine::Image::filled(w, h, engine::Rgba{});
    for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
    return img;
}

void BM_ResizeLanczos3(benchmark::State& state) {
    // Built before the loop, so only the resize is timed.
    const auto img = picture(1440, 1080);
    for (auto _ : state) benchmark::DoNotOptimize(engine::resize(img, 1920, 1080, engine::Filter::Lanczos3));
}
BENCHMARK(BM_ResizeLanczos3)->Unit(benchmark::kMillisecond);

void BM_ResizeTriangleDown(benchmark::State& state) {
    const auto img = picture(1440, 1080);
    // Each output pixel stands for a 90 x 120 block of the source.
    for (auto _ : state) benchmark::DoNotOptimize(engine::resize(img, 16, 9, engine::Filter::Triangle));
}
BENCHMARK(BM_ResizeTriangleDown)->Unit(benchmark::kMillisecond);

void BM_GaussianBlur(benchmark::State& state) {
    const auto img = picture(1440, 1080);
    // The blur's sigma comes from Arg: 11, then 24.
    const auto sigma = static_cast<float>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(engine::gaussian_blur(img, sigma));
}
BENCHMARK(BM_GaussianBlur)->Arg(11)->Arg(24)->Unit(benchmark::kMillisecond);

// Uses the same picture and sigmas as the exact blur, so the two times compare directly.
void BM_FastBlur(benchmark::State& state) {
    const auto img = picture(1440, 1080);
    const auto sigma = static_cast<float>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(engine::fast_blur(img, sigma));
}
BENCHMARK(BM_FastBlur)->Arg(11)->Arg(24)->Unit(benchmark::kMillisecond);

void BM_Overlay(benchmark::State& state) {
    auto bottom = picture(1920, 1080);
    const auto top = picture(1440, 1080);
    for (auto _ : state) {
        // An x of 240 centres the picture: (1920 - 1440) / 2. The bottom picture carries over
        // between iterations.
        engine::overlay(bottom, top, 240, 0);
        // Makes the pixel writes count as observed, since no result is consumed here.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Overlay)->Unit(benchmark::kMillisecond);

}  // namespace bench_engine_image
BENCHMARK_MAIN();
