// The dialog an office turn asks for when an office screen switches to another one.
#pragma once

#include <cstdint>

#include "qz_core/world/shared_state.hpp"

namespace qz {

// The human's own form of the hub (429 for 147) and of the training week (513 for 346); any other
// number as it is.
inline std::uint16_t office_switch_dialog(const HumanManager& human, std::uint16_t dialog) {
    if (dialog == 346 && human.training_alt != 0) return 513;
    if (dialog == 147 && human.office_alt != 0) return 429;
    return dialog;
}

}  // namespace qz
