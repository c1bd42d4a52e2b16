// A human manager of a loaded game, as the running game holds him, built from his Manager record.
#pragma once

#include <cstddef>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

// The running game's entry of manager slot `slot` (0..3): club, names, formations and training
// plan templates, season plan, national team, rating, standing, office variants, settings and the
// level fixed in the options (else 2) from the record; no job offers. A slot past the world's
// Manager records gives a human without a club.
HumanManager human_manager_from_manager(const World& world, std::size_t slot, const BaseData& base);

}  // namespace qz
