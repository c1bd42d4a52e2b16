// The human managers' search orders, placed through the search-agency dialogs and kept in the
// Manager records, and the weekly step that moves them on.
#pragma once

#include <cstddef>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz {

// The manager slots i of [first, last) with i at most 3 whose Globals human-slot value (i16 at
// 20 + 2 i) is positive.
std::vector<std::size_t> human_slots_in(const World& world, std::size_t first, std::size_t last);

namespace dremlor {

// A search order: 680 bytes from byte 6604 of the Manager record; u16 kind at 0 (0 none, 1 newly
// placed, 2 running).
inline constexpr std::size_t kSearchOrderAt = 6604;
inline constexpr std::size_t kSearchOrderSize = 680;

// The step at the end of every week: a newly placed order starts running (kind 2, its byte at 4
// and its word at 676 cleared); any other becomes none.
void advance_search_orders(World& world);

}  // namespace dremlor
}  // namespace qz
