// The training plan editor (350).
#pragma once

#include <cstdint>
#include <span>

#include "qz_files/rch.hpp"

namespace qz::screens::training::editor {

// Dialog 350. `bar`: the x positions of the navigation-bar buttons.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

}  // namespace qz::screens::training::editor
