// The line-up picture of the statistics dialog: eleven players on their places in the table
// area, each with his club's crest, his name (with a count where the page has one) and his club.
#pragma once

#include <array>
#include <cstdint>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::statistics {

// One place of the picture: the player (0 = empty), his club number within the page's country,
// and the count shown behind his name when `with_count` is not 0.
struct LineupPlace {
    std::uint16_t player = 0;
    std::uint8_t club = 0;
    std::uint8_t with_count = 0;
    std::uint8_t count = 0;
    std::uint8_t spare = 0;
};

// The top-left corners of the eleven places in the table area.
inline constexpr std::array<std::array<std::int32_t, 2>, 11> kLineupPlacePoints = {
    {{194, 305}, {194, 240}, {72, 200}, {318, 200}, {32, 140}, {356, 140}, {62, 55}, {338, 55}, {194, 100}, {100, 0},
     {288, 0}}};

// Draws the eleven places into table 29999 under the caption text; false without a world or
// without the table control. A table control of another kind keeps what it shows.
bool lineup_page(ScreenContext& context, View& view, std::uint16_t caption, std::uint8_t country,
                 const std::array<LineupPlace, 11>& places);

}  // namespace qz::screens::statistics
