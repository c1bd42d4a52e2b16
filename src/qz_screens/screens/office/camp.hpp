// The training camp dialogs (285, 488, 50).
#pragma once

#include <cstdint>
#include <span>

#include "qz_files/rch.hpp"

namespace qz::screens::camp {

// Dialogs 285, 488 and 50. `bar`: the x positions of the navigation-bar buttons.
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

}  // namespace qz::screens::camp
