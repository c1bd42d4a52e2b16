// The pre-match dialogs (358, 201).
#pragma once

#include "qz_files/rch.hpp"

namespace qz::screens {

// Dialogs 358 and 201: caption control 9935, moved controls.
void prematch_patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens
