// The supercup of a nation. Still to build: each operation below ends the program when reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/world/rng.hpp"

namespace qz {
namespace supercup {

// Arranges the nation's supercup; called after each nation's cup draw.
void arrange(World& world, std::uint16_t nation, GameRng& rng);

// The two clubs of a country's national cup final; each club is -1 when absent.
struct CupFinal {
    bool found = false;
    std::int32_t winner = -1;
    std::int32_t loser = -1;
};

// Reads the final from the country's national cup block; round_table is the cup round table
// (8 cup sizes x 8 rounds x 16 bytes).
CupFinal cup_finalists(const World& world, std::uint16_t country,
                       std::span<const std::uint8_t> round_table);

}  // namespace supercup
}  // namespace qz
