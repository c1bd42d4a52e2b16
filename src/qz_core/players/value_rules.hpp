// Player value: market value, price suggestions and the value of a contract.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

// What the value of a player's contract depends on.
struct ValuationInput {
    std::int32_t age = 0;
    std::uint32_t trait_flags = 0;
    std::uint16_t abilities = 0;
    std::uint16_t player_word = 0;  // Player u16 at 428
    std::uint8_t grade = 0;
    std::uint8_t lineup_slot = 0;
    std::uint8_t class_byte = 0;  // Player byte 514
    std::uint8_t flag_byte = 0;   // Player byte 582
    bool in_lineup = false;
};

struct ValueRules {
    std::vector<double> strength_values;                  // 0x8A7748, 14 f64
    std::vector<double> position_factors;                 // 0x8A7608, 11 f64
    std::vector<std::uint8_t> field_ability_bonuses;      // 0x8A76B0, 16
    std::vector<std::uint8_t> goalkeeper_ability_bonuses;  // 0x8A76C0, 9
    std::vector<std::uint8_t> trait_bonuses_a;            // 0x8A76D0, 16
    std::vector<std::uint8_t> trait_bonuses_b;            // 0x8A76F0, 16
    std::vector<std::uint8_t> further_a;                  // 0x8A76C0, 16
    std::vector<std::uint8_t> further_b;                  // 0x8A76E0, 16
    std::vector<std::uint16_t> year_weights;              // 0x8A77B8, 6
    std::vector<std::uint8_t> months;                     // 0x89E220, 13

    static Result<ValueRules> load(const ExeImage& exe);

    // The value of a contract of `years` years starting in `month`: at least 0, at most
    // 250,000,000; 0 for fewer than one year.
    std::int64_t contract_value(const ValuationInput& input, std::int32_t years, std::uint32_t month) const;
};

}  // namespace qz
