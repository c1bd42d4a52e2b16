// The calculation dialogs.
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::kalkulation {

// Dialogs 125 to 137 and 246.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::kalkulation
