// The weekly automatic line-up of every computer club of the full-size generated world (five
// countries, 176 clubs), beside the reference in the same run: a copy of the whole world. Each
// iteration copies the world (the reference, timed on its own) and sets the line-ups on the copy.
// The full-size installation's rule tables have no pitch zones, so the run uses a pitch of one
// strip per place kind with formation tables: every club then makes the formation choice and
// fills every line, as with the classic tables. The figure to watch is `lineup_per_copy`.
#include <benchmark/benchmark.h>

#include "qz_core/matches/autolineup_teams.hpp"
#include "support/full_size_world.hpp"
#include "support/lineup_pitch.hpp"
#include "thread_time.hpp"

namespace bench_autolineup {

using namespace qz;

void BM_AutolineupAllTeams(benchmark::State& state) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    BaseData base = full.base;
    base.rules.lineup = testkit::strip_pitch();
    World world = full.builder.world();
    double lineup_seconds = 0;
    double copy_seconds = 0;
    for (auto _ : state) {
        const double t0 = bench::thread_seconds();
        World copy = world;
        for (std::size_t b = 0; b < copy.players.block_count(); ++b) copy.players.edit_block(b);
        for (const SaveBlock& block : world.save.blocks) copy.block(block.name);
        benchmark::DoNotOptimize(copy);
        const double t1 = bench::thread_seconds();
        autolineup::all_teams(copy, base);
        const double t2 = bench::thread_seconds();
        benchmark::DoNotOptimize(copy);
        copy_seconds += t1 - t0;
        lineup_seconds += t2 - t1;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["lineup_us"] = 1e6 * lineup_seconds / n;
    state.counters["copy_us"] = 1e6 * copy_seconds / n;
    state.counters["lineup_per_copy"] = copy_seconds > 0 ? lineup_seconds / copy_seconds : 0;
}
BENCHMARK(BM_AutolineupAllTeams)->Unit(benchmark::kMicrosecond);

}  // namespace bench_autolineup

BENCHMARK_MAIN();
