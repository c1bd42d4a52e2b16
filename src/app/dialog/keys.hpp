// The keyboard on a shown dialog: typing into the focused field, Tab and Backspace, the arrow
// keys, Enter and Escape as clicks on OK and Cancel (only where those can be pressed), the keys
// of an open drop-down; and the blinking caret.
#pragma once

#include "engine/world.hpp"

namespace brenlow_3_1::dialog {

void handle_keys(engine::SystemContext& cx);
void blink_caret(engine::SystemContext& cx);

}  // namespace brenlow_3_1::dialog
