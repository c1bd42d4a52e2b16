// The season's star players: for every position the best player of the countries in play, and
// for every ability the best player who has it (Globals 5192, 5214, 5246). The transfer market's
// star list shows them; a position star's own club values his contract differently.
#pragma once

#include <cstdint>

#include "qz_core/world/player.hpp"

namespace qz::stars {

// The base strength index from the player's record: the line-up values' two parts averaged
// (held to 20..80), less 20, a third of it plus the skill byte (i8 at 819), halved.
std::int32_t record_base_index(const Player& player);

}  // namespace qz::stars
