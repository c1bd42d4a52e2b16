// The season settlement and the season start on the full-size world: the settlement of every
// club, the coaches' contract years, then the whole start of the new season (its own passes, the
// money steps, the managers' and clubs' steps and the yearly contracts; the steps of modules still
// to build left out). Beside it, in the same run, a copy of the whole world as the reference: the
// counters give both times and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>

#include "qz_core/season/settlement.hpp"
#include "qz_core/season/turnover.hpp"
#include "qz_core/world/rng.hpp"
#include "support/full_size_world.hpp"
#include "thread_time.hpp"

namespace {

using namespace qz;
using Clock = std::chrono::steady_clock;
using qz::bench::thread_seconds;

constexpr int kCopies = 10;

season::SeasonStartSteps built_steps() {
    season::SeasonStartSteps s = season::default_season_start_steps();
    const auto none = [](auto&&...) {};
    s.rank_league_teams = none;
    s.rank_all_squads = none;
    s.reset_league_matchdays = none;
    s.set_up_youth_leagues = none;
    s.league_season_start_setup = none;
    s.reset_season_averages = none;
    s.season_start_team_values = none;
    s.start_country_squads = none;
    s.season_odds_start = none;
    s.start_other_squads = none;
    s.season_start_team_targets = none;
    return s;
}

void settle_and_start(World& w, GameRng& rng, const season::SeasonStartSteps& steps) {
    settlement::season_settlement_with(w, {});
    settlement::contract_years(w, rng);
    season::start_new_season_with(w, rng, nullptr, steps);
}

void BM_SeasonStart(benchmark::State& state) {
    const World world = testkit::full_size_world().builder.world();
    const season::SeasonStartSteps steps = built_steps();
    GameRng rng = GameRng::from_seed(1998);
    double run = 0, copies = 0, run_cpu = 0, copies_cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World w = world;
        // The first run takes over the blocks it writes from the shared copy; the timed second
        // run works on the world's own blocks.
        settle_and_start(w, rng, steps);
        state.ResumeTiming();
        const auto t1 = Clock::now();
        const double c1 = thread_seconds();
        settle_and_start(w, rng, steps);
        const auto t2 = Clock::now();
        const double c2 = thread_seconds();
        for (int k = 0; k < kCopies; ++k) {
            World copy = world;
            benchmark::DoNotOptimize(copy);
        }
        const auto t3 = Clock::now();
        const double c3 = thread_seconds();
        run += std::chrono::duration<double>(t2 - t1).count();
        copies += std::chrono::duration<double>(t3 - t2).count() / kCopies;
        run_cpu += c2 - c1;
        copies_cpu += (c3 - c2) / kCopies;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["steps_ms"] = 1000 * run / n;
    state.counters["world_copy_ms"] = 1000 * copies / n;
    state.counters["steps_per_copy"] = copies > 0 ? run / copies : 0;
    state.counters["steps_per_copy_cpu"] = copies_cpu > 0 ? run_cpu / copies_cpu : 0;
}
BENCHMARK(BM_SeasonStart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
