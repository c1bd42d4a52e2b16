/*
 * Converts a training plan to and from its fixed byte layout; both directions use the same offsets
 * and must change together.
 */
#include "qz_core/world/individual_plan.hpp"

#include <algorithm>

#include "qz_files/le.hpp"

namespace qz::training {

StoredPlan encode_plan(const IndividualPlan& plan) {
    // Zeroing first gives bytes that no field covers a fixed value.
    StoredPlan out{};
    std::uint8_t* p = out.data();
    le::put_u16(p + 0, plan.player);
    // The slots must end before the focus at +18, which leaves them 16 bytes.
    std::copy(plan.slots.begin(), plan.slots.end(), p + 2);
    le::put_u16(p + 18, plan.focus);
    le::put_u16(p + 20, plan.flag_a ? 1 : 0);
    le::put_u16(p + 22, plan.flag_b ? 1 : 0);
    le::put_u16(p + 24, plan.state);
    std::copy(plan.extra.begin(), plan.extra.end(), p + 26);
    return out;
}

IndividualPlan decode_plan(std::span<const std::uint8_t, kStoredPlanSize> stored) {
    const std::uint8_t* p = stored.data();
    IndividualPlan plan;
    plan.player = le::u16(p + 0);
    std::copy_n(p + 2, plan.slots.size(), plan.slots.begin());
    plan.focus = le::u16(p + 18);
    // Any nonzero value reads as set, so a stored 2 is written back as 1.
    plan.flag_a = le::u16(p + 20) != 0;
    plan.flag_b = le::u16(p + 22) != 0;
    plan.state = le::u16(p + 24);
    std::copy_n(p + 26, plan.extra.size(), plan.extra.begin());
    return plan;
}

}  // namespace qz::training
