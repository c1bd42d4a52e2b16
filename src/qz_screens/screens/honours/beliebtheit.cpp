#include "qz_screens/screens/honours/beliebtheit.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::honours::beliebtheit {

void patch_dialog(rch::DialogMap&) { not_built("honours::beliebtheit::patch_dialog"); }

}  // namespace qz::screens::honours::beliebtheit
