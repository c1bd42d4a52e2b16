// The confidence page (320).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::honours::confidence {

// Dialog 320: adds controls.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::honours::confidence
