// Moving a dialog's choice with the arrow keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "qz_screens/host/events.hpp"
#include "qz_screens/host/view.hpp"

namespace qz::controls {

// Where an option item's classic check mark stands, for a control whose top-left corner is
// (left, top): the item's origin within the control plus (4, 7). The item's text offset has no
// part in it. The classic look draws the mark there, the remastered rows put their dot there and
// the exported backgrounds paint it over there.
std::pair<float, float> option_mark_position(const rch::Rect& control, const rch::OptionItem& item);

// Moves the selection of the dialog's first option group without a selection picture by n
// (wrapping round its items, past those that a click could not choose); a dialog without one moves its first list instead, keeping the
// selected row in sight. The window passes +1 for the down-arrow key and -1 for the up-arrow key.
void step_options(View& view, const rch::DialogTemplate& dialog_template, std::int64_t n);

// The control index of the open drop-down that takes every event (the first open combo box);
// none while every drop-down is closed.
std::optional<std::size_t> open_combo(const View& view);

// Moves the selection of combo `c`'s open drop-down by n items (to the first item when it has
// none), stopping at the first and the last item; the list scrolls so that the selection stays in
// sight. The screen hears of it only when the item is taken (`combo_choice`).
void step_combo(View& view, const rch::DialogTemplate& dialog_template, std::size_t c, std::int64_t n);

// The event that takes the selected item of combo `c`'s open drop-down: the row a click on it
// would send, after scrolling it into sight. None when nothing is selected.
std::optional<UiEvent> combo_choice(View& view, const rch::DialogTemplate& dialog_template, std::size_t c);

}  // namespace qz::controls
