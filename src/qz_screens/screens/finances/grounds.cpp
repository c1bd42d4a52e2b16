#include "qz_screens/screens/finances/grounds.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::grounds {

void patch_dialogs(rch::DialogMap&) { not_built("grounds::patch_dialogs"); }

}  // namespace qz::screens::grounds
