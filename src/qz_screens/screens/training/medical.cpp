#include "qz_screens/screens/training/medical.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::medical {

void patch_dialog_151(rch::DialogMap&) { not_built("medical::patch_dialog_151"); }

void patch_dialog_210(rch::DialogMap&) { not_built("medical::patch_dialog_210"); }

}  // namespace qz::screens::medical
