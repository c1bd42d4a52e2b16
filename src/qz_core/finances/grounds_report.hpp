// Figures about a club's grounds for the finance and club screens: the grounds report (area,
// facilities finished and under construction, their upkeep, the item total), the list of
// buildings under construction, and the advice list of the grounds screens. They read a grounds
// copy and change nothing: no step of the game books upkeep or counts build days down.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/stadium.hpp"
#include "qz_core/world/orders.hpp"

namespace qz::grounds {

// The report's figures over the owned entries below the building count (an entry in use at or
// above the count is not visited): the area (width x picture height; 228 or 459 for a stadium by
// its site's size), the facilities finished and under construction, and their upkeep.
struct GroundsSummary {
    std::int32_t area = 0;
    std::int32_t finished = 0;
    std::int32_t under_construction = 0;
    std::int32_t upkeep = 0;
    friend bool operator==(const GroundsSummary&, const GroundsSummary&) = default;
};
GroundsSummary summary(const Grounds& grounds);

// What the club's items are worth: count x value over the 44 items.
std::int64_t items_total(const Grounds& grounds);

// One building still under construction: its kind, its build days left as the level the grounds
// list orders by, and its price as charged.
using ConstructionRow = orders::BuildingRow;
// The entries in use with build days left, fewest days first; equal days keep the order of
// falling entry index.
std::vector<ConstructionRow> built_buildings(const Grounds& grounds);

// What the advice list looks at besides the grounds' buildings.
struct AdviceInput {
    Stadium stadium;                      // the shown stadium's record
    std::array<std::uint8_t, 12> site{};  // the grounds' site record of that stadium
    std::uint8_t month = 0;               // today's month, 1..12
    std::uint8_t country = 0;             // Team byte 269
    std::uint8_t league = 0;              // Team byte 270, 0 = top level
};

// The advice texts (ids 5035..5067) whose conditions hold, in list order. The grounds bytes are
// read as far as they reach (a short copy counts as empty grounds).
std::vector<std::uint16_t> advice_list(std::span<const std::uint8_t> grounds, const AdviceInput& input);

}  // namespace qz::grounds
