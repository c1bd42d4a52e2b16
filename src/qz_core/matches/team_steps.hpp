// Per-team steps of the season change: the league and cup blocks reset for the new season, the
// clubs' league levels, table slots and top-division seasons, their expected finish and the
// board's target, and at the season end how far each club finished above or below its target.
//
// Every step visits the simulated countries in order and tolerates damaged saves: a missing or
// short block skips its part, and every cell, fixture and counter is written only where it lies
// wholly inside its block.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

// The season tables of the rules, named in this one place. All come from the classic
// executable's tables that the base data reads:
// - expectations: 0x8AC860, 8 rows of 24 bytes, one row per league size class (half the team
//   count minus 5), indexed by the squad-value rank, giving an outcome index;
// - outcome codes: 0x8AC9F8, 24 u16, elements 0..11 for top-division clubs, 12..23 for others,
//   indexed by an outcome index;
// - target shift: 0x8AC9E0, 12 bytes, one per outcome code: the outcome index of a raised target;
// - place outcomes: 0x8AC920, 8 rows of 24 bytes, row k for leagues of 10 + 2k clubs, byte p - 1
//   the outcome code of place p (the settlement's 384-byte table from 0x8AC91F, one byte later).
struct SeasonRules {
    std::span<const std::vector<std::uint8_t>> expectations;
    std::span<const std::uint16_t> top_outcomes;
    std::span<const std::uint16_t> other_outcomes;
    std::span<const std::uint8_t> target_shift;
    std::span<const std::vector<std::uint8_t>> place_outcomes;
};

SeasonRules season_rules(const BaseData& base);

// Season end: each club's place gap to its target (Team byte 279, signed): the places it could
// have dropped and still met the target (0 or more), or minus the places it had to climb.
void team_position_gap(World& world, const BaseData& base);

// Season start: no match day played, every result cell of the league blocks empty
// (0xFFFFFFFF), the per-match-day words 0.
void reset_league_matchdays(World& world);

// Season start: the national cup blocks' round byte and their 63 fixtures zeroed.
void league_season_start_setup(World& world);

// Season start: every club's league level and table slot from the league blocks (level 10, slot
// 0 for a club in none), and one more top-division season for each club of a top league.
void season_start_team_values(World& world);

// Season start: each club's expected outcome (Team byte 277) and season target (278), with one
// draw below 102 per club of a league; a human's club also gives the target to its manager.
void season_start_team_targets(World& world, const BaseData& base, GameRng& rng);

}  // namespace qz
