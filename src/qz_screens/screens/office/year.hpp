// The year planner dialog (348).
#pragma once

#include <cstdint>
#include <span>

#include "qz_files/rch.hpp"

namespace qz::screens::year {

// Dialog 348: removes the OK button, adds the navigation bar. `bar`: the x positions of the navigation-bar buttons.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

}  // namespace qz::screens::year
