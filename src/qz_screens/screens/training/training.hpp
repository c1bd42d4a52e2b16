// The training dialogs (346 and its companion 513, 362).
#pragma once

#include <cstdint>
#include <span>

#include "qz_core/cycle/shared_state.hpp"
#include "qz_core/players/training_plans.hpp"
#include "qz_files/rch.hpp"

namespace qz::screens::training {

// Dialog 346 and its companion: removes the OK control; caption 9926 and further controls. `bar`: the x positions of the navigation-bar buttons.
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// Lays a program's week into the active human's club from `weekday` on (the days of the running
// week before it keep their units) and mirrors the club's training word into its Team record
// and the schedule into its Extra record. Nothing without a running game, an active human with
// a club or the club's entry; nothing is mirrored without a world, the club's country (not of
// kind 2) or its Team record.
void apply_plan_to_club(SharedState& state, const BaseData* base, const std::array<std::uint8_t, 21>& units,
                        std::uint32_t weekday);

}  // namespace qz::screens::training
