// The statistics a league match day writes: the league's top scorers and the home teams'
// attendance. Neither ever fails: a league without a statistics slot, a missing or short block
// or a full list leaves the store as it is.
#pragma once

#include <cstdint>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

inline constexpr int kTopScorers = 100;
inline constexpr std::size_t kTopScorerSize = 16;

// Counts one goal of a player in the top-scorer list of the league's statistics slot. A new
// scorer takes the first free entry (none free: the goal is not recorded); the count saturates
// at 255 and the entry moves up past every entry with fewer goals.
void add_scorer(World& world, std::int16_t country, std::uint8_t level, std::uint16_t player,
                std::uint16_t first_name, std::uint16_t surname, std::uint8_t club);

// Adds one home match of league team index `team` to the attendance record of the slot and
// stores the new average use of the ground in percent (with the latest capacity for all matches).
void attendance(World& world, std::uint64_t slot, std::uint64_t team, std::int32_t spectators,
                std::int32_t capacity);

}  // namespace qz::statistics
