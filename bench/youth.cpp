// The weekly return of youth players on the full-size world, and the season end's strengthening
// of every computer club, each beside a copy of that world (every run starts from a fresh copy,
// so the copy is part of it).
#include <benchmark/benchmark.h>

#include "qz_core/players/newplayer.hpp"
#include "qz_core/players/youth.hpp"
#include "qz_core/world/lookups.hpp"
#include "support/full_size_world.hpp"
#include "support/youth_blocks.hpp"

namespace bench_youth {

using namespace qz;

// The full-size world in its third season, every squad player of the two human clubs a youth
// player sent up eight weeks before, their youth squads holding ten players each.
const World& youth_world() {
    static const World world = [] {
        const testkit::FullSizeWorld& full = testkit::full_size_world();
        testkit::WorldBuilder b = full.builder;
        testkit::put_u16(b.globals, 64, 3);
        const World plain = b.world();
        for (const auto& [position, club] : testkit::kFullSizeHumanClubs) {
            const std::uint16_t nation = testkit::kFullSizeCountries[position].nation;
            const auto team = youth::team_index(plain, nation, club);
            if (!team) continue;
            std::vector<std::uint16_t> ids;
            for (std::uint16_t k = 0; k < 10; ++k) ids.push_back(static_cast<std::uint16_t>(14000 + 100 * position + k));
            b.blocks.push_back(testkit::youth_squad_block(*team, ids));
            for (std::uint16_t id : plain.teams[*team].squad()) {
                testkit::put_u8(b.players[id], 591, 0x10);
                testkit::put_u8(b.players[id], 593, 8);
            }
        }
        return b.world();
    }();
    return world;
}

void BM_WorldCopy(benchmark::State& state) {
    const World& world = youth_world();
    for (auto _ : state) {
        World copy = world;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_WorldCopy)->Unit(benchmark::kMillisecond);

void BM_CopyAndYouthWeek(benchmark::State& state) {
    const World& world = youth_world();
    const DataFiles& data = testkit::full_size_world().base.data_files;
    for (auto _ : state) {
        World copy = world;
        ClubOverviews overviews = testkit::full_size_world().game.club_overviews;
        for (int week = 0; week < 4; ++week) youth::youth_week(copy, overviews, data, false);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyAndYouthWeek)->Unit(benchmark::kMillisecond);

void BM_CopyAndStrengthenEveryClub(benchmark::State& state) {
    const World& world = youth_world();
    for (auto _ : state) {
        World copy = world;
        GameRng rng = GameRng::from_seed(7);
        for (const auto& country : testkit::kFullSizeCountries) {
            const int clubs = country.levels * country.clubs_per_league;
            for (int k = 0; k < clubs; ++k) {
                newplayer::strengthen_computer_squad(copy, country.nation, static_cast<std::uint16_t>(k), rng);
            }
        }
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyAndStrengthenEveryClub)->Unit(benchmark::kMillisecond);

}  // namespace bench_youth

BENCHMARK_MAIN();
