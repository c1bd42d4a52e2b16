// The club grounds as the building maps read them: the columns of the building table that the
// pictures use, the footprint of a building kind and the picture name of a building entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qz::grounds {

// Building kinds 0..102 have a row in the building table; 90..92 are the large stadium sites.
inline constexpr std::uint16_t kKindCount = 103;
inline constexpr std::uint16_t kFirstStadiumSite = 90;
inline constexpr std::uint16_t kLastStadiumSite = 92;

// One row of the building table, the columns the pictures read.
struct BuildingRow {
    std::string bitmap;  // picture file name pattern ("see-%d.bmp"); empty for the stadium sites
    std::uint8_t width = 0;   // columns
    std::uint8_t height = 0;  // picture height in cells (never below the depth)
    std::uint8_t depth = 0;   // rows
};

// The building table of the classic game, one row per kind 0..102.
std::span<const BuildingRow> building_table();

// The scroll position and zoom of a grounds view: x and y in pixels of the 32-pixel scale, the
// cell size in pixels (8, 16, 32), the zoom level (0..2) and the number of cells across.
struct GroundsView {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cell_size = 32;
    std::int32_t zoom = 2;
    std::int32_t cells = 14;
};

struct Footprint {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t depth = 0;
    friend bool operator==(const Footprint&, const Footprint&) = default;
};

// The 12-byte description of large stadium site k (0..2) of a grounds record; zeros where the
// record is too short.
std::array<std::uint8_t, 12> foundation(std::span<const std::uint8_t> record, std::uint32_t k);

// The size of a building in cells: the table's row for kinds below 103 except the stadium
// sites, which measure 19 × 12 × 12, or 27 × 17 × 17 when byte 2 of their site record is set;
// nothing for other kinds and for kinds the table lacks.
Footprint footprint(std::span<const std::uint8_t> record, std::span<const BuildingRow> table, std::uint16_t kind);

// The picture name (without ".bmp") of a building of that kind with that frame byte, from the
// bitmap name of its table row: path pieces take their connection suffix, other names have
// every "%d" replaced by the frame. None when there is no picture.
std::optional<std::string> building_bitmap_name(std::string_view name, std::uint16_t kind, std::uint8_t frame);

// One of the 44 items a club can build on its grounds: its classic text and its price.
struct GroundsItem {
    std::uint16_t text_id = 0;
    std::int32_t price = 0;
};

inline constexpr std::size_t kGroundsItems = 44;

// The 44 grounds items in table order (text ids 4314-4344, 4346-4357 and 5115).
std::span<const GroundsItem> item_table();

// How many of item `item` (0-43) the grounds record holds.
std::int32_t item_count(std::span<const std::uint8_t> record, std::size_t item);

}  // namespace qz::grounds
