// The human managers' daily events, drawn every game day whether or not a human takes part.
#pragma once

#include <array>
#include <cstdint>

#include "qz_core/world/rng.hpp"

namespace qz {
namespace human_day {

inline constexpr std::uint16_t kNoEvent = 0xFFFF;

// One value per human slot: the weekday when the slot has an event, kNoEvent when not. One draw
// below 20 (0: no events, nothing more drawn), else one below 100 that only moves the sequence
// on and one below 3 per slot (not 0: an event).
std::array<std::uint16_t, 4> roll_events(GameRng& rng, std::uint64_t weekday);

}  // namespace human_day
}  // namespace qz
