// The notepad dialog (397).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::notepad {

// Dialog 397: caption control 9924.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::notepad
