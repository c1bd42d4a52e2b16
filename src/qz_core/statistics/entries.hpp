// The statistics screen's topic entries: which of them a human manager may see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace qz::statistics {

// Whether a 12-byte statistics entry applies to the level and the manager slot (the level against
// the entry's minimum, the slot check and the game's count against the entry's count bits).
bool human_slot_allowed(std::int32_t level, std::size_t slot, std::span<const std::uint8_t, 12> entry);

}  // namespace qz::statistics
