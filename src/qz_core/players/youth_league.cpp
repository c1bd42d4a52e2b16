// The youth leagues of the simulated countries. Still to build: each operation below ends the
// program when reached.
#include "qz_core/world/world.hpp"
#include "qz_files/fatal.hpp"

namespace qz {

void World::set_up_youth_leagues(std::uint8_t) { not_built("World::set_up_youth_leagues"); }

void World::close_youth_league_season(std::uint8_t) { not_built("World::close_youth_league_season"); }

}  // namespace qz
