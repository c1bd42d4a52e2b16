// The intro's work per frame of a 640 × 480 video, each part beside the reference of one frame:
// a memcpy of the frame's RGBA pixels, and the frame budget of 16.7 ms at 60 Hz. Decoding a
// frame (JPEG to RGBA and the size check), feathering its edges, its 16 × 9 thumbnail, the three
// together as play_intro does them, and the upload of the new pictures as textures (under a
// display; skipped without one). Also a music track's decoding time beside its playing time.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/intro.hpp"
#include "app/look.hpp"
#include "app/music_files.hpp"
#include "app/screen.hpp"
#include "engine/input.hpp"
#include "engine/renderer.hpp"
#include "engine/window.hpp"
#include "support/adpcm_writer.hpp"
#include "support/jpeg_writer.hpp"
#include "support/media_writer.hpp"
#include "support/scratch.hpp"
#include "support/sks_writer.hpp"

namespace bench_intro {

constexpr std::uint16_t kWidth = 640;
constexpr std::uint16_t kHeight = 480;

// A 4:2:0 colour frame whose blocks carry pseudo-random coefficients that fall off towards the
// high frequencies, like a photograph: the entropy decoder and the transforms get real work.
std::vector<std::uint8_t> photo_like_frame(std::uint32_t seed) {
    qz::testkit::JpegWriter w;
    std::array<std::uint16_t, 64> quant{};
    for (int i = 0; i < 64; ++i) quant[i] = static_cast<std::uint16_t>(2 + (i % 8 + i / 8));
    w.soi().quant(0, quant).quant(1, quant);
    w.frame(kWidth, kHeight, {{1, 2, 2, 0}, {2, 1, 1, 1}, {3, 1, 1, 1}}).standard_huffman();
    std::uint32_t x = seed | 1;
    auto rand = [&] { return x = x * 1664525u + 1013904223u; };
    w.scan({{0, 0, 0}, {1, 1, 1}, {2, 1, 1}}, [&](std::size_t c, std::size_t, std::size_t) {
        qz::testkit::JpegBlock b{};
        b[0] = static_cast<std::int32_t>(rand() >> 25) - 64;
        for (int i = 1; i < 64; ++i) {
            const int u = i % 8, v = i / 8;
            const int reach = c == 0 ? 40 / (1 + u + v) : 12 / (1 + u + v);
            if (reach == 0 || (rand() >> 28) > 9) continue;
            b[i] = static_cast<std::int32_t>(rand() >> 16) % (reach + 1) - reach / 2;
        }
        return b;
    });
    return w.eoi().bytes;
}

const qz::sks::SkVideo& video() {
    static const qz::sks::SkVideo v = [] {
        qz::testkit::SkVideoPlan plan;
        plan.width = kWidth;
        plan.height = kHeight;
        for (std::uint32_t i = 0; i < 4; ++i) plan.frames.push_back({photo_like_frame(i + 1), {}});
        return std::move(*qz::sks::SkVideo::parse(qz::testkit::write_sks(plan)));
    }();
    return v;
}

const engine::Image& picture() {
    static const engine::Image p = *brenlow_3_1::intro::decode_frame(video(), 0);
    return p;
}

void budget(benchmark::State& state) {
    state.counters["of_16.7ms"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 0.0167, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_reference_memcpy_frame(benchmark::State& state) {
    const std::vector<std::uint8_t> from(std::size_t{kWidth} * kHeight * 4, 7);
    std::vector<std::uint8_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    budget(state);
}

void BM_intro_decode_frame(benchmark::State& state) {
    std::size_t k = 0;
    for (auto _ : state) {
        auto frame = brenlow_3_1::intro::decode_frame(video(), k++ % video().frame_count());
        if (!frame) state.SkipWithError(frame.error().message.c_str());
        benchmark::DoNotOptimize(frame);
    }
    budget(state);
}

void BM_intro_feather(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(brenlow_3_1::look::feather_edges(picture()));
    budget(state);
}

void BM_intro_thumbnail(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::resize(picture(), 16, 9, engine::Filter::Triangle));
    budget(state);
}

// What play_intro does for a new frame before the upload.
void BM_intro_frame_pictures(benchmark::State& state) {
    std::size_t k = 0;
    for (auto _ : state) {
        auto frame = brenlow_3_1::intro::decode_frame(video(), k++ % video().frame_count());
        benchmark::DoNotOptimize(brenlow_3_1::intro::frame_pictures(std::move(*frame)));
    }
    budget(state);
}

// Replacing the three pictures and binding them, which uploads each as a texture.
void BM_intro_texture_upload(benchmark::State& state) {
    engine::WindowSettings settings;
    settings.title = "intro upload";
    settings.width = 640;
    settings.height = 360;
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
    const auto set = brenlow_3_1::intro::frame_pictures(picture());
    engine::RenderAssets assets;
    const auto a = assets.images.add(engine::make_image(set.picture));
    const auto b = assets.images.add(engine::make_image(set.feathered));
    const auto c = assets.images.add(engine::make_image(set.thumbnail));
    std::uint8_t tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto next = set;
        next.picture.pixels[0] = ++tick;
        state.ResumeTiming();
        assets.images.get(a)->replace(std::move(next.picture));
        assets.images.get(b)->replace(std::move(next.feathered));
        assets.images.get(c)->replace(std::move(next.thumbnail));
        for (const auto h : {a, b, c}) renderer->bind_image(h, assets);
        renderer->capture();  // waits until the driver has taken the uploads
    }
    budget(state);
}

// What play_intro costs the window's frame on which a new frame of the video arrives (the most
// it costs any frame): the poll of the frame decoded on the task pool, its pictures put in place
// and the next frame handed to the pool. The decoding itself runs on a worker thread while the
// timing is paused, and is not counted.
void BM_intro_play_window_frame(benchmark::State& state) {
    static const std::vector<std::uint8_t> file = [] {
        qz::testkit::SkVideoPlan plan;
        plan.width = kWidth;
        plan.height = kHeight;
        plan.frames_per_second = 25;
        for (std::uint32_t i = 0; i < 100; ++i) {
            const auto frame = video().frame(i % 4);
            plan.frames.push_back({std::vector<std::uint8_t>(frame.begin(), frame.end()), {}});
        }
        return qz::testkit::write_sks(plan);
    }();
    qz::testkit::ScratchDir dir;
    dir.write("videos/Intro.sks", file);
    std::unique_ptr<engine::App> app;
    const auto start = [&] {
        app = std::make_unique<engine::App>();
        app->insert_resource(engine::Input{});
        app->insert_resource(brenlow_3_1::GameDir{dir.path()});
        app->init_state(brenlow_3_1::Screen::intro());
        app->add_plugins(brenlow_3_1::look::plugin);
        app->add_plugins(brenlow_3_1::intro::plugin);
        app->update(0.0);
    };
    start();
    for (auto _ : state) {
        state.PauseTiming();
        const auto* intro = app->world().resource<brenlow_3_1::intro::Intro>();
        if (intro == nullptr) {
            start();
            intro = app->world().resource<brenlow_3_1::intro::Intro>();
        }
        while (intro->decoding.valid() && !intro->decoding.is_finished()) std::this_thread::yield();
        state.ResumeTiming();
        app->update(1.0 / 25.0);  // the next frame of the video falls due
    }
    budget(state);
}

// A track of ten seconds at 22 050 Hz: "play_x" is how many times faster than it plays.
void BM_music_track_decode(benchmark::State& state) {
    constexpr std::uint32_t kRate = 22050;
    const auto wav = qz::testkit::music_track(std::size_t{kRate} * 10, kRate);
    for (auto _ : state) {
        auto pcm = brenlow_3_1::music::decode_ima_adpcm_wav(wav);
        if (!pcm) state.SkipWithError(pcm.error().message.c_str());
        benchmark::DoNotOptimize(pcm);
    }
    state.counters["play_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10.0, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_reference_memcpy_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_intro_decode_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_intro_feather)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_intro_thumbnail)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_intro_frame_pictures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_intro_play_window_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_intro_texture_upload)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_music_track_decode)->Unit(benchmark::kMillisecond);

}  // namespace bench_intro

BENCHMARK_MAIN();
