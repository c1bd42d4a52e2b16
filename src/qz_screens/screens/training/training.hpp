// The training dialogs (346 and its companion 513, 362).
#pragma once

#include <cstdint>
#include <span>

#include "qz_files/rch.hpp"

namespace qz::screens::training {

// Dialog 346 and its companion: removes the OK control; caption 9926 and further controls. `bar`: the x positions of the navigation-bar buttons.
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

}  // namespace qz::screens::training
