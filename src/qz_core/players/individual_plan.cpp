/*
 * Builds individual training plans, keeps a list of them matched to the current players, and
 * grades training intensity. The list functions treat player 0 as an empty place, which
 * clear_unknown_slots creates and replace_plan_slot fills.
 */
#include "qz_core/players/individual_plan.hpp"

#include <algorithm>

#include "qz_files/le.hpp"

namespace qz::training {

IndividualPlan new_plan(std::uint16_t player, bool short_layout, std::uint32_t mask, std::uint8_t code,
                        std::uint16_t state) {
    IndividualPlan plan;
    plan.player = player;
    plan.state = state;
    plan.focus = kNoFocus;
    const unsigned f = code & 0x1Fu;
    if (f != 0 && f <= plan.slots.size() && (mask >> (f - 1) & 1u) == 0) {
        plan.focus = static_cast<std::uint16_t>(f - 1);
        // The upper three bits give 0 to 7, so the value runs from 0 to 98: code 101 is f = 5 and
        // 3 x 14 = 42 in slot 4.
        plan.slots[f - 1] = static_cast<std::uint8_t>(code / 32 * 14);
    }
    const std::size_t n = short_layout ? 9 : 16;
    for (std::size_t i = 0; i < n; ++i) {
        if ((mask >> (16 + i) & 1u) != 0) {
            if (plan.focus == kNoFocus) plan.focus = static_cast<std::uint16_t>(i);
        } else if ((mask >> i & 1u) != 0) {
            plan.slots[i] = 100;
        } else if (i != plan.focus) {
            // The focus is left out so that the value set from `code` survives.
            plan.slots[i] = 0;
        }
    }
    return plan;
}

void replace_plan_slot(std::vector<IndividualPlan>& plans, const IndividualPlan& plan) {
    auto it = std::find_if(plans.begin(), plans.end(), [&](const IndividualPlan& p) { return p.player == plan.player; });
    // An empty place is taken only after the player was not found, which prevents a second plan
    // for the same player.
    if (it == plans.end()) {
        it = std::find_if(plans.begin(), plans.end(), [](const IndividualPlan& p) { return p.player == 0; });
    }
    if (it != plans.end()) *it = plan;
}

void clear_unknown_slots(std::vector<IndividualPlan>& plans, std::span<const std::uint16_t> players) {
    for (IndividualPlan& p : plans) {
        if (p.player != 0 && std::find(players.begin(), players.end(), p.player) == players.end()) p.player = 0;
    }
}

std::int32_t intensity_class(std::uint8_t bits, std::int32_t days_out, std::uint8_t value, bool flag, std::int32_t a,
                             std::int32_t b) {
    if (days_out > 6) return 0;
    const int shift = value > 70 ? 0 : value > 30 ? 2 : value > 0 ? 4 : (flag ? 6 : 4);
    const std::int32_t t = std::min((bits >> shift) & 3, 2) + 2;
    const std::int32_t h = a < 30 ? (b >= 70 ? 4 : 1) : t;
    const std::int32_t x = a < 50 && b >= 70 && h < 4 ? 3 : h;
    // Overrides the results above, even the 1 that a low `a` gives.
    if (b < 30) return 2;
    if (b < 50) return std::min(x, 3);
    return x;
}

}  // namespace qz::training
