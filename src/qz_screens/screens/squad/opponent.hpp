// The opponent report dialogs (81, 82, 83).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_files/rch.hpp"

namespace qz::screens::opponent {

// Dialogs 81, 82 and 83.
void patch_dialogs(rch::DialogMap& dialogs);

// The earlier meetings of two clubs, one row per season back (0..9) from the season year:
// label ("99/00"), A at home (first and, with two legs, second match), label, B at home. A
// result reads "goals:goals", a missing first match "-", a missing second match nothing.
std::vector<std::string> history_rows(const World& world, const Team& a, const Team& b, std::int32_t season_year,
                                      bool two_legs);

}  // namespace qz::screens::opponent
