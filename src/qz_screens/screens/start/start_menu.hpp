// The start menu (dialog 9).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::start {

// Dialog 9.
void patch_start_menu(rch::DialogMap& dialogs);

}  // namespace qz::screens::start
