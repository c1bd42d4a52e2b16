#include "qz_screens/screens/start/start_menu.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::start {

void patch_start_menu(rch::DialogMap&) { not_built("start::patch_start_menu"); }

}  // namespace qz::screens::start
