// The coach achievements page (405).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::honours::trainer_erfolge {

// Dialog 405: adds controls.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::honours::trainer_erfolge
