#include "qz_screens/screens/honours/betting.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::honours::betting {

void patch_dialogs(rch::DialogMap&) { not_built("honours::betting::patch_dialogs"); }

}  // namespace qz::screens::honours::betting
