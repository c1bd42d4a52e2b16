#include "qz_screens/screens/honours/pay.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::honours::pay {

void patch_dialog(rch::DialogMap&) { not_built("honours::pay::patch_dialog"); }

}  // namespace qz::screens::honours::pay
