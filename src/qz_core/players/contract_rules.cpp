// The contract judgements of the contract rules; the tables and their reader are in
// world/rules/contract_rules.
#include "qz_core/world/rules/contract_rules.hpp"

#include <algorithm>

#include "qz_core/world/numbers.hpp"
#include "qz_core/world/rules_read.hpp"

namespace qz {

namespace {

// Also keeps the divisors of the satisfaction rules above zero: 5,000 / 1000 = 5 and 5,000 / 100 =
// 50.
constexpr std::int32_t kLeastSalary = 5'000;
constexpr double kSeveranceLimit = 20'000'000.0;

template <class T>
T contract_entry_or_zero(const std::vector<T>& table, std::uint64_t i) {
    return i < table.size() ? table[i] : T{};
}

std::int32_t contract_signed_entry(const std::vector<std::uint8_t>& table, std::size_t i) {
    // The bytes are signed percentages: 0xFB counts as -5.
    return static_cast<std::int8_t>(contract_entry_or_zero(table, i));
}

// Rows of the age coefficients: up to 23, 24..30, 31..36, from 37.
std::array<double, 4> coefficients(const ContractRules& r, std::int32_t age) {
    const std::size_t row = age <= 23 ? 0 : age <= 30 ? 1 : age <= 36 ? 2 : 3;
    return row < r.age_coefficients.size() ? r.age_coefficients[row] : std::array<double, 4>{};
}

// Rows of the year weights: below 25, 25..31, from 32.
std::array<float, 4> weights_for_age(const ContractRules& r, std::int32_t age) {
    const std::size_t row = age < 25 ? 0 : age <= 31 ? 1 : 2;
    return row < r.year_weights.size() ? r.year_weights[row] : std::array<float, 4>{};
}

// Classes 0 and 1 raise the pay of weak young players, 3 and 4 lower it. Ages beyond the inner
// tests fall through to 1.0: class 0, strength 11, age 30 gives 1.0, while age 29 gives 1.2.
double contract_class_factor(std::uint8_t cls, std::uint8_t strength, std::int32_t age) {
    switch (cls) {
        case 0:
            if (strength < 12) {
                if (age < 21) return 1.5;
                if (age <= 25) return 1.35;
                if (age <= 29) return 1.2;
            }
            return 1.0;
        case 1:
            if (strength < 11) {
                if (age < 21) return 1.35;
                if (age <= 25) return 1.2;
            }
            return 1.0;
        case 3: return strength < 7 && age < 26 ? 0.9 : 1.0;
        case 4: return strength < 6 && age < 26 ? 0.75 : 1.0;
        default: return strength < 10 ? 1.1 : 1.0;  // 2 and 5 upwards
    }
}

double age_factor(std::int32_t age) {
    if (age >= 36) return 0.6;
    static constexpr std::array<double, 7> kOlder{0.99, 0.95, 0.9, 0.85, 0.8, 0.75, 0.7};  // 29..35
    // Age 31 reads index 2, so 0.9. Ages from 36 have returned above, which keeps the index at 6
    // or less.
    return age >= 29 ? kOlder[static_cast<std::size_t>(age - 29)] : 1.0;
}

struct Competition {
    std::size_t rivals = 0;  // same position, at least as strong, not himself
    std::size_t others = 0;  // another position, at least as strong
};

Competition competition(const PlayerValuation& v, const ContractContext& ctx) {
    Competition c;
    for (const SquadMember& m : ctx.members) {
        if (m.strength < v.strength) continue;
        if (m.position != v.position) {
            ++c.others;
        } else if (m.id != v.person_link) {
            ++c.rivals;
        }
    }
    return c;
}

double rivals_factor(const PlayerValuation& v, const ContractContext& ctx) {
    return competition(v, ctx).rivals > 0 ? 1.2 : 1.05;
}

// The last age coefficient moved by the asking price against what the contract's months are
// worth; an asking price of 0 leaves it.
double asking_price_adjusted(double c3, std::int64_t value, std::int64_t months, std::uint16_t asking) {
    if (asking == 0) return c3;
    // With value 100 and 24 months h is 100 * 12 * 1.2 = 1440. An asking price of 2000 lies above
    // 1.3 h = 1872 but not above 1.4 h = 2016, so c3 is multiplied by 0.4. At 12 months h is 0 and
    // the first test returns c3 unchanged.
    const double h = static_cast<double>(value) * static_cast<double>(months - 12) * 1.2;
    const double g = asking;
    // The bands run from the top down, so each test relies on the ones before it having failed.
    // The factors do not rise steadily: above 3 h and from h to 1.1 h the coefficient stays as it
    // is.
    if (g > 3.0 * h) return c3;
    if (g > 1.8 * h) return c3 * 0.2;
    if (g > 1.4 * h) return c3 * 0.3;
    if (g > 1.3 * h) return c3 * 0.4;
    if (g > 1.1 * h) return c3 * 0.6;
    if (g >= h) return c3;
    if (g >= 0.8 * h) return c3 * 1.2;
    return c3 * 1.5;
}

// A forward weighs the scoring bonus twice as much as the other field players; a goalkeeper
// not at all.
double scoring_weighted(double s, const PlayerValuation& v, std::uint16_t scoring_bonus, std::uint32_t q) {
    if (v.position == 1) return s;
    // With q = 500 and a bonus of 100 a forward gets 1 + 100 / 500 = 1.2, another field player 1 +
    // 100 / 1000 = 1.1.
    const double d = v.position == 10 ? q : 2.0 * q;
    return s * (1.0 + scoring_bonus / d);
}

}  // namespace

// The first year counts with the table's entry for the month, each further year with 12. An entry
// of 5 and 3 years give 5 + 36 - 12 = 29. A month past the table counts as 0.
std::int64_t ContractRules::contract_months(std::int64_t years, std::uint64_t month) const {
    const std::int64_t m = contract_entry_or_zero(months, month);
    if (years <= 0) return 0;
    if (years == 1) return m;
    return m + 12 * years - 12;
}

// Takes the base pay for the strength, multiplies it by position, class and age factors, adds the
// ability and trait percentages and rounds down. A strength of 16 or more has no base pay and ends
// at the floor.
std::int32_t ContractRules::expected_salary(const PlayerValuation& v) const {
    const double factor = v.position >= 1 && v.position <= 10 ? contract_entry_or_zero(position_factors, v.position) : 1.0;
    const double salary =
        v.strength < 16 ? static_cast<std::int16_t>(contract_entry_or_zero(strength_salaries, v.strength)) * 1000.0 : 0.0;
    double x = factor * salary;
    x = x * contract_class_factor(v.class_byte, v.strength, v.age);
    x = x * age_factor(v.age);
    // Five percent more for each year below 25: at 21 and x = 40,000 this adds 8,000.
    if (v.age < 25) x = x + numbers::integer_part<std::int32_t>(static_cast<double>(25 - v.age) * 0.05 * x);

    // Keepers read the second half of the first two tables. The third has one set of 16 for both,
    // so its index takes no offset.
    const std::size_t row = v.position == 1 ? 16 : 0;
    const auto traits_low = static_cast<std::uint16_t>(v.traits);
    const auto traits_high = static_cast<std::uint16_t>(v.traits >> 16);
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        if ((v.abilities >> i & 1u) != 0) sum += contract_signed_entry(ability_bonuses, row + i);
        if ((traits_low >> i & 1u) != 0) sum += contract_signed_entry(trait_bonuses_a, row + i);
        if ((traits_high >> i & 1u) != 0) sum += contract_signed_entry(trait_bonuses_b, i);
    }
    // The bonuses are summed first and applied once: a sum of 15 multiplies by 1.15.
    x = x * (sum + 100) / 100.0;

