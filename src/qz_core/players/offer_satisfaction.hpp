// A player's satisfaction with a contract offer, as the contract answers of the squad screen
// judge it.
#pragma once

#include <cstdint>

#include "qz_core/world/rules/contract_rules.hpp"

namespace qz::players {

// The player's satisfaction in percent with `offer`, by the contract rules.
std::int32_t offer_satisfaction(const ContractRules& rules, const PlayerValuation& valuation,
                                const ContractContext& context, const ContractTerms& offer);

}  // namespace qz::players
