#include "qz_screens/screens/training/performance.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::training::performance {

void patch_dialog(rch::DialogMap&) { not_built("training::performance::patch_dialog"); }

}  // namespace qz::screens::training::performance
