// The league match day: the next match day of one league, played at once. It draws every result,
// counts the spectators and books the gate money, picks scorers, substitutions, marks and cards,
// keeps the players' season and per-match-day records, fills in the human managers' year
// planners, lets the league suspensions run down and writes the new table places.
//
// The league's played count (i16 at 70 of its block) is the only progress marker: each call
// plays match day played + 1 and raises it by one.
//
// A damaged save never stops the game here: without the league block nothing happens; fields
// that do not lie inside the block are skipped one by one; a missing team plays with the default
// strength, has no spectators and no squad; missing Manager, Extra or planner records skip only
// their own updates. A block shorter than a league block is played as far as it reaches, with
// one warning.
#pragma once

#include <cstdint>
#include <functional>

#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz::matches {

// `day` is the day of the season, whose planner entries receive the results.
void play_league_matchday(World& world, std::uint16_t nation, std::uint8_t level, std::uint64_t day, GameRng& rng);

// The gate money of a home match before the given crowd on match day `matchday`; books nothing.
using GateIncome = std::function<std::int64_t(const World&, const Team& home, std::int32_t spectators, std::int32_t matchday)>;
// The same with the gate money from `income` (the match day above passes the ticket sales').
void play_league_matchday_with(World& world, std::uint16_t nation, std::uint8_t level, std::uint64_t day, GameRng& rng,
                               const GateIncome& income);

}  // namespace qz::matches
