#include "qz_screens/screens/honours/honours.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::honours {

void patch_dialog_175(rch::DialogMap&) { not_built("honours::patch_dialog_175"); }

}  // namespace qz::screens::honours
