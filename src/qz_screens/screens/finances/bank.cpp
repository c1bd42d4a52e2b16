#include "qz_screens/screens/finances/bank.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::bank {

void patch_dialogs(rch::DialogMap&) { not_built("bank::patch_dialogs"); }

}  // namespace qz::screens::bank
