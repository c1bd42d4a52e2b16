// The betting pages (410, 411).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::honours::betting {

// Dialogs 410 and 411: adds controls.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::honours::betting
