#include "qz_screens/screens/honours/scores.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::honours::scores {

void patch_dialog(rch::DialogMap&) { not_built("honours::scores::patch_dialog"); }

}  // namespace qz::screens::honours::scores
