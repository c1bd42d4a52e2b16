// Pictures drawn from the building maps of the installation ("buildingmaps/").
//
// Stadium pictures: a foundation with the cinder track, the lawn and up to four stands copied on
// it from the parts sheets of the installation, as "buildingmaps/bauteile2.txt" places them; or,
// for the three famous stadiums, one ready picture. Reduced to half or quarter size by a level.
//
// The club grounds: a square view of the 100 × 100 cells of a grounds record at one of three
// zoom levels, with a lawn tile in every cell and every building's sprite from the sprite sheets
// that "buildingmaps/patterns.txt" indexes; the mark overlay of the grounds screen; and the
// minimap, one pixel per cell. Missing or damaged files make their parts of a picture disappear,
// never fail it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qz_core/finances/grounds.hpp"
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

// The grounds ------------------------------------------------------------------------------------

// Where a sprite lies: on sheet `sheet` with its top-left corner at (x, y) at sheet level 0.
struct Pattern {
    std::uint8_t sheet = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Pattern&, const Pattern&) = default;
};

// What the grounds pictures of one open grounds screen have loaded: the patterns table (read
// once), the sheets by (sheet level, sheet number) and the stadium sites by (look, level). Files
// that could not be read are kept as empty pictures (or an empty table) and not tried again.
struct BuildingMapCache {
    // The building table gives the sprites' names and sizes; the grounds screen passes
    // `grounds::building_table()`.
    explicit BuildingMapCache(std::span<const grounds::BuildingRow> building_table) : table(building_table) {}

    std::span<const grounds::BuildingRow> table;
    std::optional<std::unordered_map<std::string, Pattern>> patterns;
    std::map<std::pair<std::uint32_t, std::uint8_t>, RgbaImage> sheets;
    std::map<std::pair<StadiumLook, std::uint32_t>, RgbaImage> stadium_sites;
};

// The sheet level of a zoom: 2 at zoom 0 (8-pixel cells), 1 at zoom 1, 0 at zoom 2 (32 pixels).
std::uint32_t sheet_level(std::int32_t zoom);

// The patterns file's lines "name sheet x y ...": the sheet a decimal u8 (a leading "+" allowed),
// x and y decimal i32; other lines are ignored and the first definition of a name wins.
std::unordered_map<std::string, Pattern> parse_patterns(std::string_view text);

std::optional<Pattern> pattern(BuildingMapCache& cache, const Game& game, const std::string& name);
// "buildingmaps/{level + 1}/256col_palette_{sheet:02}.bmp"; empty when it cannot be loaded.
const RgbaImage& pattern_sheet(BuildingMapCache& cache, const Game& game, std::uint32_t level, std::uint8_t sheet);

// Copies the width × height part at (source x, source y) of the sheet to (target x, target y),
// skipping pairs outside either picture, the key colour (0, 255, 255, 255) and transparent
// pixels; darkened to 196/255, then mixed with the target by opacity/255 when translucent;
// written opaque.
void blit_sprite(RgbaImage& target, const RgbaImage& sheet, std::int32_t source_x, std::int32_t source_y,
                 std::int32_t target_x, std::int32_t target_y, std::int32_t width, std::int32_t height, bool darken,
                 bool translucent, std::uint8_t opacity);

// A size × size picture of the grounds in view, transparent where nothing is drawn.
RgbaImage grounds_picture(BuildingMapCache& cache, const Game& game, std::span<const std::uint8_t> record,
                          const grounds::GroundsView& view, std::uint32_t size);

// Draws the grey (mark 1) and red (mark 2) cursor tiles of the marked cells onto a grounds
// picture, half and half.
void cursor_picture(BuildingMapCache& cache, const Game& game, std::span<const std::uint8_t> record,
                    const grounds::GroundsView& view, RgbaImage& picture);

// One pixel per cell in the colour of its minimap class (class 0 transparent).
RgbaImage grounds_map_image(std::span<const std::uint8_t> record, std::uint32_t width, std::uint32_t height);
// The 100 × 100 class picture with the frame of the visible part.
RgbaImage grounds_minimap(std::span<const std::uint8_t> record, const grounds::GroundsView& view);

// The words of a line of the stadium text files, split at blanks (space, tab, CR, VT, FF).
std::vector<std::string_view> words_of(std::string_view line);

}  // namespace buildings
}  // namespace qz
