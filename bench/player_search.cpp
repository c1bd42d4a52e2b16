// The transfer market's player search on the full-size world: a search over every club (scope 0)
// whose name pattern matches nobody, so that every player of every squad passes through all the
// tests and both name matches. Also the season odds (`season_odds::update`) that the season start
// computes. Beside each, in the same run, copies of the whole world as the reference: one that
// shares the blocks' bytes with the original and one that owns every block's bytes; the counters
// give the times and both ratios.
#include <benchmark/benchmark.h>

#include "qz_core/matches/player_search.hpp"
#include "qz_core/matches/season_odds.hpp"
#include "qz_core/world/rng.hpp"
#include "support/full_size_world.hpp"
#include "beside_copies.hpp"

namespace bench_player_search {

using namespace qz;

void BM_SearchEveryone(benchmark::State& state) {
    const World world = testkit::full_size_world().builder.world();
    dremlor::SearchCriteria criteria;
    criteria.scope = 0;
    criteria.class_limit = 127;  // no class limit: every player reaches the name test
    criteria.name_pattern = "*Q*X?Z";
    const Date today{1998, 9, 1};
    std::size_t scanned = 0;
    for (const auto& club : dremlor::candidate_clubs(world, 0, 0)) {
        (void)club;
        ++scanned;
    }
    bench::BesideCopies timing(world, 10, true);
    for (auto _ : state) {
        timing.run([&] {
            auto hits = dremlor::search_players(world, criteria, today);
            benchmark::DoNotOptimize(hits);
        });
    }
    timing.report(state, "search");
    state.counters["clubs"] = static_cast<double>(scanned);
}
BENCHMARK(BM_SearchEveryone)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SeasonOdds(benchmark::State& state) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    const World world = full.builder.world();
    GameRng rng = GameRng::from_seed(1998);
    bench::BesideCopies timing(world, 10, true);
    for (auto _ : state) {
        state.PauseTiming();
        World w = world;
        // The first run takes over the blocks it writes from the shared copy.
        season_odds::update(w, full.base, rng);
        state.ResumeTiming();
        timing.run([&] { season_odds::update(w, full.base, rng); });
    }
    timing.report(state, "odds");
}
BENCHMARK(BM_SeasonOdds)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace bench_player_search

BENCHMARK_MAIN();
