// What the individual training screen does with a list of individual training plans (the plan
// and its stored form are in world/individual_plan.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/world/individual_plan.hpp"

namespace qz::training {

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
