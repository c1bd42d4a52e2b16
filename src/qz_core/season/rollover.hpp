// Squads and contracts from one season to the next. Still to build, except the transfer history:
// each placeholder below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/players/contract_rules.hpp"
#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/world.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/season/turnover_types.hpp"

namespace qz {
namespace rollover {

// Season end of the human managers' squads.
void human_squads(World& world, GameRng& rng);

// Marks every squad player of the simulated countries for the new season.
void mark_squad_players(World& world);

// Releases the players whose contracts end.
std::vector<ReleasedPlayer> contracts_and_youth(World& world, GameRng& rng);

// Season reset of the simulated countries' teams and squads.
void reset_country_squads(World& world, GameRng& rng);

// The same reset for the further listed teams.
void reset_listed_teams(World& world, GameRng& rng);

// Season start: clears the teams' season averages.
void reset_season_averages(World& world);

// Season start: renews, retires, develops and tops up the squads of the simulated countries,
// then of the further teams. No contract rules: none were loaded.
void start_country_squads(World& world, const ContractRules* contract, const ValueRules& value, GameRng& rng);
void start_other_squads(World& world, const ContractRules* contract, const ValueRules& value, GameRng& rng);

// Takes a player out of his club and every list and puts him into the clubless pool.
void release_player(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player, GameRng& rng);

// One 20-byte entry of a human club's transfer history.
using TransferHistoryEntry = std::array<std::uint8_t, 20>;
inline constexpr std::size_t kTransferHistoryEntries = 100;

// Appends the entry to the club's transfer history (count at 3518, read as 0..100; entries from
// 3520). A full history drops its oldest entry.
void push_history_entry(Extra& extra, const TransferHistoryEntry& entry);
// The count as read (0..100) and the entries in use, oldest first.
std::vector<TransferHistoryEntry> history_entries(const Extra& extra);

}  // namespace rollover
}  // namespace qz
