#include "qz_screens/screens/office/friendly.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::friendly {

void patch_dialog(rch::DialogMap&) { not_built("friendly::patch_dialog"); }

}  // namespace qz::screens::friendly
