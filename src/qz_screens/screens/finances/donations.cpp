#include "qz_screens/screens/finances/donations.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::donations {

void patch_dialogs(rch::DialogMap&) { not_built("donations::patch_dialogs"); }

}  // namespace qz::screens::donations
