#include "qz_core/statistics/entries.hpp"

#include "qz_files/fatal.hpp"

namespace qz::statistics {

bool human_slot_allowed(std::int32_t, std::size_t, std::span<const std::uint8_t, 12>) {
    not_built("statistics::human_slot_allowed");
}

}  // namespace qz::statistics
