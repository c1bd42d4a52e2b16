#include "qz_core/matches/team_steps.hpp"

#include "qz_files/fatal.hpp"

namespace qz {

void team_position_gap(World&, const BaseData&) { not_built("team_position_gap"); }

void reset_league_matchdays(World&) { not_built("reset_league_matchdays"); }

void league_season_start_setup(World&) { not_built("league_season_start_setup"); }

void season_start_team_values(World&) { not_built("season_start_team_values"); }

void season_start_team_targets(World&, const BaseData&, GameRng&) { not_built("season_start_team_targets"); }


}  // namespace qz
