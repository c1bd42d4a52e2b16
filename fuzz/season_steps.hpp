// The league season steps and the computer clubs' line-ups, run on a world that a fuzz target
// damaged: the league and cup resets, the levels and slots, the targets and the place gaps, then
// the weekly line-ups. None may fault or resize a block, whatever the blocks and records hold.
#pragma once

#include "qz_core/matches/autolineup_teams.hpp"
#include "qz_core/matches/team_steps.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"
#include "support/lineup_pitch.hpp"

namespace qz::fuzzing {

// Season tables with every row present (the executable always gives them whole) and a pitch
// with formation tables, so that the line-ups reach the formation choice.
inline const BaseData& season_steps_base() {
    static const BaseData base = [] {
        BaseData b;
        for (int r = 0; r < 8; ++r) {
            std::vector<std::uint8_t> row;
            for (int i = 0; i < 24; ++i) row.push_back(static_cast<std::uint8_t>((i * 7 + r) % 14));
            b.rules.place_target_rows.push_back(row);
            b.rules.position_thresholds.push_back(row);
        }
        for (std::uint16_t i = 0; i < 12; ++i) {
            b.rules.jobs.rank_top_league.push_back(static_cast<std::uint16_t>(i * 3 % 13));
            b.rules.jobs.rank_other_leagues.push_back(static_cast<std::uint16_t>(i * 5 % 13));
            b.rules.jobs.role_up.push_back(static_cast<std::uint8_t>(i * 11 % 16 - 3));
        }
        b.rules.lineup = testkit::strip_pitch();
        return b;
    }();
    return base;
}

inline void run_season_steps(World& w, GameRng& rng) {
    const BaseData& base = season_steps_base();
    team_position_gap(w, base);
    reset_league_matchdays(w);
    league_season_start_setup(w);
    season_start_team_values(w);
    season_start_team_targets(w, base, rng);
    autolineup::all_teams(w, base);
}

}  // namespace qz::fuzzing
