// The human's season plan as his Manager record stores it (58 bytes a week from byte 2156), which
// is what a save holds: a loaded game takes its plan from there, and what the running game
// changes in the plan is written back.
#pragma once

#include <cstddef>

#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/shared_state.hpp"

namespace qz {

// A week of the plan from its stored form. The week's mark has no place in the running game's
// entry and stays in the record.
WeekPlan week_plan_from_stored(const Manager::WeekPlan& stored);

// Writes `plan` into the record as its week `week` (weeks above the last as the last), with the
// mark the record holds.
void store_week_plan(Manager& manager, std::size_t week, const WeekPlan& plan);

// `apply_week_plans`, and every entry it changes written into the human's Manager record too
// (human n of the game is the n-th human slot of the world), so that a save holds the week's
// outcome.
void apply_week_plans(GameState& game, const TeamAverages& averages, World& world);

}  // namespace qz
