#include "qz_screens/screens/office/musik.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::musik {

void patch_dialog(rch::DialogMap&) { not_built("musik::patch_dialog"); }

}  // namespace qz::screens::musik
