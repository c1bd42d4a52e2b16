// Two readers of dialog values for the screens that own those dialogs: the three amounts of the
// transfer-listing dialog 292 and the five choice buttons of the tactics dialog 271.
#pragma once

#include <array>
#include <cstdint>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::readers {

// The money of the sliders 3971, 3972 and 3973 (the first control with each id that is a spin,
// slider or fader; position 0 without one) on the built-in transfer-listing scale, times 1000.
std::array<std::int32_t, 3> listing_amounts(const DialogTemplate& dialog_template, const View& view);

// The values of the buttons 3737, 3738, 3739, 3756 and 3757, in this order: the picture index of
// the first control with the id when its state is a button, else 0.
std::array<std::uint64_t, 5> tactics_choices(const DialogTemplate& dialog_template, const View& view);

}  // namespace qz::screens::readers
