// New players and the computer clubs' squads at the turn of the season. A new player takes a
// free record out of the player pool (so that he gets a prepared name of his country's group)
// and is filled with drawn values; the computer clubs' squads are topped up with such players
// (or their youngest amateurs) and their weakest players strengthened.
//
// The pool "0xb68ea8": 9000 entries of 4 bytes (i16 player id, 0 or negative = empty; u8 name
// group; u8 position). Group g (0..29) lies in [Globals u16 128 + 2g, Globals u16 188 + 2g).
//
// Every draw goes through `rng::below_or_n`: a bound of 1 gives 1 without drawing, so the random
// tries of a one-entry group look at the entry after it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/rules/contract_rules.hpp"
#include "qz_core/world/world.hpp"

namespace qz::newplayer {

inline constexpr std::uint32_t kPoolAddress = 0xb68ea8;
inline constexpr std::size_t kPoolEntries = 9000;
inline constexpr std::size_t kPoolEntrySize = 4;
inline constexpr std::size_t kNameGroups = 30;

// The name group of a country (0 for countries past the table) and the bit of its players'
// country word (u16 502).
std::uint8_t country_group(std::uint32_t country);
std::uint8_t country_bit(std::uint32_t country);

// What the new players reach of the season turnover, in one table so that tests can record it.
struct PoolSteps {
    std::function<void(World&, std::optional<std::uint8_t> group, GameRng&)> refill_player_pool;
};
PoolSteps standard_pool_steps();

// Clears pool entry `index` and gives its player a fresh record (names and the word at 506
// kept). (false, id) when the entry lies past the block or its id is not one of the game's
// players (1..17000, below the player count).
std::pair<bool, std::int16_t> take_pool_entry(World& world, std::size_t index);

// A new player of position `position` for club (country, slot) with `money` for his class:
// taken from the pool and filled. (false, 0) when the pool has no usable entry.
std::pair<bool, std::uint16_t> fill_new_player(World& world, std::uint8_t country, std::int16_t slot,
                                               std::uint8_t position, std::uint32_t money, GameRng& rng,
                                               const PoolSteps& steps);

// A birth date for someone `age` years old today.
void set_birth_for_age(const World& world, Player& player, std::int32_t age, GameRng& rng);
// The foot bits of byte 610.
void draw_foot(Player& player, GameRng& rng);

// Puts the player into the club's squad after the last member whose position is at most his and
// writes the club into his record. False, with nothing changed, when there is no such club or
// its squad has no room.
bool add_to_squad(World& world, std::uint16_t country, std::uint16_t slot, std::uint16_t player);

// Salary, bonuses and a two-year contract by the player's valuation and the league level.
void set_new_contract(World& world, std::uint16_t player, std::uint8_t league_level, const ContractRules& contract,
                      const ValueRules& value);

// A player 19 to 22 years old for the club (the position drawn unless given). (false, 0) for a
// club that is not found or has no room, or when the pool gives no player.
std::pair<bool, std::uint16_t> create_player_for_team(World& world, std::uint16_t country, std::uint16_t slot,
                                                      bool position_given, std::uint8_t position,
                                                      const ContractRules& contract, const ValueRules& value,
                                                      GameRng& rng, const PoolSteps& steps = standard_pool_steps());

// Tops up a computer club's squad position by position, from its amateurs or with new players
// 18 or 19 years old. Nothing for a human club or before the third season.
void replenish_computer_squad(World& world, std::uint16_t country, std::uint16_t slot, const ContractRules& contract,
                              const ValueRules& value, GameRng& rng, const PoolSteps& steps = standard_pool_steps());

// Gives young players of a weak computer squad one strength point each.
void strengthen_computer_squad(World& world, std::uint16_t country, std::uint16_t slot, GameRng& rng);

}  // namespace qz::newplayer
