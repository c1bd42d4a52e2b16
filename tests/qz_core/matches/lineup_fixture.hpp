// A small pitch for the line-up tests: four x and four y boundaries, five zones, three line
// weight bands and tables whose entries the tests can tell apart.
#pragma once

#include <cstdint>

#include "qz_core/world/player_view.hpp"
#include "qz_core/world/rules/lineup.hpp"

namespace qz::lineup_fixture {

// Points inside the zones of `rules()` and the place kinds they give.
inline constexpr PitchPoint kKeeperPoint{5, 5};          // zone 0: kind 1, class 1
inline constexpr PitchPoint kDefencePoint{110, 60};      // zone 1: kind 3, class 3 (band 1)
inline constexpr PitchPoint kBestClassPoint{210, 110};   // zone 2: kind 17, class 7 (band 2)
inline constexpr PitchPoint kAttackPoint{10, 160};       // zone 4: kind 9 (band 12)
inline constexpr PitchPoint kNowhere{500, 500};          // no zone

inline LineupRules rules() {
    LineupRules r;
    r.x_boundaries = {0, 100, 200, 300};
    r.y_boundaries = {0, 50, 100, 150};
    r.zones = {
        {0, 0, 0, 0, 1},   // 0..21 x 0..17
        {1, 1, 1, 1, 3},   // 100..121 x 50..67
        {2, 2, 2, 2, 7},   // 200..221 x 100..117
        {1, 1, 1, 1, 6},   // the same rectangle as zone 1: never reached
        {0, 3, 60, 3, 9},  // "to" past the list: 0..21 x 150..167
    };
    r.zone_place_kinds = {1, 3, 17, 6, 9};
    r.place_classes.assign(21, 0);
    for (std::uint8_t k = 0; k <= 10; ++k) r.place_classes[k] = k;
    r.place_classes[17] = 7;
    r.suitability_a.assign(121, 5);
    r.suitability_a[3 * 11 + 4] = 6;
    r.suitability_b.assign(121, 4);
    r.suitability_b[3 * 11 + 4] = 10;
    r.class_values.assign(11, 0);
    r.class_values[8] = 8;
    r.class_values[9] = 9;
    for (std::uint16_t i = 0; i < 57; ++i) r.text_ids.push_back(static_cast<std::uint16_t>(1000 + i));
    r.line_weights.assign(13, 0);
    r.line_weights[0] = 100;                        // band 0: keeper
    r.line_weights[1] = 50u << 8 | 50u << 16;       // band 1: defence and midfield
    r.line_weights[2] = 100u << 16;                 // band 2: midfield
    r.line_weights[12] = 100u << 24;                // past the last boundary: attack
    LineupFormation f;
    f.name = "test";
    r.formations.push_back(f);
    return r;
}

inline SquadEntry player(std::uint8_t position_class, std::uint8_t strength, std::uint8_t second = 0,
                         std::uint8_t third = 0) {
    SquadEntry e;
    e.position_class = position_class;
    e.strength = strength;
    e.word_510 = static_cast<std::uint16_t>(second | third << 8);
    return e;
}

}  // namespace qz::lineup_fixture
