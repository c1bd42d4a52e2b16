#include "qz_core/season/rollover.hpp"

#include "qz_files/fatal.hpp"

namespace qz::rollover {

void human_squads(World&, GameRng&) { not_built("rollover::human_squads"); }

void mark_squad_players(World&) { not_built("rollover::mark_squad_players"); }

std::vector<ReleasedPlayer> contracts_and_youth(World&, GameRng&) { not_built("rollover::contracts_and_youth"); }

void reset_country_squads(World&, GameRng&) { not_built("rollover::reset_country_squads"); }

void reset_listed_teams(World&, GameRng&) { not_built("rollover::reset_listed_teams"); }

}  // namespace qz::rollover
