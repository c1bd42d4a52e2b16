// The two competitions whose results only fill tie tables, without player records or gate money:
// a country's two-legged national cup (four ties and a final in block "0x1ba5148[s]"; the winners
// of ties 0 and 1 meet the two seeded clubs in ties 2 and 3, whose winners meet in the final) and
// the international cup of block "0x1ba7488" (knock-out rounds whose fixtures come from the cup
// round table; a round is drawn the day the last tie of the one before is decided).
//
// A calendar word names the leg: bit 31 a second leg, bit 31 or bit 19 a leg that decides the
// tie (bit 19 alone: a single deciding match), the low six bits the tie (two-legged cup) or the
// round (international cup). A leg whose tie is not in the state it needs (a second leg before
// the first, a first leg twice) is skipped.
//
// Short or missing blocks never stop the game: what lies inside is played, ties that do not lie
// wholly inside are neither played nor written, and the winners' history is kept only when both
// the cup block and the history block are whole.
#pragma once

#include <cstdint>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz::matches {

inline constexpr std::uint32_t kTwoLeggedCupAddress = 0x1ba5148;
inline constexpr std::string_view kInternationalCupBlock = "0x1ba7488";

// Plays the leg of the two-legged national cup of `nation` that `word` names, on day `day`.
void play_two_legged_tie(World& world, const CalendarTemplate& calendar, std::uint16_t nation, std::uint32_t word,
                         std::uint64_t day, GameRng& rng);

// Plays the international cup round that `word` names and, once the round is decided, draws the
// next one.
void play_international_round(World& world, std::uint32_t word, GameRng& rng);

}  // namespace qz::matches
