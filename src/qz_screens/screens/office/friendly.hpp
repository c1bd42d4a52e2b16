// The friendlies dialog (72).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::friendly {

// Dialog 72: caption control 9924.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::friendly
