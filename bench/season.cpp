// A whole season of the running game on the full-size world: from the first day of the season
// through every week and day, the season change and the next season's start, up to the week
// overlay of the new season's first week, with every operation of the game's own steps. Beside it,
// in the same run, a copy of the whole world as the reference: the counters give both times and
// their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "qz_core/cycle/run_game.hpp"
#include "qz_core/cycle/week_steps.hpp"
#include "support/full_size_world.hpp"
#include "thread_time.hpp"

namespace bench_season {

using namespace qz;
using Clock = std::chrono::steady_clock;
using qz::bench::thread_seconds;

// Copies of the world per iteration, so that the reference is not one cold copy.
constexpr int kCopies = 10;

struct SeasonRun {
    std::size_t requests = 0;
    std::uint64_t weeks = 0;
    bool changed = false;
};

// One season from `game` on `world`; the host answers every dialog at once and leaves after the
// new season's first week overlay.
SeasonRun play_season(const BaseData& base, const WeekSteps& steps, World world,
                      GameState game) {
    StateMutex shared;
    {
        auto s = shared.lock();
        s->world = std::move(world);
        s->game = std::move(game);
    }
    SeasonRun run;
    cycle::GameEnvironment env{base, shared,
                               [&](CycleRequest r) -> std::optional<CycleAnswer> {
                                   ++run.requests;
                                   if (r.dialog == 417) run.changed = true;
                                   if (r.dialog == 381 && run.changed) return std::nullopt;
                                   if (r.dialog == 381) ++run.weeks;
                                   return answer::Done{};
                               },
                               steps};
    cycle::run_game(env, true);
    return run;
}

void BM_WholeSeason(benchmark::State& state) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    const World world = full.builder.world();
    const WeekSteps steps = default_week_steps();
    double season_seconds = 0, copy_seconds = 0;
    double season_cpu = 0, copy_cpu = 0;
    SeasonRun last;
    for (auto _ : state) {
        state.PauseTiming();
        World start = world;
        GameState game = full.game;
        state.ResumeTiming();

        const auto t0 = Clock::now();
        const double c0 = thread_seconds();
        last = play_season(full.base, steps, std::move(start), std::move(game));
        const auto t1 = Clock::now();
        const double c1 = thread_seconds();
        for (int k = 0; k < kCopies; ++k) {
            World copy = world;
            benchmark::DoNotOptimize(copy);
        }
        const auto t2 = Clock::now();
        const double c2 = thread_seconds();
        season_seconds += std::chrono::duration<double>(t1 - t0).count();
        copy_seconds += std::chrono::duration<double>(t2 - t1).count() / kCopies;
        season_cpu += c1 - c0;
        copy_cpu += (c2 - c1) / kCopies;
    }
    if (!last.changed) state.SkipWithError("the season did not reach its change");
    const auto n = static_cast<double>(state.iterations());
    state.counters["season_ms"] = 1000 * season_seconds / n;
    state.counters["world_copy_ms"] = 1000 * copy_seconds / n;
    state.counters["season_per_copy"] = copy_seconds > 0 ? season_seconds / copy_seconds : 0;
    state.counters["season_cpu_ms"] = 1000 * season_cpu / n;
    state.counters["world_copy_cpu_ms"] = 1000 * copy_cpu / n;
    state.counters["season_per_copy_cpu"] = copy_cpu > 0 ? season_cpu / copy_cpu : 0;
    state.counters["weeks"] = static_cast<double>(last.weeks);
}
BENCHMARK(BM_WholeSeason)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference alone: a copy of the whole full-size world.
void BM_FullSizeWorldCopy(benchmark::State& state) {
    const World world = testkit::full_size_world().builder.world();
    for (auto _ : state) {
        World copy = world;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_FullSizeWorldCopy)->Unit(benchmark::kMillisecond);

}  // namespace bench_season

BENCHMARK_MAIN();
