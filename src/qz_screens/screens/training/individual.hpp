// The individual training dialogs (347, 365).
#pragma once

#include <cstdint>
#include <span>

#include "qz_files/rch.hpp"

namespace qz::screens::training::individual {

// Dialogs 347 and 365: removes the OK control, captions 9929 and 9952. `bar`: the x positions of the navigation-bar buttons.
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

}  // namespace qz::screens::training::individual
