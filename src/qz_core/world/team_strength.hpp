// The strength of a club's line-up by its four lines, as the club overview keeps it; how it is
// computed is in world/lineup_strength.hpp.
#pragma once

#include <cstdint>

namespace qz {

// Keeper, defence, midfield and attack, in this order (Team bytes 152..159 as 16-bit values).
struct TeamStrength {
    std::int32_t keeper = 0;
    std::int32_t defence = 0;
    std::int32_t midfield = 0;
    std::int32_t attack = 0;

    friend bool operator==(const TeamStrength&, const TeamStrength&) = default;
};

}  // namespace qz
