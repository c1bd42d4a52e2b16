// A human manager of a loaded game, as the running game holds him, built from his Manager record.
#pragma once

#include <cstddef>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

// The running game's entry of manager slot `slot` (0..3): club, names, formations and training
// plan templates, national team, rating, standing, office variants and settings from the record;
// level 2, no job offers, 50 empty week plans. A slot past the world's Manager records gives a
// human without a club.
HumanManager human_manager_from_manager(const World& world, std::size_t slot, const BaseData& base);

}  // namespace qz
