// The performance dialog (406).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::training::performance {

// Dialog 406: caption control.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::training::performance
