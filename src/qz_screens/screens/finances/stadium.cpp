#include "qz_screens/screens/finances/stadium.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::stadium {

void patch_dialogs(rch::DialogMap&) { not_built("stadium::patch_dialogs"); }

}  // namespace qz::screens::stadium
