// The season records page (174).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::honours::season_records {

// Dialog 174: a control at the front.
void patch_dialog(rch::DialogMap& dialogs);

}  // namespace qz::screens::honours::season_records
