// The comparison dialogs (78, 476).
#pragma once

#include <cstdint>
#include <span>

#include "qz_files/rch.hpp"

namespace qz::screens::comparison {

// Dialog 78: pitch controls, caption 9920, navigation bar. `bar`: the x positions of the navigation-bar buttons.
void patch_dialog_78(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// Dialog 476.
void patch_dialog_476(rch::DialogMap& dialogs);

}  // namespace qz::screens::comparison
