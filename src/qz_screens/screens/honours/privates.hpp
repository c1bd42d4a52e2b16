// The private honours page (443).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::honours::privates {

// Dialog 443: adds controls.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::honours::privates
