// The player value tables of the classic executable, and what a player's value and valuation are
// computed from. The computations themselves (the members below, the valuation of a Player
// record) are the players' own, in players/value_rules.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

// What a player's market value is computed from; normally taken from his Player record.
struct ValuationInput {
    std::int32_t age = 0;           // whole years on the current date, 0 without a birth date
    std::uint16_t traits_low = 0;   // Player u16 at 424
    std::uint16_t traits_high = 0;  // Player u16 at 426
    std::uint16_t abilities = 0;    // Player u16 at 420
    std::uint16_t extras = 0;       // Player u16 at 428; only its set bits count
    std::uint8_t strength = 0;      // Player byte 508
    std::uint8_t position = 0;      // Player byte 509, 1 = goalkeeper
    std::uint8_t class_byte = 0;    // Player byte 514
    std::uint8_t flag_582 = 0;      // Player byte 582
    std::uint8_t in_lineup = 0;     // not 0 when he counts as a regular of the line-up

    friend bool operator==(const ValuationInput&, const ValuationInput&) = default;
};

// The three amounts the transfer screens suggest for a player put on the market.
struct PriceSuggestions {
    std::int32_t base_price = 0;
    std::int32_t raised_price = 0;
    std::int32_t term_amount = 0;  // negative for a contract of 0 years

    friend bool operator==(const PriceSuggestions&, const PriceSuggestions&) = default;
};

// A player as the contract rules judge him: his valuation and the terms of his current contract.
struct PlayerValuation {
    std::uint64_t mood_class = 0;  // 0..3, 3 the weakest
    std::int64_t value = 0;        // market value
    std::int32_t age = 0;
    std::uint32_t traits = 0;          // Player u32 at 424
    std::uint16_t salary = 0;          // thousands, 304
    std::uint16_t match_bonus = 0;     // hundreds, 306
    std::uint16_t scoring_bonus = 0;   // hundreds, 308
    std::uint16_t asking_price = 0;    // units of 10,000, 310
    std::uint16_t contract_flags = 0;  // 318
    std::uint8_t years_left = 0;       // of the current contract, 0 when not positive
    std::int32_t rating = 0;           // the caller's, carried unchanged
    std::uint16_t person_link = 0;     // 412
    std::uint16_t abilities = 0;       // 420
    std::uint16_t word_422 = 0;
    std::uint16_t word_504 = 0;
    std::uint16_t season_total = 0;    // 448
    std::uint8_t strength = 0;         // 508
    std::uint8_t position = 0;         // 509
    std::uint8_t class_byte = 0;       // 514
    std::uint8_t byte_320 = 0;
    std::uint8_t season_matches = 0;   // 603
    std::uint8_t flag_591_7 = 0;       // bit 7 of byte 591, 0 or 1

    friend bool operator==(const PlayerValuation&, const PlayerValuation&) = default;
};

struct ValueRules {
    std::vector<double> strength_values;                  // 0x8A7748, 14 f64
    std::vector<double> position_factors;                 // 0x8A7608, 11 f64
    // The bonus tables hold signed bytes.
    std::vector<std::uint8_t> field_ability_bonuses;      // 0x8A76B0, 16
    std::vector<std::uint8_t> goalkeeper_ability_bonuses;  // 0x8A76C0, 9
    std::vector<std::uint8_t> trait_bonuses_a;            // 0x8A76D0, 16
    std::vector<std::uint8_t> trait_bonuses_b;            // 0x8A76F0, 16
    std::vector<std::uint8_t> further_a;                  // 0x8A76C0, 16
    std::vector<std::uint8_t> further_b;                  // 0x8A76E0, 16
    std::vector<std::uint16_t> year_weights;              // 0x8A77B8, 6
    std::vector<std::uint8_t> months;                     // 0x89E220, 13

    static Result<ValueRules> load(const ExeImage& exe);

    // A multiple of 1,000 (below 10,000) or of 5,000; at least 1,000.
    std::int64_t market_value(const ValuationInput& input) const;
    // `month` is the calendar month of the current date, `years` the seasons left on the
    // contract including the running one.
    PriceSuggestions price_suggestions(const ValuationInput& input, std::int32_t years, std::uint32_t month) const;
    // The value of a contract that runs `years` more seasons (the current one included): 0 for
    // fewer than one, at most 250,000,000.
    std::uint64_t contract_value(const ValuationInput& input, std::int32_t years, std::uint32_t month) const;
};

}  // namespace qz
