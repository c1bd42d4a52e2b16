#include "qz_screens/screens/office/menu_text.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::menu_text {

void patch_dialog(rch::DialogMap&) { not_built("menu_text::patch_dialog"); }

}  // namespace qz::screens::menu_text
