// The half-week step of day 196, the mid-season development of every squad player, on the
// full-size world grown so that every Team record is a club of the five simulated countries with a
// squad of 34. Beside it, in the same run, a plain pass over the same player records (each squad
// player's counters read and his strength written back) as the reference: the counters give both
// times and their ratio.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "qz_core/players/development.hpp"
#include "qz_core/world/rng.hpp"
#include "support/full_size_world.hpp"
#include "thread_time.hpp"

namespace bench_development {

using namespace qz;
using Clock = std::chrono::steady_clock;
using qz::bench::thread_seconds;

constexpr std::size_t kSquad = 34;

World development_world() {
    testkit::WorldBuilder b = testkit::full_size_world().builder;
    // Every player of the generated squads serves as a pattern for the grown squads.
    std::vector<Player> patterns;
    for (const Team& t : b.teams) {
        for (const std::uint16_t id : t.squad()) {
            if (id != 0 && id < b.players.size()) patterns.push_back(b.players[id]);
        }
    }
    // The countries' clubs run up to the next country's first Team record; the last to the end.
    const auto& countries = testkit::kFullSizeCountries;
    for (std::size_t i = 0; i < countries.size(); ++i) {
        const std::size_t end = i + 1 < countries.size() ? static_cast<std::size_t>(countries[i + 1].first_team) : kTeamCount;
        testkit::put_i16(b.countries, 718 + 2 * std::size_t{countries[i].nation},
                         static_cast<std::int16_t>(end - static_cast<std::size_t>(countries[i].first_team)));
    }
    std::size_t next = 1;
    for (std::size_t t = 0; t < kTeamCount; ++t) {
        std::vector<std::uint16_t> ids;
        for (std::size_t k = 0; k < kSquad; ++k) {
            b.players[next] = patterns[(next * 7) % patterns.size()];
            ids.push_back(static_cast<std::uint16_t>(next++));
        }
        b.teams[t].set_squad(ids);
    }
    testkit::put_u16(b.globals, 82, 13);
    testkit::put_u16(b.globals, 84, 1);
    testkit::put_u16(b.globals, 86, 1999);
    return b.world();
}

// Reads what the development reads of every squad player and writes his strength back.
std::uint64_t plain_pass(World& w) {
    std::uint64_t sum = 0;
    for (const Team& t : w.teams) {
        for (const std::uint16_t id : t.squad()) {
            if (id == 0 || id >= w.players.size()) continue;
            Player& p = w.players[id];
            for (std::size_t at = 508; at < 608; ++at) sum += p.bytes[at];
            for (std::size_t at = 669; at < 689; ++at) sum += p.bytes[at];
            sum += p.bytes[328] + p.bytes[329] + p.bytes[330] + p.bytes[448];
            p.bytes[508] = static_cast<std::uint8_t>(p.bytes[508]);
        }
    }
    return sum;
}

void BM_HalfWeekDevelopment(benchmark::State& state) {
    const World world = development_world();
    const std::array<std::uint8_t, development::kHeadSize> head{};
    GameRng rng = GameRng::from_seed(196);
    double step = 0, pass = 0, step_cpu = 0, pass_cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World w = world;
        World reference = world;
        // Both copies take their player blocks over from the shared world before the clock runs:
        // the copy on first write is the same for both and would hide the work itself.
        for (std::size_t id = 1; id < w.players.size(); id += kPlayersPerBlock) {
            benchmark::DoNotOptimize(w.players[id]);
            benchmark::DoNotOptimize(reference.players[id]);
        }
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const double c0 = thread_seconds();
        development::half_week_step(w, 196, rng, head);
        const auto t1 = Clock::now();
        const double c1 = thread_seconds();
        benchmark::DoNotOptimize(plain_pass(reference));
        const auto t2 = Clock::now();
        const double c2 = thread_seconds();
        step += std::chrono::duration<double>(t1 - t0).count();
        pass += std::chrono::duration<double>(t2 - t1).count();
        step_cpu += c1 - c0;
        pass_cpu += c2 - c1;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["step_ms"] = 1000 * step / n;
    state.counters["plain_pass_ms"] = 1000 * pass / n;
    state.counters["step_per_pass"] = pass > 0 ? step / pass : 0;
    state.counters["step_per_pass_cpu"] = pass_cpu > 0 ? step_cpu / pass_cpu : 0;
}
BENCHMARK(BM_HalfWeekDevelopment)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace bench_development

BENCHMARK_MAIN();
