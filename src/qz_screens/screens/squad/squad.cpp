#include "qz_screens/screens/squad/squad.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::squad {

void patch_dialog_216(rch::DialogMap&) { not_built("squad::patch_dialog_216"); }

void patch_dialog_217(rch::DialogMap&) { not_built("squad::patch_dialog_217"); }

void patch_dialogs(rch::DialogMap&) { not_built("squad::patch_dialogs"); }

}  // namespace qz::screens::squad
