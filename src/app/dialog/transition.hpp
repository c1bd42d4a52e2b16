// The remastered transition into a window dialog: the screen beneath is captured first, and the
// state changes only once the capture has arrived.
#pragma once

#include <cstdint>

#include "engine/world.hpp"

namespace brenlow_3_1::dialog {

// Hides the frame-rate text, requests a screenshot of the window and attaches the observer that
// keeps the capture as the `Underlay` and then moves `Screen` to `after`.
void start_transition(engine::SystemContext& cx, std::uint16_t before, std::uint16_t after);

}  // namespace brenlow_3_1::dialog
