#include "qz_screens/screens/statistics/statistics.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::statistics {

void patch_dialog_18(rch::DialogMap&) { not_built("statistics::patch_dialog_18"); }

}  // namespace qz::screens::statistics
