// Fixtures for the season-end tests: leagues whose final table is known in advance, the
// country block of a simulation slot, and an order source that records what it was asked.
//
//     LeagueBlockBuilder top = ordered_league(3, {4, 9, 2, 7}, 0, 1);  // 4 first, 7 last
//     b.blocks.push_back({country_block_name(0), country_block()});
//     RecordingOrder order;                        // identity orders; order.asked: the n's
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/rng.hpp"
#include "qz_core/world/turnover_types.hpp"
#include "qz_core/world/world.hpp"
#include "support/league_builder.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit {

// A league of an even number of clubs, played through, in which slot i beats every later slot:
// the final table is the slots' order. Promotion places at 78, relegation places at 80.
LeagueBlockBuilder ordered_league(int country, std::span<const std::uint16_t> clubs, int promotion_places,
                                  int relegation_places);

// "0x19f7fd0[slot]" and a zeroed country block, long enough for every field the season steps use.
std::string country_block_name(std::size_t slot);
inline constexpr std::size_t kCountryBlockSize = 1890;
std::vector<std::uint8_t> country_block();

// An order source giving 0..n-1 in order (or reversed), recording each n asked for.
struct RecordingOrder {
    bool reversed = false;
    std::vector<std::uint32_t> asked;
    RandomOrder source();
};

// A small world for the whole season end: nation 14 as the main country with four levels of six
// clubs (0..23) and eight clubs without a league; nation 63 as a further country with two
// levels of six; nation 3 as a further one-level country; ranking nations 20..55; the country,
// European, title-holder, ranking-row, listed-club, counter and top-20 blocks at their sizes.
WorldBuilder season_world_builder();
// The names of the blocks of that world the season end reads or writes, in a fixed order.
std::vector<std::string> season_world_blocks();
// The European block's classic size.
inline constexpr std::size_t kEuropeBlockSize = 3218;

// The season end's own steps in the game's order: promotion and relegation (the draws of
// `rng`), the credits, the European outcomes and entry, the new league line-ups put in place and
// the European season start.
void season_end_steps(World& w, GameRng& rng);

}  // namespace qz::testkit
