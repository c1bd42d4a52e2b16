#include "qz_screens/screens/office/duties.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::duties {

void patch_dialog(rch::DialogMap&) { not_built("duties::patch_dialog"); }

}  // namespace qz::screens::duties
