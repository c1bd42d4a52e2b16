// Line-ups: the pitch, its zones and the formations, as the classic executable describes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/world/rules/autolineup.hpp"
#include "qz_core/world/rules_read.hpp"
#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

// The per-player input of the line-up strength formulas (28 bytes in the classic program).
struct LineupPlayer {
    std::int32_t first_value = 0;
    std::array<std::int32_t, 3> partial_values{};  // summed by the formulas
    std::int32_t condition = 0;                    // percent
    std::int32_t skill = 0;
    std::uint8_t flag_a = 0;
    std::uint8_t flag_b = 0;

    friend bool operator==(const LineupPlayer&, const LineupPlayer&) = default;
};

struct PitchPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;

    friend bool operator==(const PitchPoint&, const PitchPoint&) = default;
};

// One of the seven formations (54-byte records from 0x89E268).
struct LineupFormation {
    std::string name;                 // bytes 0..9 up to the first zero byte
    std::array<PitchPoint, 11> points;  // from the index pairs at 10 + 4j; past a list gives 0
};

// A rectangle of the zone grid, as indices into the boundary lists, and its position class.
struct PitchZone {
    std::uint8_t x_from = 0;
    std::uint8_t y_from = 0;
    std::uint8_t x_to = 0;
    std::uint8_t y_to = 0;
    std::uint8_t position_class = 0;

    friend bool operator==(const PitchZone&, const PitchZone&) = default;
};

struct LineupRules {
    std::vector<std::uint16_t> x_boundaries;  // 0x8A4E40, 19
    std::vector<std::uint16_t> y_boundaries;  // 0x8A4E68, 13
    std::vector<LineupFormation> formations;  // 0x89E268, 7 records of 54 bytes
    std::vector<PitchZone> zones;             // 0x8A4DC8, 20 of 5 bytes
    // 0x8A5258, 78 bytes: the first four bytes of each 6-byte step; byte k (from the lowest) is
    // the percentage for keeper, defence, midfield, attack.
    std::vector<std::uint32_t> line_weights;
    // 0x8A50D8 (field players), 0x8A5138 (goalkeepers), 0x8A5198 (mask 3), 0x8A51F8 (mask 4):
    // 16 triples each.
    std::array<std::vector<U16Triple>, 4> ability_tables;
    std::vector<std::uint8_t> zone_place_kinds;        // 0x8A4E2C, 20
    std::vector<std::uint8_t> place_classes;           // 0x89E23C, 21: class of place kind 0..20
    std::vector<std::uint32_t> first_place_kind_words;   // 0x8A84E4, 21
    std::vector<std::uint32_t> second_place_kind_words;  // 0x8A8490, 21
    std::vector<std::uint16_t> suitability_a;  // 0x8A4EC0, 11 x 11 row-major
    std::vector<std::uint16_t> suitability_b;  // 0x8A4FB8, 11 x 11 row-major
    std::vector<std::uint16_t> class_values;   // 0x8A50AC, 11
    std::vector<std::uint16_t> text_ids;       // 0x89F918, low halves of 57 u32
    AutolineupTables autolineup;               // autolineup::load_tables
    // 0x89E0B8, 128 bytes as they stand: a non-zero byte marks a nation as no foreigner for
    // the line-up; a byte of 1 at a club's own country makes that country limit the foreigners.
    std::vector<std::uint8_t> nation_table;
    std::vector<bool> class_is_ten;            // 0x8A50AC again, 11: value = 10
    std::string closing_text;                  // 0x884990, at most 128 bytes

    static Result<LineupRules> load(const ExeImage& exe);
};

}  // namespace qz
