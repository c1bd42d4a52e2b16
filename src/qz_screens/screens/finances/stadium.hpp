// The stadium dialogs (463, 464, 249, 510).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::stadium {

// Dialogs 463 and 464.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::stadium
