// The career dialog (403).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::training::career {

// Dialog 403: caption control.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::training::career
