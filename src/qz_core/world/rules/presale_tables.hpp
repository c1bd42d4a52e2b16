// The classic tables behind the advance-ticket (presale) estimate: factors by ticket price level,
// by days left before the match, by league standing and country, and the rows that weigh the
// distance between the clubs. Read once from the classic executable into the base data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct PresaleTables {
    std::array<std::uint32_t, 4> price_level_factors{};  // single-precision bits, by price level 0..3
    std::array<std::uint32_t, 6> position_factors{};     // single-precision bits; entries 1..5 used
    std::vector<std::array<std::int32_t, 4>> distance_rows;  // 9 rows
    std::vector<std::uint16_t> days_factors;       // 7, by days left
    std::vector<std::uint16_t> attraction_values;  // 64
    std::vector<std::uint8_t> standing_rows;       // 8 rows of 24
    std::vector<std::uint16_t> league_values;      // 48
    std::vector<std::uint16_t> country_values;     // 16
    std::vector<std::uint8_t> country_flags;       // 128, by country
    std::vector<std::uint8_t> wide_flags;          // 128
    std::vector<std::uint8_t> pair_table;          // 128 pairs (a, b)

    static Result<PresaleTables> load(const ExeImage& exe);

    // The lookups as the presale estimate makes them; values past a list give that list's
    // stated default.
    float price_level_factor(std::uint8_t level) const;  // level & 3
    std::optional<float> position_factor(std::uint8_t team_byte_274) const;  // only 1..5
    std::uint16_t days_factor(std::uint32_t days_left) const;  // 0 past the list
    std::uint16_t attraction_value(std::uint32_t index) const;  // 0 past the list
    std::uint16_t league_value(std::int32_t level_plus_country) const;  // below 0 as 0; 15 past the list
    std::uint16_t country_value(std::uint32_t index) const;  // 0 past the list
};

}  // namespace qz
