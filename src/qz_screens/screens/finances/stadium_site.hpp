// What the stadium and grounds pages share: the club's credit line, the site information the
// stadium page hands to the grounds pages, and the placing of the stadium records on the large
// building sites once the grounds editor closes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/finances/stadium.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::stadium {

// The money the human's club can spend; 0 without a club.
std::int64_t club_credit_line(const ScreenContext& context);

// The site information of the club's records with `in_use` as the club's own site.
SiteInfo site_info_of(std::span<const Stadium> records, std::size_t in_use);

// Every large building site (kinds 90..92) on the club's grounds places record kind - 90 (and
// the shown copy when it is that record) at the site's cell, flagged when the site's foundation
// is the large one.
void place_sites(const ScreenContext& context, std::vector<Stadium>& records, std::optional<Stadium>& shown,
                 std::size_t shown_index);

}  // namespace qz::screens::stadium
