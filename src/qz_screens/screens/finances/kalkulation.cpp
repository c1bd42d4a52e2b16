#include "qz_screens/screens/finances/kalkulation.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::kalkulation {

void patch_dialogs(rch::DialogMap&) { not_built("kalkulation::patch_dialogs"); }

}  // namespace qz::screens::kalkulation
