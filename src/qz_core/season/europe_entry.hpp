// Entry into the European cups. At the season end every club of a simulated country gets its
// outcome word (champion, runner-up, promoted, relegated, cup winner, cup finalist), then the
// European block "0x8e7c88" is refilled: one row per nation with the clubs it can send, the
// nations in order of their five-season ranking value, and the six competitions filled in a
// fixed order of places. At the season start the entered clubs get their European bits and the
// first rounds of two competitions are drawn.
//
// A damaged save never ends the program here: a block too short for what a step must read makes
// that step (or that country) skip with one warning naming the block; nothing is written outside
// a block.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace europe_entry {

inline constexpr std::uint32_t kEuropeAddress = 0x8e7c88;
inline constexpr std::size_t kCompetitions = 6;

// Bits of the outcome word, Team u16 at 240.
enum OutcomeBits : std::uint16_t {
    kChampion = 0x1,
    kRunnerUp = 0x2,
    kPromoted = 0x4,
    kRelegated = 0x8,
    kCupWinner = 0x1000,
    kCupFinalist = 0x2000,
};

struct RankingPair {
    std::uint16_t club = 0;
    std::int32_t value = 0;
    friend bool operator==(const RankingPair&, const RankingPair&) = default;
};

// The eight (club, value) pairs of the nation's row in block "0xb9f8f8": largest value first (equal values keep club order) when the row asks for ranking, else in
// club order; empty when the block does not hold the row.
std::vector<RankingPair> ranking_row(const World& world, std::uint16_t nation);

// The finished season's outcome word of every club of the simulated countries. `cup_rounds` is
// the cup round table the cup finals are read with.
void mark_outcomes(World& world, std::span<const std::uint8_t> cup_rounds);

// Offers (nation, club) to a competition of the working copy of "0x8e7c88": -1 refused (no
// such club, or entered already), 1 full or not eligible, 0 entered.
int enter_team(const World& world, std::vector<std::uint8_t>& europe, std::size_t competition,
               std::uint8_t nation, std::int16_t club);

// Rebuilds the nation rows and refills the six competitions for the next season; each simulated
// country's block receives the lists of its entered clubs.
void enter_clubs(World& world, GameRng& rng);

// The European season's start: state blocks reset, European bits of the entered clubs, the
// nations' entry counts, and the first-round draws.
void prepare_season(World& world, GameRng& rng);

}  // namespace europe_entry
}  // namespace qz
