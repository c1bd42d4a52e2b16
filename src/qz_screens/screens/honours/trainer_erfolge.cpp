#include "qz_screens/screens/honours/trainer_erfolge.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::honours::trainer_erfolge {

void patch_dialog(rch::DialogMap&) { not_built("honours::trainer_erfolge::patch_dialog"); }

}  // namespace qz::screens::honours::trainer_erfolge