    // Rounds down to the step: 47,800 becomes 45,000 and 68,900 becomes 60,000.
    const std::int32_t step = x < 50'000.0 ? 5'000 : 10'000;
    std::int32_t t = numbers::integer_part<std::int32_t>(x);
    t -= t % step;
    return t < kLeastSalary + 1 ? kLeastSalary : t;
}

std::pair<double, std::uint32_t> ContractRules::bonus_ratio(const PlayerValuation& v, const ContractContext& ctx,
                                                            std::uint16_t match_bonus, double match_days) const {
    const auto q = static_cast<std::uint32_t>(expected_salary(v) / 100);
    const auto c = coefficients(*this, v.age);
    const double g = ctx.league_level == 0 ? 2.0 : ctx.league_level == 1 ? 3.0 : 4.0;
    // q is the expected salary in hundreds. For 60,000 in the top league q / g is 600 / 2 = 300,
    // so 30 match days at a bonus of 10 give exactly c[1]. A lower league has a larger g, and the
    // same bonus weighs more.
    double x = match_days * match_bonus * c[1] / (q / g);
    if (!ctx.members.empty()) {
        const Competition k = competition(v, ctx);
        if (k.rivals == 1) {
            x = x * 0.85;
        } else if (k.rivals >= 2) {
            // Players of other positions matter from the second rival on: 2 rivals and 14 others
            // make 16 and give 0.6.
            x = x * (k.rivals + k.others < 16 ? 0.75 : 0.6);
        }
    }
    if ((v.word_504 & 0x2u) != 0) {
        x = x * 1.1;
    } else if ((v.word_504 & 0x4u) != 0) {
        x = x * 0.8;
    }
    return {x, q};
}

