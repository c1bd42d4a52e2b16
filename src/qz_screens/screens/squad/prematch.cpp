#include "qz_screens/screens/squad/prematch.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens {

void prematch_patch_dialogs(rch::DialogMap&) { not_built("prematch_patch_dialogs"); }

}  // namespace qz::screens
