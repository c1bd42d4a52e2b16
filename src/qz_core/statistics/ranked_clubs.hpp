// The clubs of a simulated country ranked over all seasons by the three per-club counters of the
// statistics block: championships first, then the two further counts. Only clubs with at least
// one championship are listed.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

struct ClubCountsRow {
    std::uint16_t club = 0;
    std::int16_t a = 0;  // championships of the first league
    std::int16_t b = 0;  // the match event recorder's count
    std::int16_t c = 0;  // kept from the savegame
    friend bool operator==(const ClubCountsRow&, const ClubCountsRow&) = default;
};

// The country's clubs 0..n-1 (n its Team record count, at most 108) in the order of an exchange
// sort on (a, b, c), largest first, that swaps only on a greater key, so equal keys need not keep
// their number order; the first of them whose a is above 0, at most 100. Empty for a country past
// the tables or a statistics block that does not reach the country slot's counters.
std::vector<ClubCountsRow> country_teams_ranked(const World& world, std::uint16_t country);

}  // namespace qz::statistics
