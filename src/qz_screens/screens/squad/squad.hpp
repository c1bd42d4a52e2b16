// The squad dialogs.
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::squad {

// Dialog 216.
void patch_dialog_216(rch::DialogMap& dialogs);

// Dialog 217.
void patch_dialog_217(rch::DialogMap& dialogs);

// Dialogs 500 and 92.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::squad
