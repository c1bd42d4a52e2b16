// The honours dialog (175).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::honours {

// Dialog 175: adds controls.
void patch_dialog_175(rch::DialogMap& dialogs);

}  // namespace qz::screens::honours
