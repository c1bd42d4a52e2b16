// The human managers' daily news items.
#pragma once

#include <cstdint>

#include "qz_core/world/rng.hpp"

namespace qz::news {

// The news kind of the day: one draw below 10,000 mapped through the weighted news list (total
// 2100), so draws 0..99 give kind 1, 1131..1240 kind 19, and 2100 and above 0 (no news).
std::uint16_t random_item(GameRng& rng);

}  // namespace qz::news
