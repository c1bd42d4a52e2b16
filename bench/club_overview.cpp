// The club overviews of every club of the full-size generated world (176 clubs in five countries,
// two of them with a human manager's records), beside the reference in the same run: a plain
// pass over the same Team and Player records that reads every field the three player views read,
// straight from the bytes. The figure to watch is `overviews_per_pass`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "qz_core/matches/club_overview.hpp"
#include "qz_files/le.hpp"
#include "support/full_size_world.hpp"

namespace bench_club_overview {

using namespace qz;
using Clock = std::chrono::steady_clock;

// Every club of the full-size generated world: its Team records, country by country.
std::vector<const Team*> clubs(const World& world) {
    std::vector<const Team*> out;
    for (const testkit::FullSizeCountry& c : testkit::kFullSizeCountries) {
        const std::size_t n = std::size_t{c.levels} * c.clubs_per_league;
        for (std::size_t k = 0; k < n; ++k) out.push_back(&world.teams[static_cast<std::size_t>(c.first_team) + k]);
    }
    return out;
}

// Every field of the three views, read plainly from the records' bytes.
std::uint64_t plain_pass(const World& world, const std::vector<const Team*>& teams) {
    std::uint64_t sum = 0;
    for (const Team* team : teams) {
        const std::uint8_t* t = team->bytes.data();
        const std::size_t n = std::min<std::size_t>(le::u16(t + 242), 50);
        for (std::size_t i = 0; i < 18; ++i) sum += le::u16(t + 296 + 2 * i);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint16_t id = le::u16(t + 466 + 2 * i);
            if (id == 0 || id >= world.players.size()) continue;
            const std::uint8_t* p = world.players[id].bytes.data();
            for (const std::size_t at : {414, 416, 420, 422, 424, 426, 510, 330, 430, 432, 434, 436, 504, 316, 460, 462,
                                         442, 444, 452, 454, 498, 564, 412}) {
                sum += le::u16(p + at);
            }
            for (const std::size_t at : {508, 509, 515, 610, 328, 329, 630, 819, 813, 517, 518, 590, 446, 812, 593,
                                         591, 520, 521, 587, 563, 589}) {
                sum += p[at];
            }
            sum += le::u32(p + 404) + le::u32(p + 488) + le::u32(p + 492);
        }
    }
    return sum;
}

void BM_ClubOverviews(benchmark::State& state) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    const BaseData& base = full.base;
    const World world = full.builder.world();
    const std::vector<const Team*> teams = clubs(world);
    std::size_t expected = 0;
    for (const Team* team : teams) {
        for (const std::uint16_t id : team->squad()) expected += id != 0 && id < world.players.size() ? 1 : 0;
    }
    double overview_seconds = 0;
    double plain_seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::size_t players = 0;
        for (const Team* team : teams) {
            ClubOverview o = players::club_overview(world, base, *team);
            players += o.squad.size();
            benchmark::DoNotOptimize(o);
        }
        const auto t1 = Clock::now();
        std::uint64_t sum = plain_pass(world, teams);
        benchmark::DoNotOptimize(sum);
        const auto t2 = Clock::now();
        overview_seconds += std::chrono::duration<double>(t1 - t0).count();
        plain_seconds += std::chrono::duration<double>(t2 - t1).count();
        if (players != expected || expected == 0) state.SkipWithError("a squad is missing");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["overviews_ms"] = 1000 * overview_seconds / n;
    state.counters["plain_ms"] = 1000 * plain_seconds / n;
    state.counters["clubs"] = static_cast<double>(teams.size());
    state.counters["overviews_per_pass"] = plain_seconds > 0 ? overview_seconds / plain_seconds : 0;
}
BENCHMARK(BM_ClubOverviews)->Unit(benchmark::kMillisecond);

}  // namespace bench_club_overview

BENCHMARK_MAIN();
