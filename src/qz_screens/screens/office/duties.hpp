// The duties dialog (418).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::duties {

// Dialog 418.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::duties
