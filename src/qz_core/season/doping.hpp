// Doping: the marks in a player's doping byte (589: bits 0-1 activity, 2-3 the kind code, bit 6
// the doped mark, bit 7 found out), the price of a doping by amount and level, the chance that it
// is found out, and which players are candidates for it. None of the marks recomputes the
// overall value.
#pragma once

#include <cstdint>

#include "qz_core/world/player.hpp"
#include "qz_core/world/world.hpp"

namespace qz::doping {

// Flips the doped mark (bit 6).
void toggle_doped(Player& player);
// Byte 589 := (2 when draw < limit, else 130) | kind code << 2 | the kept bits 4..6, the code
// being kind + 1 for kinds 0 and 1 and 3 above. Kind 1 also raises i16 430 by 1000 (16-bit sum,
// 0 when not positive, at most 10000).
void set_doping(Player& player, std::uint8_t kind, std::uint32_t draw, std::uint32_t limit);
// Bits 0-1 not both 0.
bool has_doping_kind(const Player& player);
bool is_doped(const Player& player);

// 2 up to 1,000,000; above, twice the full 50,000s past 1,000,000 while that stays below 40
// (so 0 up to 1,049,999), else 40; then shifted left by the level.
std::int64_t cost(std::int64_t amount, std::uint32_t level);

// Kind 0: never; kinds above 1: always; kind 1: when the limit is above the Luck value of the
// day (d mod 30).
bool detection_chance(const World& world, std::uint8_t kind, std::uint16_t day, std::int32_t limit);

// 0: no candidate; 1 or 2 by the contract, the number b and bit 0 of byte 427.
std::uint8_t is_candidate(const Player& player, std::uint16_t index, std::uint32_t b, std::uint8_t year);

}  // namespace qz::doping
