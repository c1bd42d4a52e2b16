// Contracts from the player's side: expected salary, satisfaction and severance pay. The tables
// and their reader live here; the judgements (the const members) are the players' own and are
// defined in players/contract_rules.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "qz_core/world/rules/value_rules.hpp"
#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

// The terms of a contract, offered or current, in the units of the Player record.
struct ContractTerms {
    std::uint16_t salary = 0;         // thousands
    std::uint16_t match_bonus = 0;    // hundreds, per league match day
    std::uint16_t scoring_bonus = 0;  // hundreds, weighed by position
    std::uint16_t asking_price = 0;   // units of 10,000
    std::uint16_t flags = 0;          // the contract flag word
    std::int8_t years = 0;            // length in seasons

    friend bool operator==(const ContractTerms&, const ContractTerms&) = default;
};

// One player of the club concerned.
struct SquadMember {
    std::uint16_t id = 0;
    std::uint8_t position = 0;
    std::uint8_t strength = 0;

    friend bool operator==(const SquadMember&, const SquadMember&) = default;
};

// The club side of a judgement.
struct ContractContext {
    std::vector<SquadMember> members;  // the club's squad
    std::uint64_t month_index = 0;     // calendar month of the current date
    std::int32_t match_days = 0;       // match days of the club's league
    std::uint8_t league_level = 0;     // 0 = top division

    friend bool operator==(const ContractContext&, const ContractContext&) = default;
};

struct ContractRules {
    // 0x8A77C8, 16 f64 in rows of 4; row by age: up to 23, 24..30, 31..36, above 36.
    std::vector<std::array<double, 4>> age_coefficients;
    // 0x8A7934, 12 f32 in rows of 4; row by age: below 25, 25..31, 32 and above. The weight of
    // contract year 1, 2, 3 and of every later year.
    std::vector<std::array<float, 4>> year_weights;
    std::vector<std::uint16_t> strength_salaries;  // 0x8A7700, 16 signed (thousands)
    std::vector<double> position_factors;          // 0x8A7658, 11 f64
    // The bonus tables hold signed bytes.
    std::vector<std::uint8_t> ability_bonuses;     // 0x8A76B0, 32: 16 field players, 16 keepers
    std::vector<std::uint8_t> trait_bonuses_a;     // 0x8A76D0, 32: the same layout
    std::vector<std::uint8_t> trait_bonuses_b;     // 0x8A76F0, 16
    std::vector<std::uint8_t> months;              // 0x89E220, 13

    static Result<ContractRules> load(const ExeImage& exe);

    // The yearly salary he expects, at least 5,000: a multiple of 5,000 below 50,000, else of
    // 10,000.
    std::int32_t expected_salary(const PlayerValuation& v) const;
    // The bonus part of a satisfaction and the expected salary / 100.
    std::pair<double, std::uint32_t> bonus_ratio(const PlayerValuation& v, const ContractContext& ctx,
                                                 std::uint16_t match_bonus, double match_days) const;
    // Satisfaction in percent with offered terms, averaged over the offered years.
    std::int32_t offer_satisfaction(const PlayerValuation& v, const ContractContext& ctx,
                                    const ContractTerms& offer) const;
    // Satisfaction in percent with the terms of his current contract (those in `v`).
    std::int64_t contract_satisfaction(const PlayerValuation& v, const ContractContext& ctx) const;
    // Pay for ending a contract that runs `years` more seasons, at most 20,000,000; `raised` is
    // bit 0x4000 of the contract flags.
    std::int32_t severance_pay(std::uint16_t player, std::uint16_t salary, std::int8_t years, std::uint64_t month,
                               bool raised) const;
    // Months covered by a contract of `years` seasons from `month` on.
    std::int64_t contract_months(std::int64_t years, std::uint64_t month) const;
};

}  // namespace qz
