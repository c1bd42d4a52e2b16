/*
 * Ranks a squad for six duties and hands those duties to the eleven places. duty_of_places builds
 * an order per duty with duty_order and then walks the six orders in parallel, one position at a
 * time. Nothing is kept between calls.
 */
#include "qz_core/cycle/duties.hpp"

#include <algorithm>

#include "qz_core/statistics/orders.hpp"

namespace qz::duties {

std::vector<std::uint64_t> duty_order(std::span<const SquadEntry> squad, std::span<const std::uint64_t> list) {
    std::vector<std::uint64_t> order;
    std::vector<bool> taken(squad.size(), false);
    for (std::size_t i = 0; i < list.size() && i < kOrderLength; ++i) {
        const std::uint64_t slot = list[i];
        // The range test must come first, as taken has one flag per squad slot.
        if (slot >= squad.size() || taken[slot]) continue;
        taken[slot] = true;
        order.push_back(slot);
    }
    std::vector<std::uint64_t> rest;
    for (std::uint64_t slot = 0; slot < squad.size(); ++slot) {
        if (!taken[slot]) rest.push_back(slot);
    }
    std::stable_sort(rest.begin(), rest.end(), orders::descending_by([&](std::uint64_t slot) {
                         return orders::duty_rating(squad[slot].position_class, squad[slot].strength);
                     }));
    // With 40 slots and 3 usable list entries, the best 32 others follow.
    for (std::size_t i = 0; i < rest.size() && order.size() < kOrderLength; ++i) order.push_back(rest[i]);
    return order;
}

std::array<std::uint8_t, 11> duty_of_places(std::span<const SquadEntry> squad,
                                            const std::array<std::vector<std::uint64_t>, 6>& lists,
                                            const std::array<std::optional<std::uint64_t>, 11>& places) {
    constexpr std::array<std::size_t, 6> kDutyOrder{0, 2, 1, 3, 4, 5};
    std::array<std::vector<std::uint64_t>, 6> orders;
    for (std::size_t duty : kDutyOrder) orders[duty] = duty_order(squad, lists[duty]);

    std::array<std::uint8_t, 11> result;
    result.fill(kNoDuty);
    std::array<bool, 6> settled{};
    for (std::size_t p = 0; p < kOrderLength; ++p) {
        for (std::size_t duty : kDutyOrder) {
            // A settled duty or an order that has run out sits out the remaining positions.
            if (settled[duty] || orders[duty].size() < p + 1) continue;
            const std::uint64_t slot = orders[duty][p];
            for (std::size_t place = 0; place < places.size(); ++place) {
                if (!places[place] || *places[place] != slot) continue;
                // The duty counts as settled even if the place already holds another: if one slot
                // heads orders 0 and 2, its place gets 0 and duty 2 goes to nobody.
                settled[duty] = true;
                if (result[place] == kNoDuty) result[place] = static_cast<std::uint8_t>(duty);
                break;
            }
        }
    }
    return result;
}

}  // namespace qz::duties
