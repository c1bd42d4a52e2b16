// The individual training plan of one player and its 48-byte stored form, as the manager's
// `IndividualStore` record holds 40 of them, and what the individual training screen does with a
// list of plans.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

// A new plan. The low five bits f of `code` name a focus slot f - 1 (none for 0) that gets
// (code / 32) x 14 unless bit f - 1 of `mask` is set; then for each of the 9 (short layout, for
// goalkeepers) or 16 slots: bit 16 + i of the mask makes slot i the focus when none is set yet,
// else bit i gives the slot 100, else a slot other than the focus gets 0.
IndividualPlan new_plan(std::uint16_t player, bool short_layout, std::uint32_t mask, std::uint8_t code,
                        std::uint16_t state);

// `plan` replaces the list's plan of the same player, or else the first empty plan; with neither
// nothing changes.
void replace_plan_slot(std::vector<IndividualPlan>& plans, const IndividualPlan& plan);

// Empties (player 0, the rest kept) every plan whose player is not in `players`.
void clear_unknown_slots(std::vector<IndividualPlan>& plans, std::span<const std::uint16_t> players);

// 0..4: 0 from 7 days out on; otherwise by two bits of `bits` picked by the player's value at 572
// and by the strength parts A and B.
std::int32_t intensity_class(std::uint8_t bits, std::int32_t days_out, std::uint8_t value, bool flag, std::int32_t a,
                             std::int32_t b);

}  // namespace qz::training
