// The pay honours page (84).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::honours::pay {

// Dialog 84: adds controls.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::honours::pay
