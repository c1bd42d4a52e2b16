// The training rooms dialog (407).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::training::rooms {

// Dialog 407: caption control.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::training::rooms
