#include "qz_screens/screens/honours/season_records.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::honours::season_records {

void patch_dialog(rch::DialogMap&) { not_built("honours::season_records::patch_dialog"); }

}  // namespace qz::screens::honours::season_records
