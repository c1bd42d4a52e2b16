// The small base data the office screens' tests start from: country 0 with the clubs "Aue" (0)
// and "Bonn" (1) in one league, whose only match (Aue at home to Bonn) falls on a day the test
// gives; a test adds the tables and texts its screen reads.
#pragma once

#include <cstdint>
#include <memory>

#include "qz_core/world/base_data.hpp"

namespace qz::testkit {

// No match when `match_day` lies past the season's days.
std::shared_ptr<BaseData> two_club_base(std::uint64_t match_day);

}  // namespace qz::testkit
