// Player value: market value, price suggestions and the value of a contract.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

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
};

}  // namespace qz
