#include "qz_screens/screens/office/notepad.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::notepad {

void patch_dialog(rch::DialogMap&) { not_built("notepad::patch_dialog"); }

}  // namespace qz::screens::notepad
