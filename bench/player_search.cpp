// The transfer market's player search on the full-size world: a search over every club (scope 0)
// whose name pattern matches nobody, so that every player of every squad passes through all the
// tests and both name matches. Also the season odds (`season_odds::update`) that the season start
// computes. Beside each, in the same run, a copy of the whole world as the reference: the
// counters give both times and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>

#include "qz_core/matches/player_search.hpp"
#include "qz_core/matches/season_odds.hpp"
#include "qz_core/world/rng.hpp"
#include "support/full_size_world.hpp"
#include "thread_time.hpp"

namespace {

using namespace qz;
using Clock = std::chrono::steady_clock;
using qz::bench::thread_seconds;

constexpr int kSearches = 10;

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
    double run = 0, copies = 0, run_cpu = 0, copies_cpu = 0;
    for (auto _ : state) {
        const auto t1 = Clock::now();
        const double c1 = thread_seconds();
        for (int k = 0; k < kSearches; ++k) {
            auto hits = dremlor::search_players(world, criteria, today);
            benchmark::DoNotOptimize(hits);
        }
        const auto t2 = Clock::now();
        const double c2 = thread_seconds();
        World copy = world;
        benchmark::DoNotOptimize(copy);
        const auto t3 = Clock::now();
        const double c3 = thread_seconds();
        run += std::chrono::duration<double>(t2 - t1).count() / kSearches;
        copies += std::chrono::duration<double>(t3 - t2).count();
        run_cpu += (c2 - c1) / kSearches;
        copies_cpu += c3 - c2;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["clubs"] = static_cast<double>(scanned);
    state.counters["search_ms"] = 1000 * run / n;
    state.counters["world_copy_ms"] = 1000 * copies / n;
    state.counters["search_per_copy"] = copies > 0 ? run / copies : 0;
    state.counters["search_per_copy_cpu"] = copies_cpu > 0 ? run_cpu / copies_cpu : 0;
}
BENCHMARK(BM_SearchEveryone)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SeasonOdds(benchmark::State& state) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    const World world = full.builder.world();
    GameRng rng = GameRng::from_seed(1998);
    double run = 0, copies = 0, run_cpu = 0, copies_cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World w = world;
        // The first run takes over the blocks it writes from the shared copy.
        season_odds::update(w, full.base, rng);
        state.ResumeTiming();
        const auto t1 = Clock::now();
        const double c1 = thread_seconds();
        season_odds::update(w, full.base, rng);
        const auto t2 = Clock::now();
        const double c2 = thread_seconds();
        World copy = world;
        benchmark::DoNotOptimize(copy);
        const auto t3 = Clock::now();
        const double c3 = thread_seconds();
        run += std::chrono::duration<double>(t2 - t1).count();
        copies += std::chrono::duration<double>(t3 - t2).count();
        run_cpu += c2 - c1;
        copies_cpu += c3 - c2;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["odds_ms"] = 1000 * run / n;
    state.counters["world_copy_ms"] = 1000 * copies / n;
    state.counters["odds_per_copy"] = copies > 0 ? run / copies : 0;
    state.counters["odds_per_copy_cpu"] = copies_cpu > 0 ? run_cpu / copies_cpu : 0;
}
BENCHMARK(BM_SeasonOdds)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
