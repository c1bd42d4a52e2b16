/*
 * Forwards the question unchanged to the contract rules object, whose own offer_satisfaction
 * computes the percentage that is returned.
 */
#include "qz_core/players/offer_satisfaction.hpp"

namespace qz::players {

std::int32_t offer_satisfaction(const ContractRules& rules, const PlayerValuation& valuation,
                                const ContractContext& context, const ContractTerms& offer) {
    return rules.offer_satisfaction(valuation, context, offer);
}

}  // namespace qz::players
