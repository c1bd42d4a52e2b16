// The measurement the classic render benchmarks share: rendering one dialog, beside a reference in
// the same run (copying the finished picture's bytes with memcpy as often as the render ran, at
// least 100 times). The counters give both times and their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"

namespace qz::bench {

inline void measure_render(benchmark::State& state, const ClassicSkin& skin, const rch::DialogTemplate& d,
                           const View& view, bool active) {
    using Clock = std::chrono::steady_clock;
    const auto seconds_since = [](Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double render_seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto frame = classic::render_frame(skin, d, view, active, 0.0f);
        render_seconds += seconds_since(start);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    const double render = render_seconds / static_cast<double>(state.iterations());

    const auto frame = classic::render_frame(skin, d, view, active, 0.0f);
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

}  // namespace qz::bench
