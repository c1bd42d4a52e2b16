// Stadium pictures: a foundation with the cinder track, the lawn and up to four stands copied on
// it from the parts sheets of the installation, as "buildingmaps/bauteile2.txt" places them; or,
// for the three famous stadiums, one ready picture. Reduced to half or quarter size by a level.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "qz_files/result.hpp"
#include "qz_screens/host/pictures.hpp"

namespace qz {

class Game;

namespace buildings {

// Level 0 full size, 1 half, 2 and above a quarter. The error is that of the first file that
// cannot be read or decoded.
Result<RgbaImage> stadium_picture(const Game& game, const StadiumLook& look, std::uint32_t level);

// The numbers among the (at most) seven words after a piece's name; words that do not parse as
// decimal i32 are dropped.
std::vector<std::int32_t> collect_parts(const std::vector<std::string_view>& words);

// Pixel (x, y) of the result taken from (2x + 1, 2y + 1), and from (4x + 2, 4y + 2).
RgbaImage downsample_2x(const RgbaImage& picture);
RgbaImage downsample_4x(const RgbaImage& picture);

}  // namespace buildings
}  // namespace qz
