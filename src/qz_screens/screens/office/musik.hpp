// The music options dialog (259).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::musik {

// Dialog 259: caption control 9924.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::musik
