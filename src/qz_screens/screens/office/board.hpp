// The board dialog (439).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::board {

// Dialog 439: removes the OK button, adds a control of kind 17.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::board
