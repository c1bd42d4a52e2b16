// Contracts from the player's side: expected salary, satisfaction and severance pay.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct ContractRules {
    // 0x8A77C8, 16 f64 in rows of 4; row by age: up to 23, 24..30, 31..36, above 36.
    std::vector<std::array<double, 4>> age_coefficients;
    // 0x8A7934, 12 f32 in rows of 4; row by age: below 25, 25..31, 32 and above.
    std::vector<std::array<float, 4>> year_weights;
    std::vector<std::uint16_t> strength_salaries;  // 0x8A7700, 16 (thousands)
    std::vector<double> position_factors;          // 0x8A7658, 11 f64
    std::vector<std::uint8_t> ability_bonuses;     // 0x8A76B0, 32: 16 field players, 16 keepers
    std::vector<std::uint8_t> trait_bonuses_a;     // 0x8A76D0, 32: the same layout
    std::vector<std::uint8_t> trait_bonuses_b;     // 0x8A76F0, 16
    std::vector<std::uint8_t> months;              // 0x89E220, 13

    static Result<ContractRules> load(const ExeImage& exe);
};

}  // namespace qz
