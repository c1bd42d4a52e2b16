// The manager's office hub (dialogs 147, 429, 302) and the frame that the office screens share:
// the navigation bar across the bottom of their dialogs.
#pragma once

#include <cstdint>
#include <span>

#include "qz_files/rch.hpp"

namespace qz::screens::hub {

inline constexpr std::uint16_t kNavigationBarId = 9930;

// Appends the navigation bar: control 9930, a bar (kind 17) over (0, 448)-(640, 480) with one
// 32-pixel-wide button per x position of `bar`.
void add_navigation_bar(rch::DialogTemplate& dialog, std::span<const std::uint16_t> bar);

// Dialogs 147, 429 and 302: removes the OK button; adds the caption control 9920, the navigation
// bar 9930, the item list 9950 and further controls. `bar`: the x positions of the bar buttons.
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// Dialog 218: removes the OK button, adds the navigation bar.
void patch_dialog_218(rch::DialogMap& dialogs);

// Dialog 404: removes the OK button, adds the navigation bar.
void patch_dialog_404(rch::DialogMap& dialogs);

}  // namespace qz::screens::hub
