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
#include "thread_time.hpp"

namespace {

using namespace qz;
using Clock = std::chrono::steady_clock;
using qz::bench::thread_seconds;

constexpr int kCopies = 10;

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
    double steps = 0, first = 0, copies = 0, steps_cpu = 0, copies_cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World w = world;
        state.ResumeTiming();
        const auto t0 = Clock::now();
        testkit::statistics_season_change(w, rng);
        const auto t1 = Clock::now();
        const double c1 = thread_seconds();
        testkit::statistics_season_change(w, rng);
        const auto t2 = Clock::now();
        const double c2 = thread_seconds();
        for (int k = 0; k < kCopies; ++k) {
            World copy = world;
            benchmark::DoNotOptimize(copy);
        }
        const auto t3 = Clock::now();
        const double c3 = thread_seconds();
        first += std::chrono::duration<double>(t1 - t0).count();
        steps += std::chrono::duration<double>(t2 - t1).count();
        copies += std::chrono::duration<double>(t3 - t2).count() / kCopies;
        steps_cpu += c2 - c1;
        copies_cpu += (c3 - c2) / kCopies;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["steps_ms"] = 1000 * steps / n;
    state.counters["first_steps_ms"] = 1000 * first / n;
    state.counters["world_copy_ms"] = 1000 * copies / n;
    state.counters["steps_per_copy"] = copies > 0 ? steps / copies : 0;
    state.counters["first_steps_per_copy"] = copies > 0 ? first / copies : 0;
    state.counters["steps_per_copy_cpu"] = copies_cpu > 0 ? steps_cpu / copies_cpu : 0;
}
BENCHMARK(BM_StatisticsSeason)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
