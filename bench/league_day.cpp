// One league match day of every league of the full-size generated world (ten leagues, 91
// matches), beside the reference in the same run: a copy of the whole world. Each iteration
// copies the world (the reference, timed on its own) and plays the match days on the copy, so
// every iteration plays the same first match day. A world copy shares its blocks' bytes until one
// is written, so the reference makes every block its own (a deep copy): otherwise the match day
// would pay for copying each block it writes first, which the running game does only after a save. Every club gets a base attendance, so each home
// match counts its crowd. The figure to watch is `matchday_per_copy`.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "qz_core/matches/league_day.hpp"
#include "support/full_size_world.hpp"
#include "thread_time.hpp"

namespace bench_league_day {

using namespace qz;

void BM_LeagueMatchdayOfAllLeagues(benchmark::State& state) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    World world = full.builder.world();
    for (Team& t : world.teams) t.put_at<records::I32>(888, 18000, "bench");
    double play_seconds = 0;
    double copy_seconds = 0;
    GameRng rng = GameRng::from_seed(1998);
    for (auto _ : state) {
        const double t0 = bench::thread_seconds();
        World copy = world;
        for (std::size_t b = 0; b < copy.players.block_count(); ++b) copy.players.edit_block(b);
        for (const SaveBlock& block : world.save.blocks) copy.block(block.name);
        benchmark::DoNotOptimize(copy);
        const double t1 = bench::thread_seconds();
        for (const testkit::FullSizeCountry& c : testkit::kFullSizeCountries) {
            for (std::uint8_t level = 0; level < c.levels; ++level) matches::play_league_matchday(copy, c.nation, level, 1, rng);
        }
        const double t2 = bench::thread_seconds();
        benchmark::DoNotOptimize(copy);
        copy_seconds += t1 - t0;
        play_seconds += t2 - t1;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["matchday_us"] = 1e6 * play_seconds / n;
    state.counters["copy_us"] = 1e6 * copy_seconds / n;
    state.counters["matchday_per_copy"] = copy_seconds > 0 ? play_seconds / copy_seconds : 0;
}
BENCHMARK(BM_LeagueMatchdayOfAllLeagues)->Unit(benchmark::kMicrosecond);

}  // namespace bench_league_day

BENCHMARK_MAIN();
