// Measures of the squad pages that need more than one Player record: how far a player stays below
// the two limits of his strength in the position table, and the match days and club count of a
// club's league, with the fixed values the game uses for leagues it does not keep. The measures of
// one record alone (form grade, season average, age, outlook) are members of `Player`.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

// The position table: 7 rows (by match days) of 13 pairs (first limit, second limit) by strength,
// as the rule tables keep it (`StatisticsTables::bytes`, the base data's `rules.statistics`).
inline constexpr std::size_t kPositionTableSize = 182;

// The smaller of the player's distances to the two limits of his strength in the row of the
// match days; 0 once he passes either limit; none for strength 12 and above. A byte past the
// table's end counts as 0.
std::optional<std::uint16_t> position_gap(std::span<const std::uint8_t> table, const Player& player,
                                          std::int32_t match_days);

// Match days with results of the club's league: 18 for a league below level 5 or a country whose
// leagues are not kept, 34 for a level the country does not have, 0 without its league block.
std::uint16_t league_matchdays_played(const World& world, const Team& club);

// Clubs of a league: 18 for a league that is not kept or has no block, 0 for a block too short to
// say.
std::int32_t league_team_count(const World& world, std::uint16_t country, std::uint8_t level);

}  // namespace qz::statistics
