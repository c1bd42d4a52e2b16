#include <string_view>

#include "seeds.hpp"

namespace seeds_grounds {

void put_u16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void patch(std::vector<std::uint8_t>& b, std::uint32_t offset, std::uint8_t value) {
    b.push_back(static_cast<std::uint8_t>(offset));
    b.push_back(static_cast<std::uint8_t>(offset >> 8));
    b.push_back(static_cast<std::uint8_t>(offset >> 16));
    b.push_back(value);
}

// Patterns text, a view at zoom z and a building entry 0 of the kind covering cell 101.
std::vector<std::uint8_t> seed(std::string_view patterns, std::int16_t x, std::int16_t y, std::uint8_t zoom,
                               std::uint8_t kind) {
    std::vector<std::uint8_t> b;
    put_u16(b, static_cast<std::uint16_t>(patterns.size()));
    b.insert(b.end(), patterns.begin(), patterns.end());
    const std::uint8_t cell = zoom == 0 ? 8 : zoom == 1 ? 16 : 32;
    const std::uint8_t cells = zoom == 0 ? 56 : zoom == 1 ? 28 : 14;
    put_u16(b, static_cast<std::uint16_t>(x));
    put_u16(b, static_cast<std::uint16_t>(y));
    b.insert(b.end(), {cell, zoom, cells, 64});
    patch(b, 4, kind);      // entry 0: kind, column 1, row 1
    patch(b, 6, 1);
    patch(b, 7, 1);
    patch(b, 9, 1);
    patch(b, 80004 + 2 * 101, 0);
    patch(b, 80004 + 2 * 101 + 1, 0);
    patch(b, 120352 + 101, 2);
    patch(b, 110004 + 101, 7);
    patch(b, 100004 + 101, 1);
    return b;
}

// A seed whose record tail makes the world's blocks: an 8-byte owners block with the club
// (3, 7) in entry 1, its grounds block at position 1, and three stadium records for club 1.
std::vector<std::uint8_t> owned_seed(std::uint16_t grounds_cut, std::uint16_t stadium_length) {
    std::vector<std::uint8_t> b = seed("", 0, 0, 2, 90);
    for (const auto& [offset, value] : std::vector<std::pair<std::uint32_t, std::uint8_t>>{
             {130420, 8}, {130421, 1}, {130400, 3}, {130402, 7}, {130424, 1},
             {130422, static_cast<std::uint8_t>(grounds_cut)}, {130423, static_cast<std::uint8_t>(grounds_cut >> 8)},
             {130426, static_cast<std::uint8_t>(stadium_length)}, {130427, static_cast<std::uint8_t>(stadium_length >> 8)},
             {130428, 1}, {130429, 1}, {130430, 5}, {130431, 3}, {130432, 1},
             {1, 0}, {64, 0x10}, {65, 0x27}, {88, 21}, {96, 0x11}, {104, 9}, {208, 2}, {416, 1}}) {
        patch(b, offset, value);
    }
    return b;
}

// An owned seed whose grounds carry an active selection over owned land, a tool and a kind for
// the grounds screen's work (with the groups of work to leave out), and an owned concrete path
// in entry 1.
std::vector<std::uint8_t> working_seed(std::uint8_t tool, std::uint8_t kind, std::uint8_t skip = 0) {
    std::vector<std::uint8_t> b = owned_seed(0, 656);
    patch(b, 130419, skip);
    for (const auto& [offset, value] : std::vector<std::pair<std::uint32_t, std::uint8_t>>{
             {130352, 3}, {130356, 2}, {130368, 1}, {130433, kind}, {130434, tool},
             {130435, 2}, {130436, 1}, {130437, 0xFE}, {130438, 3}, {130439, 1},
             {100004, 1}, {100005, 1}, {100006, 1}, {100007, 1}, {100104, 1}, {100105, 1}, {100106, 1},
             {100204, 1}, {100205, 1}, {100206, 1},
             {8, 2}, {9, 0}, {10, 2}, {11, 0}, {13, 1}, {14, 1}, {80004 + 4, 1}, {80004 + 5, 0}}) {
        patch(b, offset, value);
    }
    return b;
}

QZ_FUZZ_SEEDS("fuzz_grounds") {
    const char* patterns = "rasengruen 1 0 0\r\nb0 +1 32 0\ncursorrot 2 -4 8\ncursorgrau 1 0 32 more\np-O-U 3 0 0\n";
    return {
        seed(patterns, 0, 0, 0, 7),
        seed(patterns, 31, 40, 1, 90),
        seed(patterns, 3000, 3000, 2, 2),
        seed("", -40, 100, 0, 120),
        owned_seed(0, 656),
        owned_seed(32, 624),
        owned_seed(33, 623),
        working_seed(0, 4),
        working_seed(1, 5),
        working_seed(1, 93),
        working_seed(3, 0, 0x0E),
        working_seed(1, 89, 0x17),
    };
}

}  // namespace seeds_grounds
