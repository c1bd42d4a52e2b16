// Draws per second of the game's generator, with the draw log off (the normal game) and on (the
// test runner's --draws record).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "qz_core/world/rng.hpp"

namespace bench_rng {

constexpr int kBatch = 4096;

void BM_DrawsLogOff(benchmark::State& state) {
    qz::DrawLog::set_recording(false);
    qz::GameRng rng = qz::GameRng::from_seed(12345);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (int i = 0; i < kBatch; ++i) sum += rng.below(1000);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_DrawsLogOff);

void BM_DrawsLogOn(benchmark::State& state) {
    qz::GameRng rng = qz::GameRng::from_seed(12345);
    for (auto _ : state) {
        // A new record per batch keeps the memory bounded; its cost is part of the figure.
        qz::DrawLog::set_recording(true);
        std::uint32_t sum = 0;
        for (int i = 0; i < kBatch; ++i) sum += rng.below(1000);
        benchmark::DoNotOptimize(sum);
    }
    qz::DrawLog::set_recording(false);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_DrawsLogOn);

}  // namespace bench_rng

BENCHMARK_MAIN();
