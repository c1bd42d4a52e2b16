// The 3D settings dialog (511).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::konfig3d {

// Dialog 511: caption control 9924.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::konfig3d
