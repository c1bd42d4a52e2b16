// Talks with players (dialogs 461, 281) and the notices of the discipline and talk dialogs.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "qz_files/rch.hpp"

namespace qz::screens::talk {

// Inserts the caption control 9924 (the dialog's title) at the front of dialogs 195, 85, 86, 87, 88, 392, 380, 384, 412, 461 and 281.
void patch_dialogs(rch::DialogMap& dialogs);

// The strengths of a talk step: player number -> line-up base strength of every player of the
// club's squad list, entered by the talk screen when a step starts.
using StrengthMap = std::unordered_map<std::uint16_t, std::int32_t>;

// The strength callback handed to the talk code: the player's entry, 0 when the map has none.
std::int32_t strength_of(const StrengthMap& strengths, std::uint16_t player);

}  // namespace qz::screens::talk
