// The season end's player steps on the full-size world: the retirement of marked players, the
// marks of the squads, the contract ends and youth leavers, the season resets of every squad, the
// free agents and the stale listings of the season end, with the clubless pool and the transfer
// list at their classic sizes. Beside it, in the same run, a copy of the whole world as the
// reference: the counters give both times and their ratio.
#include <benchmark/benchmark.h>

#include "qz_core/season/free_agents.hpp"
#include "qz_core/season/rollover.hpp"
#include "qz_core/season/transfer_week.hpp"
#include "qz_core/world/rng.hpp"
#include "support/full_size_world.hpp"
#include "beside_copies.hpp"

namespace bench_season_players {

using namespace qz;

// The full-size world at the end of its season (1998): one player in five marked to retire or at
// the end of his contract, the pool and reusable table, the transfer list and watch lists.
World season_players_world() {
    testkit::WorldBuilder b = testkit::full_size_world().builder;
    testkit::put_u16(b.globals, 82, 20);
    testkit::put_u16(b.globals, 84, 6);
    testkit::put_u16(b.globals, 86, 1999);
    for (std::size_t g = 0; g < rollover::kNameGroups; ++g) {
        testkit::put_i16(b.globals, 128 + 2 * g, static_cast<std::int16_t>(300 * g));
        testkit::put_i16(b.globals, 188 + 2 * g, static_cast<std::int16_t>(300 * g + 300));
    }
    for (std::size_t id = 1; id < b.players.size(); ++id) {
        Player& p = b.players[id];
        if (id % 10 == 3) testkit::put_u8(p, 591, 0x80);
        if (id % 10 == 7) p.set_contract_word(1999);
    }
    const auto add = [&](std::string name, std::size_t size) {
        for (const auto& [n, bytes] : b.blocks) {
            if (n == name) return;
        }
        b.blocks.push_back({std::move(name), std::vector<std::uint8_t>(size)});
    };
    add(single_block_name(0x1c49278), 11208);
    for (std::size_t m = 0; m < 4; ++m) add(group_block_name(0xa4d0f8, m), 804);
    add(single_block_name(rollover::kClublessPoolAddress), 26060);
    add(single_block_name(rollover::kReusableSlotsAddress), 36000);
    return b.world();
}

struct Rules {
    ContractRules contract;
    ValueRules value;
    Rules() {
        contract.age_coefficients = {{100, 0, 0, 0}, {100, 0, 0, 0}, {100, 0, 0, 0}, {100, 0, 0, 0}};
        contract.year_weights = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
        contract.strength_salaries.assign(16, 40);
        contract.position_factors.assign(11, 1.0);
        value.strength_values.assign(14, 1.0);
        value.position_factors.assign(11, 1.0);
        value.field_ability_bonuses.assign(16, 0);
        value.goalkeeper_ability_bonuses.assign(9, 0);
        value.trait_bonuses_a.assign(16, 0);
        value.trait_bonuses_b.assign(16, 0);
        value.year_weights = {10, 9, 8, 7, 6, 5};
        value.months.assign(13, 0);
    }
};

void season_end_players(World& w, const Rules& rules, GameRng& rng) {
    rollover::SquadSteps steps = rollover::standard_squad_steps();
    // The youth league's season end belongs to another module, measured on its own.
    steps.close_youth_league_season = [](World&, std::uint8_t) {};
    rollover::retire_marked_players(w, rng);
    rollover::mark_squad_players(w);
    const std::vector<FreeAgentEntry> list = rollover::contracts_and_youth(w, rng);
    rollover::reset_country_squads(w, rng, steps);
    rollover::reset_listed_teams(w, rng);
    free_agents::run(w, list, rules.contract, rules.value, rng);
    transfer_week::close_stale_listings(w, true, rng);
}

void BM_SeasonEndPlayers(benchmark::State& state) {
    const World world = season_players_world();
    const Rules rules;
    GameRng rng = GameRng::from_seed(1999);
    bench::BesideCopies timing(world);
    for (auto _ : state) {
        state.PauseTiming();
        World w = world;
        state.ResumeTiming();
        // Timed on a fresh copy: the steps' first writes take the blocks over from the shared
        // copy, as they do once a season in the game.
        timing.run([&] { season_end_players(w, rules, rng); });
    }
    timing.report(state, "steps");
}
BENCHMARK(BM_SeasonEndPlayers)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace bench_season_players

BENCHMARK_MAIN();
