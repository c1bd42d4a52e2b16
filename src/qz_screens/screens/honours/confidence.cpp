#include "qz_screens/screens/honours/confidence.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::honours::confidence {

void patch_dialog(rch::DialogMap&) { not_built("honours::confidence::patch_dialog"); }

}  // namespace qz::screens::honours::confidence
