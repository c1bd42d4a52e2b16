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

// Values of a World's block; a missing block or a field past its end ends the test program.
std::span<const std::uint8_t> block_of(const World& w, const std::string& name);
std::uint8_t block_u8(const World& w, const std::string& name, std::size_t at);
std::uint16_t block_u16(const World& w, const std::string& name, std::size_t at);
std::int16_t block_i16(const World& w, const std::string& name, std::size_t at);
std::int32_t block_i32(const World& w, const std::string& name, std::size_t at);

}  // namespace qz::testkit
