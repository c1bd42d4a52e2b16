// Automatic line-ups of the computer-managed clubs, run among the weekly steps and when a new
// season begins.
#pragma once

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace autolineup {

// For every club of the simulated countries that no human runs (`Team::managed_by_human`): the
// automatic line-up with a formation choice and the foreigner limit, the bench, and the team
// strength (the default of its league level for a squad of fewer than 11), written to the Team
// record: starting ids (296), bench ids (318), coordinates (372) and strength (152).
//
// Only what the line-up reads is taken from the players' records (no names, no duty lists), so
// the result is that of the full club overview without its cost.
void all_teams(World& world, const BaseData& base);

}  // namespace autolineup
}  // namespace qz
