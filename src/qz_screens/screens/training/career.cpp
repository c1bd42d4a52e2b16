#include "qz_screens/screens/training/career.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::training::career {

void patch_dialog(rch::DialogMap&) { not_built("training::career::patch_dialog"); }

}  // namespace qz::screens::training::career
