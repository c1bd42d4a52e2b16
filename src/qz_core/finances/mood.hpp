// Two small rules on a player's mood: changing one of the seven values at Player bytes
// 623..629 (each kept in 0..120) with the recomputation of his overall value at byte 630, and
// moving three packed percentages together.
#pragma once

#include <cstdint>

#include "qz_core/world/player.hpp"

namespace qz::mood {

// Value `component` (0..6) := clamp(value + delta, 0, 120), then byte 630 := the overall
// strength of the seven effective values. A component outside 0..6 is a state that cannot
// occur: its byte would be 630 or beyond, inside the record, so it ends the program.
void adjust_component(Player& player, int component, int delta);

// Each of the three low bytes := clamp(byte + delta, 0, 100); byte 3 of the result is 0.
std::uint32_t shift_triple(std::uint32_t triple, int delta);

}  // namespace qz::mood
