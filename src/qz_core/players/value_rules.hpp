// Player value: market value, price suggestions, the value of a contract, a player's valuation
// record and the contract costs of a squad.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/date.hpp"
#include "qz_core/world/rules/value_rules.hpp"

namespace qz {

struct Player;
struct Team;
struct World;

namespace players {

// 0..3 from the seven effective ability values: 3 when the first three are weak, 2 when all
// seven are, 1 for the middling and 0 for the best.
std::uint64_t mood_class(const Player& player);

// The valuation input of a player's record with the caller's age and line-up mark.
ValuationInput valuation_input(const Player& player, std::int32_t age, std::uint8_t in_lineup);

PlayerValuation player_valuation(const Player& player, std::int32_t age, std::int32_t rating,
                                 const ValueRules& rules, std::uint8_t in_lineup, std::uint16_t season_year);

// The contract values of the club's squad added up, at most 500,000,000. `lineup` holds the
// eleven line-up ids, the entry of a position being the id of his regular.
std::uint64_t squad_contract_costs(const World& world, const Team& team, const ValueRules& rules, const Date& date,
                                   const std::array<std::int16_t, 11>& lineup);

}  // namespace players
}  // namespace qz
