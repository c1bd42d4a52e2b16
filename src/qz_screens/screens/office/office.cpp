#include "qz_screens/screens/office/office.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::office {

void patch_dialogs(rch::DialogMap&) { not_built("office::patch_dialogs"); }

}  // namespace qz::screens::office
