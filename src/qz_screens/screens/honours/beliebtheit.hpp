// The popularity page (26).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::honours::beliebtheit {

// Dialog 26: adds controls.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::honours::beliebtheit
