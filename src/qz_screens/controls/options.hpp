// Moving a dialog's choice with the arrow keys.
#pragma once

#include <cstdint>
#include <utility>

#include "qz_screens/host/view.hpp"

namespace qz::controls {

// Where an option item's classic check mark stands, for a control whose top-left corner is
// (left, top): the item's origin within the control plus (4, 7). The item's text offset has no
// part in it. The classic look draws the mark there, the remastered rows put their dot there and
// the exported backgrounds paint it over there.
std::pair<float, float> option_mark_position(const rch::Rect& control, const rch::OptionItem& item);

// Moves the selection of the dialog's first option group without a selection picture by n
// (wrapping round its items); a dialog without one moves its first list instead, keeping the
// selected row in sight. The window passes +1 for the down-arrow key and -1 for the up-arrow key.
void step_options(View& view, const rch::DialogTemplate& dialog_template, std::int64_t n);

}  // namespace qz::controls
