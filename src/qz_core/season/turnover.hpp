// The start of a season and the weekly copy of the managers' club data.
//
// The season start chains steps of many modules; it reaches each through one table of operations
// (`SeasonStartSteps`), so that a test can put recorders in their place and compare the chain and
// its draws, as the week loop's table does for the game cycle.
#pragma once

#include <cstdint>
#include <functional>

#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/rules/contract_rules.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace season {

struct SeasonStartSteps {
    template <class F> using Op = std::function<F>;

    Op<void(World&)> rank_league_teams;
    Op<void(World&)> rank_all_squads;
    Op<void(World&, GameRng&)> yearly_draw;  // the season's bank rates
    Op<void(World&)> season_start_loans;
    Op<void(World&)> reset_league_matchdays;
    Op<void(World&, std::uint8_t)> set_up_youth_leagues;  // once per simulated country
    Op<void(World&)> league_season_start_setup;
    Op<void(World&)> reset_season_averages;
    Op<void(World&)> season_start_team_values;
    Op<void(World&)> reset_team_block;
    // No contract rules when the base data's rules are not given.
    Op<void(World&, const ContractRules*, const ValueRules&, GameRng&)> start_country_squads;
    Op<void(World&, GameRng&)> season_odds_start;
    Op<void(World&, const ContractRules*, const ValueRules&, GameRng&)> start_other_squads;
    Op<void(World&, GameRng&)> reset_statistics;
    Op<void(World&, GameRng&)> reset_manager_season;
    Op<void(World&, GameRng&)> european_season_start;
    Op<void(World&, GameRng&)> draw_cups;
    Op<void(World&, const BaseData&, GameRng&)> season_start_team_targets;  // only with rules
    Op<void(World&)> count_down_contracts;
    Op<void(World&, GameRng&)> assign_shirt_numbers;
    Op<void(World&)> season_start_bookings;
    Op<void(World&, GameRng&)> yearly_contracts;
    Op<void(World&)> store_manager_club_data;
};

// Every entry calls its module's operation.
SeasonStartSteps default_season_start_steps();

// Starts the new season with the default steps; afterwards the Globals season year holds the
// new year and today's date is the season's first day (a day early in July).
void start_new_season(World& world, GameRng& rng, const BaseData& base);

// The same with the steps given; `base` null stands for a start without the season rules (the
// team targets are left out and the squad steps get no contract rules).
void start_new_season_with(World& world, GameRng& rng, const BaseData* base, const SeasonStartSteps& steps);

// Copies each human club's finance block (Team bytes 1128..2127) into its manager's record at 5312.
void store_manager_club_data(World& world);

}  // namespace season
}  // namespace qz
