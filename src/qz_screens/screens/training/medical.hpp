// The medical dialogs (151, 210).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::medical {

// Dialog 151: caption 9926.
void patch_dialog_151(rch::DialogMap& dialogs);

// Dialog 210: caption 9927.
void patch_dialog_210(rch::DialogMap& dialogs);

}  // namespace qz::screens::medical
