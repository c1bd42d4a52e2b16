#include "qz_screens/screens/training/rooms.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::training::rooms {

void patch_dialog(rch::DialogMap&) { not_built("training::rooms::patch_dialog"); }

}  // namespace qz::screens::training::rooms
