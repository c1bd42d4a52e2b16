#include "qz_screens/screens/finances/merchandise.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::merchandise {

void patch_dialogs(rch::DialogMap&) { not_built("merchandise::patch_dialogs"); }

}  // namespace qz::screens::merchandise
