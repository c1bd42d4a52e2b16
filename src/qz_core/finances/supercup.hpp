// The supercup of a nation, and the national cup final it is drawn from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/finances/tickets.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace supercup {

// Sets up the nation's supercup in its two-legged cup block: a single tie of the champion and
// the cup winner (one draw decides who is at home), or for nations of kind 0 a six-club
// tournament. Nothing before the second season; a two-legged cup block under 78 bytes is
// skipped with a warning. Called after each nation's cup draw.
void arrange(World& world, std::uint16_t nation, GameRng& rng);

// The bytes 38..55 of a teams block, as far as the block reaches: the order in which further
// clubs fill the tournament.
std::vector<std::uint8_t> rows(std::span<const std::uint8_t> teams_block);

// The two clubs of a country's national cup final; each club is -1 when absent.
struct CupFinal {
    bool found = false;
    std::int32_t winner = -1;
    std::int32_t loser = -1;

    friend bool operator==(const CupFinal&, const CupFinal&) = default;
};

// Reads the final from the country's national cup block; round_table is the cup round table
// (8 cup sizes x 8 rounds x 16 bytes). Not found for a missing or short block, a negative cup
// size, a round table without a usable entry for the final, or a final fixture past the block.
CupFinal cup_finalists(const World& world, std::uint16_t country,
                       std::span<const std::uint8_t> round_table);

// The cup winner, once the final has been played: its flag byte must carry the bits that the
// country's kind asks for (both 0x10 and 0x20, or 0x20 alone).
struct CupWinner {
    bool found = false;
    std::int32_t winner = -1;

    friend bool operator==(const CupWinner&, const CupWinner&) = default;
};
CupWinner cup_winner(const World& world, std::uint16_t country, const TicketTables& tables);

}  // namespace supercup
}  // namespace qz
