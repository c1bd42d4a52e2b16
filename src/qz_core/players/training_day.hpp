// The daily training of the clubs that human managers run: the units of the day's schedule, the
// player and club changes they make, and the day's news draws.
//
// Many draws of the day change nothing; they are made all the same, with their bounds and in
// their order, because every later draw of the day depends on them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/data_files.hpp"
#include "qz_core/world/date.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz::training_day {

// One entry of a weighted kind list: a width of draws that give the kind.
struct WeightedKind {
    std::uint16_t width = 0;
    std::uint16_t kind = 0;
};

// One draw below 10,000; the kind of the first entry whose running sum of widths exceeds it, 0
// when the draw is not below the total.
std::uint16_t weighted_kind(std::span<const WeightedKind> list, GameRng& rng);

// The training day of every human club. `day` is the game state's day of the season (its
// weekday is day % 7), `news_marks` the human managers' event weekdays of the day (0xFFFF for
// none), of which the first `mark_count` (at most 4) count. Missing pieces (a human without a
// club, an unknown nation, a club without an overview or Team record, a computer club, squad
// entries that are no player) are passed over.
void run(World& world, ClubOverviews& overviews, const DataFiles& data, std::uint64_t day, const Date& today,
         const std::array<std::uint16_t, 4>& news_marks, std::size_t mark_count, GameRng& rng);

}  // namespace qz::training_day
