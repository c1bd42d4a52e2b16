// One simulated week of the full-size world through the week loop, its match days real and every
// other step a recorder: days 78..84, with the national cups' second round (day 80) and a league
// match day of every league (days 83 and 84). The world is brought there once, before timing, by
// playing the match days of days 1..77. Beside it, in the same run, the reference: a copy of the
// whole world that makes every block its own (a world copy shares its blocks until one is
// written, and the week should not be charged for copying the blocks it writes first). The figure
// to watch is `week_per_copy`.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <span>

#include "qz_core/cycle/run_game.hpp"
#include "qz_core/cycle/week_steps.hpp"
#include "qz_core/matches/match_day.hpp"
#include "support/full_size_world.hpp"
#include "support/week_fixture.hpp"
#include "thread_time.hpp"

namespace bench_match_week {

using namespace qz;

constexpr std::uint64_t kWeekStart = 77;

struct Prepared {
    World world;
    GameState game;
};

const Prepared& prepared() {
    static const Prepared p = [] {
        const testkit::FullSizeWorld& full = testkit::full_size_world();
        Prepared out{full.builder.world(), full.game};
        for (std::uint64_t d = 1; d <= kWeekStart; ++d) {
            out.game.day = d;
            matches::play_day(out.world, full.base.data_files, full.base.calendar, out.game);
        }
        return out;
    }();
    return p;
}

World deep_copy(const World& world) {
    World copy = world;
    for (std::size_t b = 0; b < copy.players.block_count(); ++b) copy.players.edit_block(b);
    for (const SaveBlock& block : world.save.blocks) copy.block(block.name);
    return copy;
}

void BM_MatchWeekPerCopy(benchmark::State& state) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    const Prepared& start = prepared();
    testkit::CallLog log;
    WeekSteps steps = testkit::recording_steps(log);
    steps.play_day = matches::play_day;
    double week_seconds = 0;
    double copy_seconds = 0;
    std::uint64_t end_day = 0;
    for (auto _ : state) {
        log.clear();
        const double t0 = bench::thread_seconds();
        World copy = deep_copy(start.world);
        benchmark::DoNotOptimize(copy);
        const double t1 = bench::thread_seconds();
        StateMutex shared;
        {
            auto s = shared.lock();
            s->world = std::move(copy);
            s->game = start.game;
        }
        int overlays = 0;
        cycle::GameEnvironment env{full.base, shared,
                                   [&](CycleRequest r) -> std::optional<CycleAnswer> {
                                       if (r.dialog == 381 && ++overlays > 1) return std::nullopt;
                                       return answer::Done{};
                                   },
                                   steps, [](const std::filesystem::path&, std::span<const std::uint8_t>) { return Result<void>{}; }};
        const double t2 = bench::thread_seconds();
        cycle::run_game(env, true);
        const double t3 = bench::thread_seconds();
        end_day = shared.lock()->game->day;
        copy_seconds += t1 - t0;
        week_seconds += t3 - t2;
    }
    if (end_day != kWeekStart + 7) state.SkipWithError("the week did not run to its end");
    const auto n = static_cast<double>(state.iterations());
    state.counters["week_ms"] = 1000 * week_seconds / n;
    state.counters["copy_ms"] = 1000 * copy_seconds / n;
    state.counters["week_per_copy"] = copy_seconds > 0 ? week_seconds / copy_seconds : 0;
}
BENCHMARK(BM_MatchWeekPerCopy)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace bench_match_week

BENCHMARK_MAIN();
