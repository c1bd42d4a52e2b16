// The daily next-match refresh of every league club of the five simulated countries of the
// full-size world (a 63-day look-ahead each), beside the reference in the same run: one match day
// of every league of the same world. Both run on the same deep copy of the world, made anew per
// iteration and not timed. The figure to watch is `entries_per_matchday` (aim: below 1).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "qz_core/matches/league_day.hpp"
#include "qz_core/matches/year.hpp"
#include "support/full_size_world.hpp"
#include "thread_time.hpp"

namespace bench_year_entries {

using namespace qz;

World deep_copy(const World& world) {
    World copy = world;
    for (std::size_t b = 0; b < copy.players.block_count(); ++b) copy.players.edit_block(b);
    for (const SaveBlock& block : world.save.blocks) copy.block(block.name);
    return copy;
}

void BM_DailyEntriesBesideMatchday(benchmark::State& state) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    World world = full.builder.world();
    for (Team& t : world.teams) t.put_at<records::I32>(888, 18000, "bench");
    double entries_seconds = 0;
    double matchday_seconds = 0;
    GameRng rng = GameRng::from_seed(1998);
    for (auto _ : state) {
        World copy = deep_copy(world);
        benchmark::DoNotOptimize(copy);
        const double t0 = bench::thread_seconds();
        year::daily_entries(copy, full.base.calendar, 0);
        const double t1 = bench::thread_seconds();
        for (const testkit::FullSizeCountry& c : testkit::kFullSizeCountries) {
            for (std::uint8_t level = 0; level < c.levels; ++level) matches::play_league_matchday(copy, c.nation, level, 1, rng);
        }
        const double t2 = bench::thread_seconds();
        benchmark::DoNotOptimize(copy);
        entries_seconds += t1 - t0;
        matchday_seconds += t2 - t1;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["entries_us"] = 1e6 * entries_seconds / n;
    state.counters["matchday_us"] = 1e6 * matchday_seconds / n;
    state.counters["entries_per_matchday"] = matchday_seconds > 0 ? entries_seconds / matchday_seconds : 0;
}
BENCHMARK(BM_DailyEntriesBesideMatchday)->Unit(benchmark::kMicrosecond);

}  // namespace bench_year_entries

BENCHMARK_MAIN();
