// Loading a full-size world out of its savegame blocks and writing it back.
#include <benchmark/benchmark.h>

#include "qz_core/world/world.hpp"
#include "support/world_builder.hpp"

namespace bench_world {

const qz::QtxSave& full_save() {
    // Built on the first call and kept for both benchmarks; each calls this before its loop, so
    // the building is not timed.
    static const qz::QtxSave save = [] {
        qz::testkit::WorldBuilder b;
        for (std::size_t i = 0; i < b.players.size(); ++i) {
            // The slot number serves as the club, so player 300 is given 300 and neighbouring
            // records differ.
            b.players[i].set_club(static_cast<std::uint16_t>(i));
        }
        b.names.assign(20000, "Mustermann");
        return b.build();
    }();
    return save;
}

void BM_WorldFromSave(benchmark::State& state) {
    const qz::QtxSave& save = full_save();
    for (auto _ : state) {
        // Freeing the loaded world at the end of each pass is timed too.
        auto w = qz::World::from_save(save);
        if (!w) state.SkipWithError(w.error().message.c_str());
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_WorldFromSave)->Unit(benchmark::kMillisecond);

void BM_WorldToSave(benchmark::State& state) {
    auto w = qz::World::from_save(full_save());
    // Without this return, a failed load would be dereferenced in the loop below.
    if (!w) {
        state.SkipWithError(w.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        auto out = w->to_save();
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_WorldToSave)->Unit(benchmark::kMillisecond);

}  // namespace bench_world

BENCHMARK_MAIN();
