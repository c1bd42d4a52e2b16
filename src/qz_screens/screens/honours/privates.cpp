#include "qz_screens/screens/honours/privates.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::honours::privates {

void patch_dialog(rch::DialogMap&) { not_built("honours::privates::patch_dialog"); }

}  // namespace qz::screens::honours::privates
