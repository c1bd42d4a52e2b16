// The player search dialogs (306, 154, 155, 156).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::search {

// Dialogs 306, 154, 155 and 156: caption 9935 and control 9950.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::search
