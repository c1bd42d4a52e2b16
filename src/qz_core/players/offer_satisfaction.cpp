#include "qz_core/players/offer_satisfaction.hpp"

#include "qz_files/fatal.hpp"

namespace qz::players {

std::int32_t offer_satisfaction(const ContractRules&, const ContractOffer&, const OfferedTerms&) {
    not_built("players::offer_satisfaction");
}

}  // namespace qz::players
