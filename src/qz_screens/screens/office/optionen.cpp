#include "qz_screens/screens/office/optionen.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::optionen {

void patch_dialog(rch::DialogMap&) { not_built("optionen::patch_dialog"); }

}  // namespace qz::screens::optionen
