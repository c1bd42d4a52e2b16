#include "qz_screens/screens/training/settings.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::training::settings {

void patch_dialog(rch::DialogMap&) { not_built("training::settings::patch_dialog"); }

}  // namespace qz::screens::training::settings
