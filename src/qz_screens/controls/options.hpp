// Moving a dialog's choice with the arrow keys.
#pragma once

#include <cstdint>

#include "qz_screens/host/view.hpp"

namespace qz::controls {

// Moves the selection of the dialog's first option group without a selection picture by n
// (wrapping round its items); a dialog without one moves its first list instead, keeping the
// selected row in sight. The window passes +1 for the down-arrow key and -1 for the up-arrow key.
void step_options(View& view, const rch::DialogTemplate& dialog_template, std::int64_t n);

}  // namespace qz::controls
