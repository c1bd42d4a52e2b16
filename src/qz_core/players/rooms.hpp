// The rooms of a club's training camp: 20 rooms of two beds. Each player's record keeps his room
// number (Player byte 438).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "qz_core/world/world.hpp"

namespace qz::players {

inline constexpr std::size_t kRooms = 20;
inline constexpr std::uint16_t kNothingSelected = 0x7FFF;

struct RoomAllocation {
    std::array<std::uint16_t, 2 * kRooms> beds{};  // beds 2r and 2r + 1 are room r; 0 = empty
    std::uint16_t selected = kNothingSelected;      // the rooms screen's selection

    friend bool operator==(const RoomAllocation&, const RoomAllocation&) = default;
};

// Beds for the squad `ids`: first every player whose stored room has a free bed, in list order;
// then the others (id 0 and strangers too, ids from 17001 on left out entirely) take the next
// free bed of the first room with one, and a player placed so gets that room written into his
// record. Ids that find no bed are left out.
RoomAllocation room_allocation(World& world, std::span<const std::uint16_t> ids);

// Writes room = bed / 2 into the record of every bed's player (not 0, not 0x7fff, a player slot).
void assign_rooms(World& world, const std::array<std::uint16_t, 2 * kRooms>& beds);

// The colour mark of two room mates (`pair`: first in the low 16 bits, second in the high):
// 0xff0000 when the second is the first's partner (484), 0x0000ff when he is named at 486,
// 0x8000ff when they do not get on (the first's three ids at 478, bit 12 of either status word,
// or one nationality whose table entry differs from the club country's), else 0.
std::uint32_t room_pair_mark(const World& world, std::uint32_t pair, std::uint8_t club_country,
                             std::span<const std::uint8_t> table);

}  // namespace qz::players
