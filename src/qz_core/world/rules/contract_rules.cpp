/*
 * Reads the contract tables through one Reader and regroups the flat age and year lists into rows
 * of four; the Result comes from the reader's finish.
 */
#include "qz_core/world/rules/contract_rules.hpp"

#include <utility>

#include "qz_core/world/rules_read.hpp"

namespace qz {

Result<ContractRules> ContractRules::load(const ExeImage& exe) {
    rules::Reader r(exe);
    ContractRules c;
    const std::vector<double> ages = r.f64s(0x8A77C8, 16);
    const std::vector<float> years = r.f32s(0x8A7934, 12);
    c.strength_salaries = r.u16s(0x8A7700, 16);
    c.position_factors = r.f64s(0x8A7658, 11);
    c.ability_bonuses = r.bytes(0x8A76B0, 32);
    c.trait_bonuses_a = r.bytes(0x8A76D0, 32);
    c.trait_bonuses_b = r.bytes(0x8A76F0, 16);
    // The bound follows the list's actual size, so a short or empty list gives fewer rows; 16
    // values give rows starting at 0, 4, 8 and 12.
    for (std::size_t i = 0; i + 4 <= ages.size(); i += 4) {
        c.age_coefficients.push_back({ages[i], ages[i + 1], ages[i + 2], ages[i + 3]});
    }
    for (std::size_t i = 0; i + 4 <= years.size(); i += 4) {
        c.year_weights.push_back({years[i], years[i + 1], years[i + 2], years[i + 3]});
    }
    c.months = r.bytes(0x89E220, 13);
    return r.finish(std::move(c));
}

}  // namespace qz
