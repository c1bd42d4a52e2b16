// The office overlay dialogs (483, 504).
#pragma once

#include <cstdint>

#include "qz_files/rch.hpp"

namespace qz::screens::office {

// Dialogs 483 and 504: adds control 6130 and a day-marker control.
void patch_dialogs(rch::DialogMap& dialogs);

}  // namespace qz::screens::office
