// The free agents of the season end: players whose contracts ended, youth players who outgrew
// their youth team and players whose deals fell through. A player under 34 of a simulated
// country signs with a computer club of his country (as a rule the one with the fewest players
// at his position in the league level that suits his age and prospects, sometimes his old club
// or its partner) and gets a new contract; the others go into the clubless pool.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "qz_core/players/value_rules.hpp"
#include "qz_core/season/rollover.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/rules/contract_rules.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace free_agents {

// One club of a league that can receive players.
struct CandidateRow {
    std::uint16_t club = 0;
    std::uint16_t squad_size = 0;                  // entries read, at most 50
    std::array<std::uint16_t, 11> per_position{};  // valid squad players by position 0..10

    friend bool operator==(const CandidateRow&, const CandidateRow&) = default;
};

// The clubs of the league's next-season line-up in order, leaving out numbers with bit 15 set,
// clubs that do not exist and the human managers' clubs.
std::vector<CandidateRow> league_rows(const World& world, std::uint16_t country, std::uint8_t level);

// What the age (below 17 read as 17, at most 33) and talent class (signed, kept in 0..4) add to
// a player's strength as his prospects.
int potential_gain(std::int32_t age, std::uint8_t class_byte);

// The main-country level chosen for a free agent before it is held to the country's levels:
// his old club keeps him (level = the old level) when he is young and promising and the old club
// plays at level 0 or 1 without a human manager; classes 3 and above draw below 4 and then, when
// that was not 0, below 2.
struct LevelChoice {
    int level = 0;
    bool kept = false;
    friend bool operator==(const LevelChoice&, const LevelChoice&) = default;
};
LevelChoice choose_level(std::int32_t age, std::uint8_t class_byte, std::uint8_t strength, int old_level,
                         bool old_club_human, GameRng& rng);

// The pay fields of the new contract from the expected yearly salary: u16 304 (thousands), 306
// and 308 by the new club's level and the position.
std::array<std::uint16_t, 3> contract_pay(std::int64_t expected_salary, int level, std::uint8_t position);

// Places every entry of the list in order.
void run(World& world, const std::vector<FreeAgentEntry>& list, const ContractRules& contract, const ValueRules& value,
         GameRng& rng);
// The same with the base data's rules.
void run(World& world, const std::vector<FreeAgentEntry>& list, const BaseData& base, GameRng& rng);

}  // namespace free_agents
}  // namespace qz
