// The national cups' first rounds, drawn once at the start of every season for every simulated
// nation, and nation 16's second cup. Every random number comes from the game's GameRng in the
// order below; the record of draws depends on it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz::cup_draw {

// Participant entry: bits 16-31 team number in its nation, bits 8-15 kind, bits 0-7 nation.
constexpr std::uint32_t participant(std::uint32_t team, std::uint32_t kind, std::uint32_t nation) {
    return (team << 16) | ((kind & 0xFF) << 8) | (nation & 0xFF);
}
inline constexpr std::uint32_t kOutsideLeagues = 10;

// Arranges a nation's supercup after its cup draw.
using Supercup = std::function<void(World&, std::uint16_t nation, GameRng&)>;

// Draws every cup of the season; each nation's supercup is arranged by `supercup` (the season
// start passes the finances' supercup::arrange).
void draw_cups_with(World& world, GameRng& rng, const Supercup& supercup);

// Writes the first round of one cup into its block (nothing when the block does not exist, the
// size class is above 5 or the stage above 2).
void draw_round(World& world, std::string_view block, std::uint16_t nation, std::int16_t main_country,
                std::uint16_t home_rule, std::uint16_t size_class, std::uint16_t stage, std::uint16_t participants,
                std::span<const std::uint32_t> entries, GameRng& rng);

// Class 0..4 of a participant for the pairing order.
int draw_class(const World& world, std::int64_t nation, std::int64_t team, std::int64_t main_country);

// The numbers 0..n-1 in random order: for i = 0, 1, ... a place is drawn below n until an empty
// one comes up, and it receives i.
std::vector<std::uint32_t> random_order(std::uint32_t n, GameRng& rng);

// min(c, a) distinct numbers below c, in the order they were accepted, with c = min(a, 200) when
// a > 200 or b < a, else b.
std::vector<std::uint32_t> collect_bounded(std::uint32_t a, std::uint32_t b, GameRng& rng);

}  // namespace qz::cup_draw
