#include "qz_screens/screens/training/doping.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::doping {

void patch_dialog_158(rch::DialogMap&) { not_built("doping::patch_dialog_158"); }

void patch_dialog_394(rch::DialogMap&) { not_built("doping::patch_dialog_394"); }

}  // namespace qz::screens::doping
