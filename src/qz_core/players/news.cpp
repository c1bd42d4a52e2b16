/*
 * Keeps the table of daily news kinds and leaves the draw itself to the weighted pick shared with
 * the training day code.
 */
#include "qz_core/players/news.hpp"

#include <array>

#include "qz_core/players/training_day.hpp"

namespace qz::news {
namespace {

using training_day::WeightedKind;

// Weight first, then kind; order decides the draws, so kind 12 owns 1010 to 1020.
constexpr std::array<WeightedKind, 24> kNewsItems{{
    {100, 1},  {100, 2},  {100, 3},  {100, 4},  {100, 5},  {100, 6},  {100, 7},  {100, 8},
    {100, 9},  {55, 10},  {55, 11},  {11, 12},  {110, 18}, {110, 19}, {30, 20},  {11, 21},
    {22, 22},  {11, 23},  {55, 24},  {100, 25}, {66, 50},  {44, 51},  {500, 52}, {20, 55},
}};

}  // namespace

std::uint16_t random_item(GameRng& rng) { return training_day::weighted_kind(kNewsItems, rng); }

}  // namespace qz::news
