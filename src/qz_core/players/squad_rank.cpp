// Squad ranks at the season start. Still to build: each operation below ends the program when
// reached.
#include "qz_core/world/world.hpp"
#include "qz_files/fatal.hpp"

namespace qz {

void World::rank_league_teams() { not_built("World::rank_league_teams"); }

void World::rank_all_squads() { not_built("World::rank_all_squads"); }

}  // namespace qz
