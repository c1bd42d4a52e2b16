// The transfer market dialogs.
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::market {

// Dialog 287: control 9936.
void patch_dialog_287(rch::DialogMap& dialogs);

// Dialog 462: caption 9937.
void patch_dialog_462(rch::DialogMap& dialogs);

// Dialogs 25, 27 and 28: caption 9938 and control 9950.
void patch_dialogs_25_27_28(rch::DialogMap& dialogs);

// Dialogs 289 and 290.
void patch_dialogs_289_290(rch::DialogMap& dialogs);

}  // namespace qz::screens::market
