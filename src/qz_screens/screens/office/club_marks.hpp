// The special dialog (386): the club's two switches and the players' marks.
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::special {

// Dialog 386: caption control 9922.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::special
