#include "qz_screens/screens/finances/illegal.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::illegal {

void patch_dialog(rch::DialogMap&) { not_built("illegal::patch_dialog"); }

}  // namespace qz::screens::illegal
