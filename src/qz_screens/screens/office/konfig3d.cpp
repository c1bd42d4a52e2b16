#include "qz_screens/screens/office/konfig3d.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::konfig3d {

void patch_dialog(rch::DialogMap&) { not_built("konfig3d::patch_dialog"); }

}  // namespace qz::screens::konfig3d
