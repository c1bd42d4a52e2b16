// The long-term training dialog (345).
#pragma once

#include <cstdint>
#include <span>

#include "qz_files/rch.hpp"

namespace qz::screens::training::long_term {

// Dialog 345: removes the OK control, caption 9928. `bar`: the x positions of the navigation-bar buttons.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

}  // namespace qz::screens::training::long_term
