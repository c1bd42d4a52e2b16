#include "qz_core/season/free_agents.hpp"

#include "qz_files/fatal.hpp"

namespace qz::free_agents {

void run(World&, const std::vector<ReleasedPlayer>&, const BaseData&, GameRng&) { not_built("free_agents::run"); }

}  // namespace qz::free_agents
