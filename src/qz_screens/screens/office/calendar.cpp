#include "qz_screens/screens/office/calendar.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::calendar {

void patch_dialogs(rch::DialogMap&) { not_built("calendar::patch_dialogs"); }

}  // namespace qz::screens::calendar
