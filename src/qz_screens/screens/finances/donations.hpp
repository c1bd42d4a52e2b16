// The donations dialog (63).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::donations {

// Dialog 63: a control inserted at the front.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::donations
