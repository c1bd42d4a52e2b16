// The release of players into the clubless pool, the pool's retirement into the reusable-slot
// table, and the human clubs' transfer history: the moves that the season's deals, the transfer
// week and the season turnover share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace rollover {

// Club k of the country as the turnover knows it: Team record (first team of the country) + k
// for k below the country's club count; null for a negative first team, a club count of 0 or
// less, or an index past the Team records.
Team* club_team(World& world, int country, int club);
const Team* club_team(const World& world, int country, int club);

// Transfer history of the human clubs ----------------------------------------------------------

// One 20-byte entry of a human club's transfer history.
using TransferHistoryEntry = std::array<std::uint8_t, 20>;
inline constexpr std::size_t kTransferHistoryEntries = 100;

inline constexpr std::uint8_t kJoined = 1;
inline constexpr std::uint8_t kLeft = 2;
inline constexpr std::uint8_t kEndedCareer = 7;

// Appends the entry to the club's transfer history (count at 3518, read as 0..100; entries from
// 3520). A full history drops its oldest entry.
void push_history_entry(Extra& extra, const TransferHistoryEntry& entry);
// The count as read (0..100) and the entries in use, oldest first.
std::vector<TransferHistoryEntry> history_entries(const Extra& extra);

// Release and the clubless pool ----------------------------------------------------------------

inline constexpr std::uint32_t kClublessPoolAddress = 0xb628d8;
inline constexpr std::uint32_t kReusableSlotsAddress = 0xb68ea8;
inline constexpr std::size_t kPoolHeader = 60;
inline constexpr std::size_t kPoolRows = 6500;
inline constexpr std::size_t kPoolRowSize = 4;
inline constexpr std::size_t kNameGroups = 30;

// The pooled players a name group may hold before it is retired.
constexpr std::uint16_t group_limit(std::size_t group) { return group < 10 ? 50 : 20; }

// Takes the player out of the club's squad, line-up and substitutes, the transfer list (first
// row) and the watch lists, clears his byte 591 and (ids up to 17000) pools him.
void release_player(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player, GameRng& rng);
// Removes his first transfer-list row.
void unlist_player(World& world, std::uint16_t player);
// One warning for each transfer-list, watch-list or pool block that is present but too short for
// its layout: the releases of the season end leave such a block alone.
void warn_short_release_blocks(const World& world);
// `unlist_player`, then his first row of each of the four watch lists.
void unlist_and_unwatch(World& world, std::uint16_t player);
// Puts the player into the first free row of the clubless pool.
void pool_player(World& world, std::uint16_t player, GameRng& rng);
// Moves pool rows of one name group (or of all) into free rows of the group's reusable range.
// Draws below 2 for the order (1: ascending rows).
void retire_from_pool(World& world, std::optional<std::uint8_t> group, GameRng& rng);
// Whether the clubless pool holds a row of a name group that `retire_from_pool` could move.
bool can_retire_from_pool(const World& world);

}  // namespace rollover

namespace transfer_week {

// `rollover::release_player` for a listed player: also removes his first transfer-list row and
// clears his listed bit before the release goes on, so two rows go when he has two.
void release_listed_player(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player,
                           GameRng& rng);

}  // namespace transfer_week
}  // namespace qz
