// Store helpers for the statistics tests: the statistics blocks at their classic sizes, a
// simulated country with its clubs and league blocks in a WorldBuilder, the league rules a league
// block holds beside its clubs and results, and reads of the store's regions from a World.
//
//     StatsCountry main{.country = 3, .first_team = 10, .clubs = 40, .block_base = 20, .levels = 2};
//     main.set_up(b);                                  // Countries fields and the clubs' Teams
//     LeagueBlockBuilder league("Liga", {0, 1, 2, 3});
//     league_rules(league, 3, 3, 3);                   // country, points for home and away wins
//     b.blocks.push_back({league_block_name(20), league.bytes});
//     b.blocks.push_back({statistics_block_name(), statistics_block()});
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"
#include "support/league_builder.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit {

// "0xb0b6b8" and its 82340 zero bytes.
std::string statistics_block_name();
std::vector<std::uint8_t> statistics_block();

// A simulated country as the statistics see it: its Countries fields (clubs, first team, league
// block base, levels, country slot) and, for every club, the Team record's country and club
// number. `main` makes it the Globals' main country; otherwise it becomes the next further
// country (the count at 38 goes up by one).
struct StatsCountry {
    int country = 0;
    int first_team = 0;
    int clubs = 0;
    int block_base = 0;
    int levels = 1;
    int slot = 0;
    bool main = true;

    void set_up(WorldBuilder& b) const;
    Team& team(WorldBuilder& b, int club) const;
    // Puts club numbers `clubs[i]` into league slot i of the level (Team bytes 270 and 271).
    void place(WorldBuilder& b, int level, std::span<const std::uint16_t> clubs) const;
    std::string league_name(int level) const { return league_block_name(static_cast<std::size_t>(block_base + level)); }
};

// The rules a league block holds: its country (52), the points for a home and an away win (56,
// 58), the extra point for three goals (60 bit 7) and goals for before goal difference (68 = 1).
void league_rules(LeagueBlockBuilder& league, int country, int home_win, int away_win,
                  bool extra_point = false, bool goals_for_first = false);

// A top-scorer entry of the statistics block.
struct ScorerEntry {
    std::uint16_t player = 0;
    std::uint16_t first_name = 0;
    std::uint16_t surname = 0;
    std::uint8_t club = 0;
    std::uint8_t goals = 0;
    friend bool operator==(const ScorerEntry&, const ScorerEntry&) = default;
};
std::size_t scorer_offset(int slot, int i);
ScorerEntry scorer_at(std::span<const std::uint8_t> statistics, int slot, int i);
void put_scorer(std::span<std::uint8_t> statistics, int slot, int i, const ScorerEntry& e);

// A small world with every statistics block at its classic size: a main country (3: Team
// records from 10, two leagues in blocks 20 and 21) and one further country (7: Team records from
// 50, one league in block 40), each league of `clubs` clubs (even, at most 18) a double round
// robin played for `played` match days, every club with a squad of `squad` players.
inline constexpr StatsCountry kStatsMain{.country = 3, .first_team = 10, .clubs = 36, .block_base = 20, .levels = 2};
inline constexpr StatsCountry kStatsFurther{.country = 7, .first_team = 50, .clubs = 20, .block_base = 40, .slot = 1, .main = false};
WorldBuilder statistics_world_builder(int played = 34, int clubs = 18, int squad = 20);
// The names of the blocks that world holds for the statistics, in a fixed order.
std::vector<std::string> statistics_world_blocks();

// Every statistics step of a season change in the game's order: the yearly histories, the
// season archive, the all-time tables, the country coefficients, then the new season's team
// block and lists (with the 30 luck draws).
void statistics_season_change(World& world, GameRng& rng);

// The list blocks the statistics pages read besides the main block: the paged club list
// "0xa3b640" (`club_pages` pages of 1200 bytes), the named entries "0xaf7450[k]" of both
// countries (840 bytes) and the league-ten blocks "0xb0affc[slot]" of the world's three leagues
// (140 bytes), all zero.
void add_list_blocks(WorldBuilder& b, std::size_t club_pages = 3);

// Entries of the store's lists at their stored layouts, written at `at` of a block's bytes.
struct SeasonClubFields {
    std::int16_t season = 0;
    std::uint8_t country = 0;
    std::int16_t club = 0;
    std::int16_t value = 0;
    std::int16_t goals_for = 0;
    std::int16_t goals_against = 0;
};
// 12 bytes: the champions, leaders (51960, 53160 + 240 k).
void put_season_club(std::span<std::uint8_t> bytes, std::size_t at, const SeasonClubFields& e);
// 10 bytes: a season's top scorer (49860 + 100 k, 57560 + 600 k).
void put_season_scorer(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t first_name, std::uint16_t surname,
                       std::int16_t club, std::int16_t goals, std::int16_t season);
// 16 bytes: a final (60560 ...) or a recorded country match (54360 + 320 k); flags at 14.
struct MatchFields {
    std::uint16_t season = 0;
    std::uint8_t first_country = 0;
    std::uint16_t first_club = 0;
    std::uint8_t second_country = 0;
    std::uint16_t second_club = 0;
    std::uint8_t first_goals = 0;
    std::uint8_t second_goals = 0;
    std::uint8_t flags = 0;  // bit 4 second pair, 5 result, 6 mark 1890, 7 mark 1889
};
void put_match_entry(std::span<std::uint8_t> bytes, std::size_t at, const MatchFields& e);
// 28 bytes of the transfers at 64560.
void put_transfer(std::span<std::uint8_t> bytes, std::size_t i, std::uint16_t first_name, std::uint16_t surname,
                  std::uint32_t fee, std::uint8_t position, std::uint8_t value);

// One archived season of the league history (2418 bytes), as the season end stores it.
struct HistorySeason {
    std::int16_t country = 0;
    std::int16_t teams = 0;
    bool split = false;
    std::uint16_t rule = 0;         // 1 = goals before goal difference
    std::uint16_t points_home = 3;  // stored with the season, not counted
    std::vector<std::uint8_t> clubs;
    std::vector<std::uint8_t> flags;
    std::vector<std::int16_t> markers;
    std::vector<std::uint8_t> bytes() const;  // every grid cell unplayed (255)
    // Puts a result into grid cell (home, column) of `entry` (bytes()).
    static void put_result(std::vector<std::uint8_t>& entry, std::size_t home, std::size_t column, std::uint8_t h,
                           std::uint8_t a);
};
// The entry's place in block "0xb1f860".
std::size_t history_season_offset(int slot, int season);

// Values of a World's block; a missing block or a field past its end ends the test program.
std::span<const std::uint8_t> block_of(const World& w, const std::string& name);
std::uint8_t block_u8(const World& w, const std::string& name, std::size_t at);
std::uint16_t block_u16(const World& w, const std::string& name, std::size_t at);
std::int16_t block_i16(const World& w, const std::string& name, std::size_t at);
std::int32_t block_i32(const World& w, const std::string& name, std::size_t at);

// Every list of the store read once, for the main country 3, the further country 7 and a
// country number past every table, and the rows counted: the sweep the cost test of forged list
// blocks bounds and its benchmark times.
std::size_t store_list_rows(const World& w);

}  // namespace qz::testkit
