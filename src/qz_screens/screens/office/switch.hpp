// How an office screen hands over to another office dialog: it closes with a switch that the
// office turn follows with a request for that dialog.
#pragma once

#include <cstdint>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::hub {

// Closes the office screen with a switch to `dialog`. A dialog that cannot be shown there (the
// game's dialog file lacks it, or the human's own form of it) keeps the screen open with a
// warning, as a missing child dialog does: the turn would otherwise end on the cancel that the
// request for it gets.
Transition switch_to(ScreenContext& context, std::uint16_t dialog);

}  // namespace qz::screens::hub
