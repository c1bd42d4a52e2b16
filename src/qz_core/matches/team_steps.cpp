#include "qz_core/matches/team_steps.hpp"

#include "qz_files/fatal.hpp"

namespace qz {

void team_position_gap(World&, const BaseData&) { not_built("team_position_gap"); }

void day_cycle_team_reset(World&) { not_built("day_cycle_team_reset"); }

}  // namespace qz
