// The youth tables dialog (430).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::youth_tables {

// Dialog 430: caption 9924.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::youth_tables
