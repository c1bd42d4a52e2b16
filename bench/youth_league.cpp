// A youth-league day and the season change of every simulated country on the full-size world,
// beside a copy of that world (every run starts from a fresh copy, so the copy is part of it).
// The day runs every game day right after the league matches.
#include <benchmark/benchmark.h>

#include "qz_core/players/youth.hpp"
#include "qz_core/players/youth_league.hpp"
#include "qz_files/le.hpp"
#include "support/full_size_world.hpp"
#include "support/youth_blocks.hpp"

namespace bench_youth_league {

using namespace qz;

constexpr int kLeagueTeams = 16;

// Every youth league of every country with 16 clubs and a round-robin schedule, results
// unplayed; every club of the main country with a youth squad of twelve players.
const World& league_world() {
    static const World world = [] {
        const testkit::FullSizeWorld& full = testkit::full_size_world();
        testkit::WorldBuilder b = full.builder;
        const World plain = b.world();
        for (auto& [name, bytes] : b.blocks) {
            if (name.rfind("0xb77500[", 0) != 0) continue;
            for (int level = 0; level < 3; ++level) {
                for (int c = 0; c < 3; ++c) {
                    const std::size_t r = 2 + 10392 * static_cast<std::size_t>(level) + 3464 * static_cast<std::size_t>(c);
                    le::put_u16(bytes.data() + r + 2, kLeagueTeams);
                    for (int i = 0; i < kLeagueTeams; ++i) {
                        le::put_u16(bytes.data() + r + 8 + 2 * i, static_cast<std::uint16_t>(level * kLeagueTeams + i));
                    }
                    for (int m = 1; m <= 46; ++m) {
                        for (int k = 0; k < kLeagueTeams / 2; ++k) {
                            bytes[r + 32 + 24 * m + 2 * k] = static_cast<std::uint8_t>((k + m) % kLeagueTeams);
                            bytes[r + 33 + 24 * m + 2 * k] = static_cast<std::uint8_t>((kLeagueTeams - 1 - k + m) % kLeagueTeams);
                        }
                    }
                    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(r + 1160), 24 * 96, std::uint8_t{255});
                }
            }
            for (int club = 60; club < 80; ++club) bytes[31178 + 12 * club] = youth_league::kCandidate;
        }
        const std::uint16_t nation = testkit::kFullSizeMainNation;
        std::uint16_t next = 15000;
        for (std::uint16_t club = 0; club < 3 * kLeagueTeams; ++club) {
            const auto team = youth::team_index(plain, nation, club);
            if (!team) continue;
            std::vector<std::uint16_t> ids;
            for (int k = 0; k < 12; ++k) {
                testkit::put_u16(b.players[next], 330, static_cast<std::uint16_t>(1980 + k % 6));
                testkit::put_u8(b.players[next], 509, static_cast<std::uint8_t>(k % 11));
                testkit::put_u8(b.players[next], 508, static_cast<std::uint8_t>(k % 7));
                ids.push_back(next++);
            }
            b.blocks.push_back(testkit::youth_squad_block(*team, ids));
        }
        return b.world();
    }();
    return world;
}

// The first day on which the main country's top league plays.
std::uint64_t matchday() {
    const CalendarTemplate& c = testkit::full_size_world().base.calendar;
    const auto& row = c.rows.at(c.first_row.at(testkit::kFullSizeMainNation));
    for (std::uint64_t d = 0; d < row.size(); ++d) {
        if (row[d] >= 1 && row[d] <= 46) return d;
    }
    return 0;
}

void BM_WorldCopy(benchmark::State& state) {
    const World& world = league_world();
    for (auto _ : state) {
        World copy = world;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_WorldCopy)->Unit(benchmark::kMillisecond);

void BM_CopyAndYouthLeagueDay(benchmark::State& state) {
    const World& world = league_world();
    const CalendarTemplate& calendar = testkit::full_size_world().base.calendar;
    const std::uint64_t day = matchday();
    for (auto _ : state) {
        World copy = world;
        GameRng rng = GameRng::from_seed(7);
        youth_league::play_day(copy, calendar, day, rng);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyAndYouthLeagueDay)->Unit(benchmark::kMillisecond);

void BM_CopyAndSeasonChange(benchmark::State& state) {
    const World& world = league_world();
    for (auto _ : state) {
        World copy = world;
        for (int country : copy.globals.active_countries()) {
            copy.close_youth_league_season(static_cast<std::uint8_t>(country));
            copy.set_up_youth_leagues(static_cast<std::uint8_t>(country));
        }
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyAndSeasonChange)->Unit(benchmark::kMillisecond);

}  // namespace bench_youth_league

BENCHMARK_MAIN();