std::int32_t ContractRules::offer_satisfaction(const PlayerValuation& v, const ContractContext& ctx,
                                               const ContractTerms& offer) const {
    const std::int32_t k = expected_salary(v) / 1000;
    const auto c = coefficients(*this, v.age);
    // The offer's salary is in thousands like k, so an offer that meets the expectation gives
    // c[0].
    double s = offer.salary * c[0] / k;
    // Halves just the salary part; bonus and asking price are added afterwards at full weight.
    if (v.years_left == 0 || (v.years_left == 1 && (offer.flags & 0x20u) == 0)) s = s / 2.0;
    const auto [x, q] = bonus_ratio(v, ctx, offer.match_bonus, ctx.match_days);
    const double f = asking_price_adjusted(c[3], v.value, contract_months(offer.years, ctx.month_index),
                                           offer.asking_price);
    double total = s + x + f;
    if ((offer.flags & 0x4000u) != 0) total = total * rivals_factor(v, ctx);
    total = scoring_weighted(total, v, offer.scoring_bonus, q);
    // An offer below half the expectation: with k = 60 an offer of 29 is halved, one of 30 is not.
    if (k > 2 * std::int32_t{offer.salary}) total = total * 0.5;
    if ((offer.flags & 0x1000u) != 0) {
        total = total * 1.05;
    } else if ((offer.flags & 0x2000u) != 0) {
        total = total * 0.92;
    }

    const auto t = static_cast<float>(numbers::integer_part<std::int32_t>(total));
    // Without years there is nothing to average, and the division at the end would be by zero.
    if (offer.years <= 0) return numbers::integer_part<std::int32_t>(t);
    const auto w = weights_for_age(*this, v.age);
    float sum = 0.0f;
    // Years after the fourth reuse the fourth weight: five years give (w0 + w1 + w2 + 2 * w3) * t
    // / 5.
    for (std::int32_t year = 1; year <= offer.years; ++year) sum += w[static_cast<std::size_t>(std::min(year, 4) - 1)] * t;
    return numbers::integer_part<std::int32_t>(static_cast<double>(sum) / offer.years);
}

// Judges the running contract with the same parts as an offer, but with a fixed 40 match days, a
// second salary share weighted by c[2], and no averaging over the years.
std::int64_t ContractRules::contract_satisfaction(const PlayerValuation& v, const ContractContext& ctx) const {
    const std::int32_t k = expected_salary(v) / 1000;
    const auto c = coefficients(*this, v.age);
    const auto [x, q] = bonus_ratio(v, ctx, v.match_bonus, 40.0);
    const double salary = v.salary;
    double s = c[2] * (salary / k) + (c[0] * salary / k + x);
    s = s + asking_price_adjusted(c[3], v.value, contract_months(v.years_left, ctx.month_index), v.asking_price);
    if ((v.contract_flags & 0x4000u) != 0) s = s * rivals_factor(v, ctx);
    s = scoring_weighted(s, v, v.scoring_bonus, q);
    if ((v.contract_flags & 0x1000u) != 0) s = s * 1.05;
    return numbers::integer_part<std::int64_t>(s);
}

std::int32_t ContractRules::severance_pay(std::uint16_t player, std::uint16_t salary, std::int8_t years,
                                          std::uint64_t month, bool raised) const {
    const std::int64_t n = contract_months(years, month);
    // The player id adds 0 to 2 tenths, so the share is the same each time for one player. Player
    // 7 with 12 months gets 1 + 3 = 4 tenths; at a salary of 60 that is 0.4 * 60,000 = 24,000, or
    // 36,000 when raised.
    const int tenths = player % 3 + (n < 7 ? 5 : n <= 11 ? 4 : 3);
    const auto a = static_cast<float>(static_cast<double>(n) * salary * 1000.0 / 12.0);
    auto pay = static_cast<float>(tenths / 10.0 * a);
    if (raised) pay = static_cast<float>(pay * 1.5);
    // Capped while still a floating-point number, so the conversion to 32 bits gets at most 20
    // million.
    return numbers::integer_part<std::int32_t>(std::min(static_cast<double>(pay), kSeveranceLimit));
}

}  // namespace qz
