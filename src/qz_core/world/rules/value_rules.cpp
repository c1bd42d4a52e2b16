/*
 * Copies the ten player value tables out of the executable image through one Reader, whose first
 * failed read decides the error returned.
 */
#include "qz_core/world/rules/value_rules.hpp"

#include <utility>

#include "qz_core/world/rules_read.hpp"

namespace qz {

Result<ValueRules> ValueRules::load(const ExeImage& exe) {
    rules::Reader r(exe);
    ValueRules v;
    v.strength_values = r.f64s(0x8A7748, 14);
    v.position_factors = r.f64s(0x8A7608, 11);
    v.field_ability_bonuses = r.bytes(0x8A76B0, 16);
    v.goalkeeper_ability_bonuses = r.bytes(0x8A76C0, 9);
    v.trait_bonuses_a = r.bytes(0x8A76D0, 16);
    v.trait_bonuses_b = r.bytes(0x8A76F0, 16);
    // Starts at the goalkeeper bonuses' address, so its first 9 bytes repeat that table.
    v.further_a = r.bytes(0x8A76C0, 16);
    v.further_b = r.bytes(0x8A76E0, 16);
    v.year_weights = r.u16s(0x8A77B8, 6);
    v.months = r.bytes(0x89E220, 13);
    return r.finish(std::move(v));
}

}  // namespace qz
