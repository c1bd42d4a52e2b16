// The season end's own steps on the full-size world, every league played to its end: promotion
// and relegation with the new line-ups, the credits, the European entry, the new line-ups put in
// place and the European season start. Beside it, in the same run, a copy of the whole world as
// the reference: the counters give both times and their ratio.
#include <benchmark/benchmark.h>

#include "beside_copies.hpp"
#include "qz_core/season/europe_entry.hpp"
#include "qz_core/season/promotion.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_files/le.hpp"
#include "support/full_size_world.hpp"
#include "support/league_builder.hpp"
#include "support/season_fixture.hpp"
#include "support/stats_store.hpp"

namespace bench_season_end {

using namespace qz;

// The full-size world with every league played through and the blocks of the European entry,
// the counters and the top-20 lists.
World season_end_world() {
    testkit::WorldBuilder b = testkit::full_size_world().builder;
    std::uint64_t seed = 11;
    for (auto& [name, bytes] : b.blocks) {
        if (name.rfind("0x1a09d48[", 0) != 0) continue;
        testkit::LeagueBlockBuilder league;
        league.bytes = bytes;
        league.play_through(league.matchdays(), seed++);
        le::put_u16(&league.bytes[78], 2);
        le::put_u16(&league.bytes[80], 3);
        bytes = league.bytes;
    }
    const testkit::WorldBuilder small = testkit::season_world_builder();
    for (const auto& [name, bytes] : small.blocks) {
        if (name.rfind("0x1a09d48[", 0) == 0 || name.rfind("0x19f7fd0[", 0) == 0 || name == testkit::statistics_block_name()) continue;
        b.blocks.push_back({name, bytes});
    }
    for (std::size_t r = 0; r < 37; ++r) {
        for (std::size_t at = 0; at < 36; ++at) b.globals.bytes[1568 + 36 * r + at] = small.globals.bytes[1568 + 36 * r + at];
    }
    return b.world();
}

using testkit::season_end_steps;

void BM_SeasonEnd(benchmark::State& state) {
    const World world = season_end_world();
    GameRng rng = GameRng::from_seed(2004);
    bench::BesideCopies timing(world);
    for (auto _ : state) {
        state.PauseTiming();
        World w = world;
        // The first run writes the blocks it changes and so takes them over from the shared
        // copy; the timed second run works on the world's own blocks.
        season_end_steps(w, rng);
        state.ResumeTiming();
        timing.run([&] { season_end_steps(w, rng); });
    }
    timing.report(state, "steps");
}
BENCHMARK(BM_SeasonEnd)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace bench_season_end

BENCHMARK_MAIN();
