// One simulated week of the running game on a full-size world: the week loop with its day
// events, daily steps, club overviews, world day and ticket presale, with no-op recorders in
// place of the steps of other subsystems that are still to build. The week is the season's
// eighth (days 49..55), when the presale plans and sells. Beside it, in the same run, the reference: one
// copy of the whole world. The figure to watch is the ratio of the two (`week_per_copy`), which
// does not depend on the machine; later steps will raise it towards a whole season in under 1 s.
#include <benchmark/benchmark.h>

#include <chrono>

#include "qz_core/cycle/run_game.hpp"
#include "qz_core/cycle/world_day.hpp"
#include "qz_core/finances/presale.hpp"
#include "support/league_builder.hpp"
#include "support/week_fixture.hpp"

namespace bench_week {

using namespace qz;

constexpr std::size_t kSquad = 25;
constexpr std::uint64_t kFirstDay = 49;

// Five simulated nations of 18 clubs with squads of 25, four human clubs, every player slot and
// Team record of a full savegame present.
World bench_world() {
    testkit::WorldBuilder b = testkit::fixture_world(kSquad, 3);
    std::uint16_t next_player = static_cast<std::uint16_t>(testkit::kFixtureClubs * kSquad + 1);
    const std::array<std::uint16_t, 4> further{20, 21, 22, 23};
    testkit::put_i16(b.globals, 38, 4);
    for (std::size_t n = 0; n < further.size(); ++n) {
        const std::uint16_t nation = further[n];
        const auto first = static_cast<std::int16_t>(100 + 20 * n);
        testkit::put_i16(b.globals, 44 + 2 * n, static_cast<std::int16_t>(nation));
        testkit::put_i16(b.countries, 718 + 2 * nation, static_cast<std::int16_t>(testkit::kFixtureClubs));
        testkit::put_i16(b.countries, 952 + 2 * nation, first);
        for (std::size_t k = 0; k < testkit::kFixtureClubs; ++k) {
            Team& team = b.teams[static_cast<std::size_t>(first) + k];
            testkit::put_u16(team, 242, kSquad);
            for (std::size_t i = 0; i < kSquad; ++i) testkit::put_u16(team, 466 + 2 * i, next_player++);
        }
    }
    for (std::size_t h = 1; h < 4; ++h) {
        testkit::put_i16(b.globals, 20 + 2 * h, 1);
        testkit::put_u8(b.globals, 90 + 8 * h, testkit::kFixtureNation);
        testkit::put_u16(b.globals, 92 + 8 * h, static_cast<std::uint16_t>(4 + h));
    }
    testkit::put_i16(b.globals, 122, 4);
    // The main nation's league as the presale reads it: its block, a stadium for every club and
    // an empty presale table.
    testkit::put_u8(b.countries, 1654 + testkit::kFixtureNation, 1);
    testkit::put_u16(b.countries, 1186 + 2 * testkit::kFixtureNation, 0);
    std::vector<std::uint16_t> clubs;
    for (std::uint16_t k = 0; k < testkit::kFixtureClubs; ++k) {
        clubs.push_back(k);
        Team& team = b.teams[static_cast<std::size_t>(testkit::kFixtureFirstTeam) + k];
        testkit::put_u8(team, 271, static_cast<std::uint8_t>(k));
        for (std::size_t c = 0; c < 4; ++c) testkit::put_i16(team, 1780 + 10 * c, std::array<std::int16_t, 4>{15, 20, 40, 150}[c]);
        b.stadiums[static_cast<std::size_t>(testkit::kFixtureFirstTeam) + k] = testkit::stadium_bytes("", "", 40'000);
    }
    testkit::LeagueBlockBuilder league("League", clubs);
    league.round_robin();
    b.blocks.emplace_back(testkit::league_block_name(0), league.bytes);
    b.blocks.emplace_back(single_block_name(presale::kBlockAddress), std::vector<std::uint8_t>(presale::kEntries * presale::kEntrySize));
    for (std::size_t p = 1; p < next_player; ++p) {
        for (std::size_t c = 0; c < 7; ++c) testkit::put_u8(b.players[p], 623 + c, static_cast<std::uint8_t>(90 + c * 5));
    }
    return b.world();
}

GameState bench_game() {
    GameState game = testkit::fixture_game(3, kSquad);
    for (std::uint16_t club = 5; club < 8; ++club) {
        GameState other = testkit::fixture_game(club, kSquad);
        game.humans.push_back(other.humans[0]);
        game.club_overviews.merge(other.club_overviews);
    }
    game.day = kFirstDay;
    return game;
}

// The steps already built in place of their recorders: the world day (only the mood step it
// calls is still to build) and the ticket presale.
void with_built_steps(WeekSteps& steps) {
    steps.world_day = [](World& w, std::uint64_t weekday, GameRng& rng) {
        world_day::run_with(w, weekday, rng, [](Player&, int, int) {});
    };
    steps.plan_club_presale = presale::plan_club_presale;
    steps.daily_presale = presale::daily_presale;
}

void BM_Week(benchmark::State& state) {
    const BaseData base = testkit::fixture_base();
    StateMutex shared;
    shared.lock()->world = bench_world();
    const GameState start = bench_game();
    testkit::CallLog log;
    WeekSteps steps = testkit::recording_steps(log);
    with_built_steps(steps);
    std::size_t requests = 0;
    cycle::GameEnvironment env{base, shared,
                               [&](CycleRequest) -> std::optional<CycleAnswer> {
                                   // A week has 14 requests here (overlay, four offices, calendar
                                   // eight times): the next week's overlay ends the run.
                                   if (++requests > 13) return std::nullopt;
                                   return answer::Done{};
                               },
                               steps};
    for (auto _ : state) {
        state.PauseTiming();
        shared.lock()->game = start;
        log.clear();
        requests = 0;
        state.ResumeTiming();
        cycle::run_game(env, true);
    }
    if (shared.lock()->game->day != kFirstDay + 7) state.SkipWithError("the week did not run to its end");
}
BENCHMARK(BM_Week)->Unit(benchmark::kMillisecond);

// The reference: a copy of the whole world, and the week measured beside it as a ratio.
void BM_WorldCopy(benchmark::State& state) {
    const World world = bench_world();
    for (auto _ : state) {
        World copy = world;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_WorldCopy)->Unit(benchmark::kMillisecond);

void BM_WeekPerCopy(benchmark::State& state) {
    const BaseData base = testkit::fixture_base();
    const World world = bench_world();
    const GameState start = bench_game();
    testkit::CallLog log;
    WeekSteps steps = testkit::recording_steps(log);
    with_built_steps(steps);
    double week_seconds = 0;
    double copy_seconds = 0;
    for (auto _ : state) {
        StateMutex shared;
        {
            auto s = shared.lock();
            s->world = world;
            s->game = start;
        }
        std::size_t requests = 0;
        cycle::GameEnvironment env{base, shared,
                                   [&](CycleRequest) -> std::optional<CycleAnswer> {
                                       if (++requests > 13) return std::nullopt;
                                       return answer::Done{};
                                   },
                                   steps};
        const auto t0 = std::chrono::steady_clock::now();
        cycle::run_game(env, true);
        const auto t1 = std::chrono::steady_clock::now();
        World copy = world;
        benchmark::DoNotOptimize(copy);
        const auto t2 = std::chrono::steady_clock::now();
        week_seconds += std::chrono::duration<double>(t1 - t0).count();
        copy_seconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["week_ms"] = 1000 * week_seconds / static_cast<double>(state.iterations());
    state.counters["copy_ms"] = 1000 * copy_seconds / static_cast<double>(state.iterations());
    state.counters["week_per_copy"] = copy_seconds > 0 ? week_seconds / copy_seconds : 0;
}
BENCHMARK(BM_WeekPerCopy)->Unit(benchmark::kMillisecond);

}  // namespace bench_week

BENCHMARK_MAIN();
