/*
 * Fills the four human slots for one day; once the first draw lets events through, each slot has
 * two chances in three.
 */
#include "qz_core/season/human_day.hpp"

namespace qz::human_day {

std::array<std::uint16_t, 4> roll_events(GameRng& rng, std::uint64_t weekday) {
    std::array<std::uint16_t, 4> slots{kNoEvent, kNoEvent, kNoEvent, kNoEvent};
    if (rng.below(20) == 0) return slots;
    (void)rng.below(100);
    for (auto& s : slots) {
        if (rng.below(3) != 0) s = static_cast<std::uint16_t>(weekday);
    }
    return slots;
}

}  // namespace qz::human_day
