// The individual training plan of one player and its 48-byte stored form, as the manager's
// `IndividualStore` record holds 40 of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace qz::training {

inline constexpr std::size_t kStoredPlanSize = 48;
inline constexpr std::uint16_t kNoFocus = 16;
using StoredPlan = std::array<std::uint8_t, kStoredPlanSize>;

struct IndividualPlan {
    std::array<std::uint8_t, 16> slots{};  // training share of each slot, 0..100
    std::uint16_t player = 0;              // 0 = empty plan
    std::uint16_t focus = 0;               // index of the focus slot, 16 = none
    std::uint16_t state = 0;               // the player's training state at creation
    std::array<std::uint8_t, 22> extra{};  // further plan bytes, kept as loaded
    bool flag_a = false;
    bool flag_b = false;

    friend bool operator==(const IndividualPlan&, const IndividualPlan&) = default;
};

// Stored form, all u16 little-endian: player at 0, the 16 slots at 2, focus at 18, flag_a and
// flag_b as 0 or 1 at 20 and 22, state at 24, the 22 extra bytes at 26.
StoredPlan encode_plan(const IndividualPlan& plan);
// The inverse; a flag word with any bit set reads as set.
IndividualPlan decode_plan(std::span<const std::uint8_t, kStoredPlanSize> stored);

}  // namespace qz::training
