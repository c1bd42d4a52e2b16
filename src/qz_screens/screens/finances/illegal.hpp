// The illegal dealings dialog (442).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::illegal {

// Dialog 442.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::illegal
