// The calendar dialogs of the week (1000-1004).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::calendar {

// Builds the calendar dialogs 1000-1004 from the classic dialogs 2 and 460 and adds the day-marker controls 9900-9906.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::calendar
