#include "qz_core/matches/season_odds.hpp"

#include "qz_files/fatal.hpp"

namespace qz::season_odds {

void season_start(World&, GameRng&) { not_built("season_odds::season_start"); }

void update(World&, const BaseData&, GameRng&) { not_built("season_odds::update"); }

}  // namespace qz::season_odds
