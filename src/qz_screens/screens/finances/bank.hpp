// The bank dialogs (16, 24, 138, 335).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::bank {

// Dialogs 16, 24, 138 and 335.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::bank
