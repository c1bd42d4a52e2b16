#include "qz_screens/screens/training/licence.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::licence {

void patch_dialog(rch::DialogMap&) { not_built("licence::patch_dialog"); }

}  // namespace qz::screens::licence
