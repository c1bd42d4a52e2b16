// A player's strength in a place of the line-up, how well he suits it, the pitch zones that give
// a place its kind, the ability texts of his masks, and the team strength of a whole line-up.
//
// Everything here is a pure, allocation-free function of its arguments (the ability text list
// aside), in 32-bit integer arithmetic with divisions that truncate toward zero. A squad index
// without a row of line-up values counts with `kDefaultValues`.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/world/lineup_slots.hpp"
#include "qz_core/world/player_view.hpp"
#include "qz_core/world/rules/lineup.hpp"
#include "qz_core/world/team_strength.hpp"

namespace qz {

struct Player;

namespace lineup {

// The row of a player without line-up values: base strength 10, overall 100, no flags.
inline constexpr LineupPlayer kDefaultValues{5000, {5000, 0, 0}, 100, 10, 0, 0};

// The row of squad index `index`, or the default row past the list.
const LineupPlayer& values_at(std::span<const LineupPlayer> rows, std::uint64_t index);

// A: first value / 100, five less when weakened (flag_a), 0 when that would go below 1.
std::int32_t strength_part_a(const LineupPlayer& player);
// B: the partial values' sum / 100, held to 0..100.
std::int32_t strength_part_b(const LineupPlayer& player);
// ((m - 20) / 3 + skill) / 2 with m = (A + B) / 2 held to 20..80.
std::int32_t base_strength(const LineupPlayer& player);

// The same two parts straight from a Player record (i16 at 430, bit 11 of the word at 404, the
// three i16 at 432..437); B is 0 for a negative sum and 100 above 10000.
std::int32_t record_strength_part_a(const Player& player);
std::uint16_t record_strength_part_b(const Player& player);

// The position class of a place kind; 1 for kinds past the table.
std::uint8_t class_of_kind(const LineupRules& rules, std::uint8_t kind);

// How well the player suits a place of that kind: 10 in his own class, normally down to 1.
std::int32_t suitability(const LineupRules& rules, const SquadEntry& player, std::uint8_t kind);

// The player's strength in a place of that kind: 0..140, at most 126 when reduced (flag_b).
std::int32_t place_strength(const LineupRules& rules, const SquadEntry& player, const LineupPlayer& values,
                            std::uint8_t kind);

// The strength the squad, duties and market lists show (divided by 10): no suitability and no
// reduction, plus 2 or 4 by the flag byte, held to 0..140.
std::int32_t place_strength_with_bonus(const SquadEntry& player, const LineupPlayer& values, std::uint8_t flags);

// The place kind of the first zone that contains the point; 1 when none does.
std::uint8_t zone_value_at(const LineupRules& rules, std::int16_t x, std::int16_t y);
// The position class of the first zone that contains the point; 1 when none does.
std::uint8_t position_at(const LineupRules& rules, std::int16_t x, std::int16_t y);

struct AbilityText {
    bool valid = false;  // the bit lies inside its mask's width
    std::uint16_t text_id = 0;

    friend bool operator==(const AbilityText&, const AbilityText&) = default;
};

// The text of bit `bit` of ability mask 1 (`first_mask`) or 2; none when its entry lies past the
// text id list.
std::optional<AbilityText> ability_text_id(const LineupRules& rules, bool goalkeeper, bool first_mask,
                                           std::uint32_t bit);
// The texts of the player's first three set ability bits, mask 1 before mask 2.
std::vector<std::uint16_t> ability_text_ids(const LineupRules& rules, const SquadEntry& player);
// The text of a position group 1..5 (any other group: the general text); none past the list.
std::optional<std::uint16_t> position_group_text_id(const LineupRules& rules, std::int32_t group);

// The band of the y boundaries that holds y: the first i with y < ys[i + 1]; 12 past the last.
std::size_t band_of(const LineupRules& rules, std::int16_t y);

// The sums over the filled starting places of each player's place strength, split by the line
// weights of his place's band, divided by 100. Places whose squad index is past `players` count
// nothing; an index past `values` counts with the default row.
TeamStrength team_strength(const LineupRules& rules, const Lineup& lineup, std::span<const SquadEntry> players,
                           std::span<const LineupPlayer> values);

// The strength of a club of that league level whose squad is too small to field a team.
TeamStrength default_team_strength(std::uint8_t league_level);

}  // namespace lineup
}  // namespace qz
