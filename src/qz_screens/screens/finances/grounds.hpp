// The club grounds dialogs (465-469).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::grounds {

// Dialogs 465 to 469.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::grounds
