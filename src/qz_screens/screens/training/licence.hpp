// The licence dialog (64).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::licence {

// Dialog 64: caption control.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::licence
