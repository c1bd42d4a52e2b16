// The doping dialogs (158, 394).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::doping {

// Dialog 158: caption control.
void patch_dialog_158(rch::DialogMap& dialogs);

// Dialog 394: caption control.
void patch_dialog_394(rch::DialogMap& dialogs);

}  // namespace qz::screens::doping
