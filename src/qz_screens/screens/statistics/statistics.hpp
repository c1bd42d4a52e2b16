// The statistics dialog (18).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::statistics {

// Dialog 18: inserts a text control 9935 at the front and appends the table control 29999; removes the controls with ids 1 and 1285.
void patch_dialog_18(rch::DialogMap& dialogs);

}  // namespace qz::screens::statistics
