// The season settlement and the season start on the full-size world: the settlement of every
// club, the coaches' contract years, then the whole start of the new season (its own passes, the
// money steps, the managers' and clubs' steps and the yearly contracts). Beside it, in the same
// run, a copy of the whole world as the reference: the counters give both times and their ratio.
#include <benchmark/benchmark.h>

#include "qz_core/season/settlement.hpp"
#include "qz_core/season/turnover.hpp"
#include "qz_core/world/rng.hpp"
#include "support/full_size_world.hpp"
#include "beside_copies.hpp"

namespace bench_season_start {

using namespace qz;

void settle_and_start(World& w, GameRng& rng, const season::SeasonStartSteps& steps) {
    settlement::season_settlement_with(w, {});
    settlement::contract_years(w, rng);
    season::start_new_season_with(w, rng, nullptr, steps);
}

void BM_SeasonStart(benchmark::State& state) {
    const World world = testkit::full_size_world().builder.world();
    const season::SeasonStartSteps steps = season::default_season_start_steps();
    GameRng rng = GameRng::from_seed(1998);
    bench::BesideCopies timing(world);
    for (auto _ : state) {
        state.PauseTiming();
        World w = world;
        // The first run takes over the blocks it writes from the shared copy; the timed second
        // run works on the world's own blocks.
        settle_and_start(w, rng, steps);
        state.ResumeTiming();
        timing.run([&] { settle_and_start(w, rng, steps); });
    }
    timing.report(state, "steps");
}
BENCHMARK(BM_SeasonStart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace bench_season_start

BENCHMARK_MAIN();
