// The merchandise dialogs (56, 57, 372).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::merchandise {

// Dialogs 56, 57 and 372.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::merchandise
