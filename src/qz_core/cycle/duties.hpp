// The duty order of a club's line-up: for each of six duties on the pitch, the squad slots in the
// order in which the club wants players to take it, filled up with the best remaining players;
// and which duty each of the eleven places holds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/cycle/club_overview.hpp"

namespace qz::duties {

inline constexpr std::size_t kOrderLength = 35;
inline constexpr std::uint8_t kNoDuty = 255;

// The list's first 35 entries that are squad slots, without duplicates, then the other slots by
// duty value (highest first, equal values in slot order), 35 slots at most.
std::vector<std::uint64_t> duty_order(std::span<const SquadEntry> squad, std::span<const std::uint64_t> list);

// The duty 0..5 of each of the eleven places, 255 for none. Duties are settled in the order
// 0, 2, 1, 3, 4, 5 position by position down their orders; a duty goes to the first set place
// whose slot stands at that position, and a place keeps the first duty it gets.
std::array<std::uint8_t, 11> duty_of_places(std::span<const SquadEntry> squad,
                                            const std::array<std::vector<std::uint64_t>, 6>& lists,
                                            const std::array<std::optional<std::uint64_t>, 11>& places);

}  // namespace qz::duties
