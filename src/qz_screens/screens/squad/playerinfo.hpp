// The player information dialogs (399-402).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::playerinfo {

// Dialogs 399 to 402.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::playerinfo
