// The long-term training dialog (345) and the operations on the current human's week plan that
// the training screens share.
#pragma once

#include <cstdint>
#include <span>

#include "qz_core/world/shared_state.hpp"
#include "qz_files/rch.hpp"

namespace qz::screens::training::long_term {

// Dialog 345: removes the OK control, caption 9928. `bar`: the x positions of the navigation-bar buttons.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// The week plan of the current human, one entry per week of the season (`week` counts from 0 at
// its first week). Each operation changes the running game's entry of that week and at once
// writes the changed entry as entry `week` of the human's Manager record, so that a save never
// holds a plan older than the one on screen; the week's mark, which only the record holds, is
// kept there. Nothing changes without a running game, a current human or a week inside his plan
// (a week of 50 or more); nothing is written without a world or a Manager record for his slot.

// The whole entry becomes `entry`.
void replace_plan_entry(SharedState& state, std::uint64_t week, const WeekPlan& entry);
// The entry names program `program_index` (0-based) of the human's programs: its program
// number becomes `program_index` + 1. `set_plan_program` is the same change.
void edit_plan_entry(SharedState& state, std::uint64_t week, std::uint64_t program_index);
void set_plan_program(SharedState& state, std::uint64_t week, std::uint64_t program_index);
// The entry names player `player` (0 = none).
void set_plan_player(SharedState& state, std::uint64_t week, std::uint16_t player);
// The player of a choice answer: the value when it fits 16 bits, else none (0).
void edit_plan_entry_from_answer(SharedState& state, std::uint64_t week, std::uint64_t value);
// The entry names no program.
void reset_plan_entry(SharedState& state, std::uint64_t week);

}  // namespace qz::screens::training::long_term
