// The formations dialog (244).
#pragma once

#include <cstdint>
#include <span>

#include "qz_files/rch.hpp"

namespace qz::screens::formations {

// Dialog 244. `bar`: the x positions of the navigation-bar buttons.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

}  // namespace qz::screens::formations
