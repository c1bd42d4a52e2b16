// The team strength of every club of the full-size generated world (176 clubs), as the weekly
// line-up step computes it, beside the reference in the same run: a copy of the whole world.
// Each club's squad lists and line-up (eleven places in the first formation) are made once before
// timing, as the club overviews hold them. The figure to watch is `strength_per_copy`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "qz_core/matches/lineup_arrange.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/player_views.hpp"
#include "support/full_size_world.hpp"

namespace bench_team_strength {

using namespace qz;
using Clock = std::chrono::steady_clock;

struct Club {
    std::vector<SquadEntry> players;
    std::vector<LineupPlayer> values;
    Lineup lineup;
};

std::vector<Club> clubs(const World& world, const LineupRules& rules) {
    std::vector<Club> out;
    for (const testkit::FullSizeCountry& c : testkit::kFullSizeCountries) {
        const std::size_t n = std::size_t{c.levels} * c.clubs_per_league;
        for (std::size_t k = 0; k < n; ++k) {
            const Team& team = world.teams[static_cast<std::size_t>(c.first_team) + k];
            Club club;
            for (const std::uint16_t id : team.squad()) {
                if (id == 0 || id >= world.players.size()) continue;
                club.players.push_back(players::player_identity_view(world, world.players[id]));
                club.values.push_back(players::player_summary(world.players[id]));
            }
            // The formation's coordinates; eleven filled places whatever the generated tables'
            // zones give the arrangement.
            club.lineup = lineup::arrange_by_formation(rules, club.players, 0);
            for (std::uint64_t i = 0; i < 11 && i < club.players.size(); ++i) club.lineup.places[i] = i;
            out.push_back(std::move(club));
        }
    }
    return out;
}

void BM_TeamStrengthOfAllClubs(benchmark::State& state) {
    const testkit::FullSizeWorld& full = testkit::full_size_world();
    const LineupRules& rules = full.base.rules.lineup;
    const World world = full.builder.world();
    const std::vector<Club> all = clubs(world, rules);
    double strength_seconds = 0;
    double copy_seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::int64_t sum = 0;
        for (const Club& club : all) {
            const TeamStrength s = lineup::team_strength(rules, club.lineup, club.players, club.values);
            sum += s.keeper + s.defence + s.midfield + s.attack;
        }
        benchmark::DoNotOptimize(sum);
        const auto t1 = Clock::now();
        World copy = world;
        benchmark::DoNotOptimize(copy);
        const auto t2 = Clock::now();
        strength_seconds += std::chrono::duration<double>(t1 - t0).count();
        copy_seconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["strength_us"] = 1e6 * strength_seconds / n;
    state.counters["copy_us"] = 1e6 * copy_seconds / n;
    state.counters["clubs"] = static_cast<double>(all.size());
    state.counters["strength_per_copy"] = copy_seconds > 0 ? strength_seconds / copy_seconds : 0;
}
BENCHMARK(BM_TeamStrengthOfAllClubs)->Unit(benchmark::kMicrosecond);

}  // namespace bench_team_strength

BENCHMARK_MAIN();
