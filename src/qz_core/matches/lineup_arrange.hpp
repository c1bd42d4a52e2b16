// The line-up a new human club starts with and the duty lists of its first season.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/rules/lineup.hpp"

namespace qz {

namespace lineup {

// The line-up of the squad in the given formation of the line-up rules (an unknown formation:
// every place at (0, 0)). Each place takes the strongest free player whose position class is
// the place kind of its zone; the bench the strongest of the rest, field classes 1..10 only.
Lineup arrange_by_formation(const LineupRules& rules, std::span<const SquadEntry> squad, std::size_t formation);

}  // namespace lineup

namespace duties {

// The six duty lists of a new overview, each at most 35 squad slots in that duty's own order
// (`duties::rank_lists` without status rows: the notes take no part).
std::array<std::vector<std::uint64_t>, 6> season_step(std::span<const SquadEntry> squad,
                                                      std::span<const LineupPlayer> rows,
                                                      std::span<const SquadNote> notes);

}  // namespace duties
}  // namespace qz
