// The office menu dialog (501).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::menu_text {

// Dialog 501.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::menu_text
