#include "qz_screens/screens/training/youth_tables.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::youth_tables {

void patch_dialog(rch::DialogMap&) { not_built("youth_tables::patch_dialog"); }

}  // namespace qz::screens::youth_tables
