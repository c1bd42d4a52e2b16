// One season change's statistics steps on the full-size world, every league played to its end:
// the yearly histories, the season archive, the all-time tables, the country coefficients, the
// season-day block and the new season's lists and luck draws. Beside it, in the same run, a copy
// of the whole world as the reference: the counters give both times and their ratio.
//
// A world copied from another shares its blocks until it writes them: the first season change
// after a copy (or a save) also copies the blocks it writes, the player blocks among them. The
// steps are timed twice: on blocks of the world's own (`steps_ms`, the steps' own work) and on a
// fresh copy (`first_steps_ms`, with the copies of the written blocks).
#include <benchmark/benchmark.h>

#include <chrono>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/rng.hpp"
#include "support/full_size_world.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "beside_copies.hpp"

namespace bench_statistics_season {

using namespace qz;
using Clock = std::chrono::steady_clock;

// The full-size world with every league played through and the statistics blocks it lacks.
World season_end_world() {
    testkit::WorldBuilder b = testkit::full_size_world().builder;
    std::uint64_t seed = 7;
    for (auto& [name, bytes] : b.blocks) {
        if (name.rfind("0x1a09d48[", 0) != 0) continue;
        testkit::LeagueBlockBuilder league;
        league.bytes = bytes;
        league.play_through(league.matchdays(), seed++);
        bytes = league.bytes;
    }
    for (std::size_t k = 0; k < 5; ++k) {
        b.blocks.push_back({group_block_name(statistics::kFiveYearAddress, k), std::vector<std::uint8_t>(2160)});
        b.blocks.push_back({group_block_name(statistics::kTwentyYearAddress, k), std::vector<std::uint8_t>(8640)});
    }
    b.blocks.push_back({single_block_name(statistics::kBestSquadAddress), std::vector<std::uint8_t>(200)});
    b.blocks.push_back({single_block_name(statistics::kAttendanceAddress), std::vector<std::uint8_t>(1920)});
    b.blocks.push_back({single_block_name(statistics::kSeasonDayAddress), std::vector<std::uint8_t>(2 + 100 * kTeamCount)});
    return b.world();
}

void BM_StatisticsSeason(benchmark::State& state) {
    const World world = season_end_world();
    GameRng rng = GameRng::from_seed(1998);
    bench::BesideCopies timing(world);
    double first = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World w = world;
        state.ResumeTiming();
        // The first run also takes the written blocks over from the shared copy.
        const auto t0 = Clock::now();
        testkit::statistics_season_change(w, rng);
        first += std::chrono::duration<double>(Clock::now() - t0).count();
        timing.run([&] { testkit::statistics_season_change(w, rng); });
    }
    timing.report(state, "steps");
    const auto n = static_cast<double>(state.iterations());
    state.counters["first_steps_ms"] = 1000 * first / n;
    state.counters["first_steps_per_copy"] = timing.copy_seconds() > 0 ? first / timing.copy_seconds() : 0;
}
BENCHMARK(BM_StatisticsSeason)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace bench_statistics_season

BENCHMARK_MAIN();
