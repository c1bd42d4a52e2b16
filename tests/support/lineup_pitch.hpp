// A pitch for the automatic line-up: one strip per place kind and formation tables that know
// four defenders, four midfielders and up to three attackers.
//
// Zone 0 holds the goalkeeper's spot (198, 216) and gives kind 1; zone k (1..10) is the strip
// x = 30k .. 30k + 21, y = 0 .. 17 and gives kind k; one more zone (x 30..51, y 100..117) gives
// kind 15, which no place list takes. A player suits his own class (10) and nothing else (1).
// Nation 1 is the home nation of the foreigner rule. The tables: quotas {0, 1, 4, 4, 2, 2, 2, 2,
// 4, 4, 3}; defence row d = 4 with a record for (0, 4, 0, 0) at kind 3 before the default at
// kind 2; midfield row m = 4 with (0, 0, 2, 2) at kind 7, (0, 0, 4, 0) at kind 8 and the default
// at kind 9; attack rows of 1, 2 and 3 points at kind 10. Table points of kind k lie at
// `strip_point(k, 1 + i)`.
#pragma once

#include "qz_core/world/rules/lineup.hpp"

namespace qz::testkit {

inline constexpr std::uint8_t kPitchHomeNation = 1;
inline constexpr PitchPoint kPitchUnfillable{35, 105};
inline constexpr PitchPoint kPitchKeeperSpot{198, 216};

inline PitchPoint strip_point(int kind, int y = 5) {
    return PitchPoint{static_cast<std::int16_t>(30 * kind + 5), static_cast<std::int16_t>(y)};
}

LineupRules strip_pitch();

}  // namespace qz::testkit
