// The season start and the settlement on the fuzzed season world: the start's own passes and the
// money steps run for real, the steps of the other modules are left out (no-ops: their own
// targets fuzz them, and here they would only make each input slow). The target puts the world
// back before the next input (see world_reset.hpp).
#pragma once

#include <cstdint>
#include <span>

#include "qz_core/season/human_day.hpp"
#include "qz_core/season/settlement.hpp"
#include "qz_core/season/trainers.hpp"
#include "qz_core/season/turnover.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz::fuzzing {

inline season::SeasonStartSteps season_start_fuzz_steps() {
    season::SeasonStartSteps s = season::default_season_start_steps();
    const auto none = [](auto&&...) {};
    s.rank_league_teams = none;
    s.rank_all_squads = none;
    s.reset_league_matchdays = none;
    s.set_up_youth_leagues = none;
    s.league_season_start_setup = none;
    s.reset_season_averages = none;
    s.season_start_team_values = none;
    s.start_country_squads = none;
    s.season_odds_start = none;
    s.start_other_squads = none;
    s.season_start_team_targets = none;
    return s;
}

inline void season_start_part(World& w, GameRng& rng, std::span<const std::uint8_t> outcome_table, std::size_t size) {
    static const season::SeasonStartSteps steps = season_start_fuzz_steps();
    settlement::season_settlement_with(w, outcome_table);
    settlement::contract_years(w, rng);
    season::start_new_season_with(w, rng, nullptr, steps);
    (void)human_day::roll_events(rng, size % 7);
    const auto offered = static_cast<std::int64_t>(size) * 7919;
    (void)trainers::offer_reaction(offered, static_cast<std::int32_t>(size % 5), offered + 30'000, 3, rng);
    (void)trainers::amount_to_slider(trainers::slider_to_amount(static_cast<std::int32_t>(size)));
}

}  // namespace qz::fuzzing
