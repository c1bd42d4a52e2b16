// The options dialog (503).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::optionen {

// Dialog 503: caption control 9924.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::optionen
