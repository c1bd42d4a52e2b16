#include "qz_screens/screens/office/club_marks.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::special {

void patch_dialog(rch::DialogMap&) { not_built("special::patch_dialog"); }

}  // namespace qz::screens::special
