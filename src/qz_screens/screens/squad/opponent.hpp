// The opponent report dialogs (81, 82, 83).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::opponent {

// Dialogs 81, 82 and 83.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::opponent
