#include "qz_screens/screens/squad/playerinfo.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::playerinfo {

void patch_dialogs(rch::DialogMap&) { not_built("playerinfo::patch_dialogs"); }

}  // namespace qz::screens::playerinfo
