// The start menu's dialog (9) as the dialog patches leave it: a caption with the dialog's title
// in front of the classic controls.
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::start {

inline constexpr std::uint16_t kStartMenuDialog = 9;

// The caption the start-menu patch adds.
inline constexpr std::uint16_t kStartMenuCaption = 9935;

// Inserts the caption 9935 (the dialog's title; font 3, black, 18 pixels high, 8 and 2 pixels
// inside the dialog's top-left corner) at the front of dialog 9; nothing when the dialog is
// missing.
void patch_start_menu(rch::DialogMap& dialogs);

}  // namespace qz::screens::start
