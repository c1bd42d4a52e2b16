// The training settings dialog (391).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::training::settings {

// Dialog 391: caption control.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::training::settings
