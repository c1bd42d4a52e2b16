#include "qz_screens/screens/squad/opponent.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::opponent {

void patch_dialogs(rch::DialogMap&) { not_built("opponent::patch_dialogs"); }

}  // namespace qz::screens::opponent
