// The national cup: single knock-out matches with extra time and penalties when level. On a day
// whose calendar word for the country is a cup round, that round is played here: every open tie
// of the round, the gate money, the players' cup records, the winners' premiums, the human
// managers' year planners and, once every tie of the round is played, the draw of the next round.
//
// The cup of a country lives in block "0x1ba5390[s]" (s = the country's simulation slot): the cup
// size at byte 4, the current round at byte 8 and 14-byte fixtures from byte 12. A fixture flagged
// played (0x20) is never played again, so a second cup day of the same round plays nothing.
//
// A damaged save never stops the game here: without the block, or with one of fewer than 5 bytes,
// nothing happens; fixtures that reach past the block's end read as zero where they are cut and
// are not written back; missing teams play with the default strength and bring no spectators.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "qz_core/matches/league_day.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz::matches {

inline constexpr std::uint32_t kNationalCupAddress = 0x1ba5390;
inline constexpr std::size_t kCupFixtureBytes = 14;
inline constexpr std::size_t kCupFixturesAt = 12;
inline constexpr int kCupFinal = 6;

// The played flags of a cup tie (`FixtureFlags`).
namespace fixture_flags {
inline constexpr std::uint8_t kPlayed = 0x20;
inline constexpr std::uint8_t kSecondLegPlayed = 0x10;
inline constexpr std::uint8_t kDecided = 0x08;
inline constexpr std::uint8_t kExtraTime = 0x80;
inline constexpr std::uint8_t kPenalties = 0x40;
inline constexpr std::uint8_t kInNormalTime = kPlayed | kDecided;           // 0x28
inline constexpr std::uint8_t kAfterExtraTime = kInNormalTime | kExtraTime;  // 0xA8
inline constexpr std::uint8_t kOnPenalties = kAfterExtraTime | kPenalties;   // 0xE8
}  // namespace fixture_flags

// The fixtures of one round: start .. start + count - 1.
struct CupRound {
    int start = 0;
    int count = 0;
    friend bool operator==(const CupRound&, const CupRound&) = default;
};

// The fixtures of round r (0..6; 6 = the final, the fixture two places after the start of round
// 5) of a cup of size z (values above 5 count as 5). Round 0 exists for sizes 2 and 4 only; size 1
// has no round 1. Other rounds have no fixtures.
CupRound cup_round(int size, int round);

// The round (0..5) whose fixtures hold fixture i in a cup of that size; none past all of them
// (the final and anything behind it).
std::optional<int> cup_round_of_fixture(int size, int i);

// The first day of the calendar row whose word is national cup round `round` + 1.
std::optional<std::uint16_t> next_round_day(std::span<const std::uint32_t> row, int round);

// Plays round `round` of the national cup of `nation` on day `day` of the season; `row` is the
// country's calendar row (for the next round's planner entries).
void play_national_cup_round(World& world, std::uint16_t nation, std::span<const std::uint32_t> row, int round,
                             std::uint64_t day, GameRng& rng);
// The same with the gate money from `income` (called with match day 0).
void play_national_cup_round_with(World& world, std::uint16_t nation, std::span<const std::uint32_t> row, int round,
                                  std::uint64_t day, GameRng& rng, const GateIncome& income);

}  // namespace qz::matches
