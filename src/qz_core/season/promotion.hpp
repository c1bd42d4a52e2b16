// Promotion and relegation at the season end: the final tables decide who goes up and who goes
// down, the next season's line-ups wait in the league blocks (bytes 130..177) until the last
// season-end step puts them in place, and each simulated country's country block keeps ten short
// lists of the clubs that moved, which the credits and the European outcome marks read back.
//
// Nothing here fails on damaged data: a missing block or table leaves its part undone, a short
// block is read as zeros past its end and written only inside.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/statistics/table.hpp"
#include "qz_core/world/turnover_types.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace promotion {

inline constexpr std::uint32_t kCountryBlockAddress = 0x19f7fd0;
inline constexpr std::size_t kMoveLists = 10;
inline constexpr std::size_t kListCapacity = 4;
// The nation whose main-country league pyramid has four levels, and the nation whose one-level
// procedure keeps linked sides out and books its relegations one level down.
inline constexpr int kFourLevelNation = 14;
inline constexpr int kLinkedSidesNation = 63;

struct Move {
    std::uint8_t level = 0;
    bool up = false;
    std::uint16_t club = 0;
    friend bool operator==(const Move&, const Move&) = default;
};

// The clubs that moved in one country. Lists 0..2 relegations (from level 0, level 1, the
// regional levels), 3 unused, 4..7 promotions (into level 0, 1, 2, 3), 8 forced relegations,
// 9 clubs that dropped out of the leagues. A list keeps its first four clubs only.
struct SeasonMoves {
    std::array<std::vector<std::uint16_t>, kMoveLists> lists;
    std::vector<Move> moves;

    void add(std::size_t list, std::uint16_t club);
    bool listed(std::size_t list, std::uint16_t club) const;
};

// A league's final table with the places that leave it.
struct LeagueRanks {
    std::vector<statistics::LeagueTableRow> rows;
    int teams = 0;             // at most 24
    int promotion_places = 0;  // at least 0
    int relegation_start = 0;  // rows from here down are relegation places
};

// The final table of (country, level); none when the league block is missing, its team count
// is negative or the table is shorter than the team count.
std::optional<LeagueRanks> league_ranks(const World& world, std::uint16_t country, std::uint8_t level);
// The same for a league block's bytes (a copy with another line-up in place, for instance).
std::optional<LeagueRanks> league_ranks_of(const World& world, std::span<const std::uint8_t> block);

// Closes the season: for every simulated country the moves, the pending line-ups, the country
// block's lists and the statistics counters. The leagues whose pending line-up was computed, in
// order; the caller hands them to `apply_league_compositions` at the end of the turnover.
LeagueChanges season_end(World& world, const RandomOrder& order);

// One pool entry of the four-level procedure: a club that plays regionally next season.
struct PoolEntry {
    std::uint16_t club = 0;
    std::uint8_t region = 0;
    std::int16_t key = 0;
    friend bool operator==(const PoolEntry&, const PoolEntry&) = default;
};

// The step of one regional level (2 or 3) of the four-level country: ranks, leavers, stays and
// relegations.
void regional_level(const World& world, std::uint8_t level, std::vector<std::int16_t>& ranks,
                    std::vector<PoolEntry>& pool, SeasonMoves& moves);

// Moves four clubs from `from` to `to`: those with the lowest order keys (Team i16 752) when
// `lowest_first`, else the highest; equal keys keep their order.
void pick_four(const World& world, std::vector<std::uint16_t>& from, std::vector<std::uint16_t>& to,
               bool lowest_first);

// The moves lists of a country as its country block holds them (the move list stays empty).
SeasonMoves load_moves(const World& world, std::uint16_t country);

// Credits every player of a promoted or relegated club, and the staff of promoted clubs without
// a manager of their own; for the main country the two top-20 lists of promotions and
// relegations follow the players' counts.
void credit_moves(World& world);

// The pending line-ups of those leagues replace the current ones.
void apply_league_compositions(World& world, const LeagueChanges& changes);

// The line-up of a league for the next season: the pending slots, or the current ones while
// the pending are all 0.
std::vector<std::uint16_t> next_season_slots(const World& world, std::uint16_t country, std::uint8_t level);

}  // namespace promotion
}  // namespace qz
