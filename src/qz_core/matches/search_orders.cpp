/*
 * Picks the slots with a human manager and moves their search orders through one weekly step,
 * changing the Manager records in place.
 */
#include "qz_core/matches/search_orders.hpp"

#include <algorithm>

namespace qz {

std::vector<std::size_t> human_slots_in(const World& world, std::size_t first, std::size_t last) {
    std::vector<std::size_t> out;
    const auto slots = world.globals.human_slots();
    for (std::size_t i = first; i < std::min<std::size_t>(last, slots.size()); ++i) {
        if (slots[i] > 0) out.push_back(i);
    }
    return out;
}

namespace dremlor {

void advance_search_orders(World& world) {
    constexpr std::string_view kAccessor = "advance_search_orders";
    for (const std::size_t slot : human_slots_in(world, 0, world.managers.size())) {
        Manager& m = world.managers[slot];
        const auto at = static_cast<std::int64_t>(kSearchOrderAt);
        const std::uint16_t kind = m.get_at<records::U16>(at, kAccessor);
        // Kind 2 takes the else branch too, so an order lasts two steps: 1 becomes 2, and the next
        // step makes it 0.
        if (kind == 1) {
            m.put_at<records::U8>(at + 4, 0, kAccessor);
            m.put_at<records::U16>(at + 676, 0, kAccessor);
            m.put_at<records::U16>(at, 2, kAccessor);
        } else {
            m.put_at<records::U16>(at, 0, kAccessor);
        }
    }
}

}  // namespace dremlor
}  // namespace qz
