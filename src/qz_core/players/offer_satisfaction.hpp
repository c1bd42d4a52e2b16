// A player's satisfaction with a contract offer. Still to build: the operation below ends the
// program when reached.
#pragma once

#include <cstdint>

#include "qz_core/players/contract_rules.hpp"

namespace qz {

// What a contract offer is judged on: the player's side, as the player valuation builds it.
struct ContractOffer {
    std::uint8_t grade = 0;  // 0..3
    std::int32_t age = 0;
    std::int32_t base_strength = 0;
    std::uint8_t strength = 0;
    bool goalkeeper = false;
    std::uint16_t abilities_a = 0;
    std::uint16_t abilities_b = 0;
    std::uint16_t figure_a = 0;     // Player u16 at 448
    std::uint8_t figure_b = 0;      // Player byte at 603
    std::uint8_t threshold = 0;     // Player byte at 320
    bool flag_591 = false;          // bit 7 of Player byte 591
    bool refuses_terms = false;     // bit 22 of the Player u32 at 424
    std::int32_t league_matchdays_played = 0;
};

// The terms offered.
struct OfferedTerms {
    std::int32_t salary = 0;
    std::int32_t contract_value = 0;
    std::int32_t years = 0;
};

namespace players {

// The player's satisfaction in percent with the offer.
std::int32_t offer_satisfaction(const ContractRules& rules, const ContractOffer& offer, const OfferedTerms& terms);

}  // namespace players
}  // namespace qz
