/*
 * Turns a player's strength, position, age, abilities and traits into a market value, and derives
 * suggested prices, contract values and a squad's total contract cost from it. Player records are
 * first reduced to a plain valuation input, so the formulas themselves never touch the world. The
 * factors come from the tables of the rules object, where an index past a table's end reads as
 * zero. Amounts are cut to round steps or capped at fixed limits. Nothing here changes the world
 * or keeps state between calls.
 */
#include "qz_core/players/value_rules.hpp"

#include <algorithm>
#include <bit>

#include "qz_core/world/numbers.hpp"
#include "qz_core/world/player.hpp"
#include "qz_core/world/rules_read.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

namespace {

constexpr std::int64_t kContractValueLimit = 250'000'000;
constexpr std::uint64_t kSquadCostLimit = 500'000'000;
constexpr std::uint16_t kLastWorldPlayer = 17000;

template <class T>
T value_entry_or_zero(const std::vector<T>& table, std::size_t i) {
    // A table that is too short yields zero instead of an out-of-range read. A missing strength or
    // position factor thus makes the whole product zero, and market_value then returns its minimum
    // of 1,000.
    return i < table.size() ? table[i] : T{};
}

// Table bytes hold two's complement numbers, so a bonus can also lower the value: byte 246 counts
// as -10.
std::int32_t value_signed_entry(const std::vector<std::uint8_t>& table, std::size_t i) {
    return static_cast<std::int8_t>(value_entry_or_zero(table, i));
}

// Sum of the signed table entries of the set bits of `bits`, over the table's length.
std::int32_t bit_bonuses(const std::vector<std::uint8_t>& table, std::uint32_t bits) {
    std::int32_t sum = 0;
    // The bound of 32 keeps the shift below the width of `bits`; a larger shift would be
    // undefined.
    for (std::size_t i = 0; i < table.size() && i < 32; ++i) {
        if ((bits >> i & 1u) != 0) sum += value_signed_entry(table, i);
    }
    return sum;
}

double value_class_factor(std::uint8_t cls, std::uint8_t strength, std::int32_t age) {
    switch (cls) {
        case 0:
            if (strength < 12) {
                if (age < 21) return 1.8;
                if (age <= 25) return 1.55;
                if (age <= 29) return 1.3;
            }
            return 1.0;
        case 1:
            if (strength < 11) {
                if (age < 21) return 1.4;
                if (age <= 25) return 1.2;
            }
            return 1.0;
        case 2: return strength < 10 && age < 26 ? 1.05 : 1.0;
        case 3: return strength < 7 && age < 26 ? 0.8 : 1.0;
        case 4: return strength < 6 && age < 26 ? 0.6 : 1.0;
        default: return 1.0;
    }
}

// Below 100,000 to thousands, below 1,000,000 to ten thousands, else to 50,000. The band is
// chosen on the unsigned reading, so negative amounts take the widest band and are cut toward
// zero.
std::int32_t round_price(std::int32_t amount) {
    const auto u = static_cast<std::uint32_t>(amount);
    const std::int32_t step = u < 100'000 ? 1'000 : u < 1'000'000 ? 10'000 : 50'000;
    return amount - amount % step;
}

// Multiplies as unsigned because signed overflow would be undefined; an oversized product wraps
// around.
std::int64_t value_wrapping_mul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

std::int64_t value_wrapping_add(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

}  // namespace

std::int64_t ValueRules::market_value(const ValuationInput& in) const {
    // Strengths above 13 share entry 13 and positions above 10 share entry 10.
    double v = value_entry_or_zero(strength_values, std::min<std::size_t>(in.strength, 13)) * 100'000.0 *
               value_entry_or_zero(position_factors, std::min<std::size_t>(in.position, 10));
    v = v * value_class_factor(in.class_byte, in.strength, in.age);

    static constexpr std::array<double, 7> kOlder{0.96, 0.9, 0.78, 0.66, 0.54, 0.3, 0.22};  // 29..35
    if (in.age >= 29 && in.age <= 35) {
        v = v * kOlder[static_cast<std::size_t>(in.age - 29)];
    } else if (in.age >= 36) {
        v = v * 0.17;
    } else {
        v = v * 1.0;
        // Each year below 25 adds 7 percent, so age 20 adds 35 percent, with the added amount cut
        // to a whole number. Ages 25 to 28 leave the value as it is.
        if (in.age < 25) v = v + std::trunc(static_cast<double>(25 - in.age) * 0.07 * v);
    }

    const bool goalkeeper = in.position == 1;
    // Goalkeepers have their own bonus table, and only their low nine ability bits count.
    std::int32_t p = goalkeeper ? bit_bonuses(goalkeeper_ability_bonuses, in.abilities & 0x1FFu)
                                : bit_bonuses(field_ability_bonuses, in.abilities);
    p += bit_bonuses(trait_bonuses_a, in.traits_low);
    p += bit_bonuses(trait_bonuses_b, in.traits_high);
    p += 5 * std::popcount(in.extras);
    // The points are a percentage on a base of 100, or 120 for a lineup player. Bonuses of 15 in
    // total, two extras bits and a lineup place make 15 + 10 + 120 = 145, which multiplies the
    // value by 1.45.
    p += in.in_lineup != 0 ? 120 : 100;
    v = v * p / 100.0;

    if (in.flag_582 >= 4 && in.strength >= 5) v = 1.1 * v;
    const std::int64_t t = numbers::integer_part<std::int64_t>(v / 12.0);
    // Cuts downward: 9,876 becomes 9,000 and 12,345 becomes 10,000. The next line lifts zero and
    // negative results to 1,000.
    const std::int64_t rounded = t - t % (t < 10'000 ? 1'000 : 5'000);
    return rounded < 1'001 ? 1'000 : rounded;
}

PriceSuggestions ValueRules::price_suggestions(const ValuationInput& input, std::int32_t years,
                                               std::uint32_t month) const {
    const double m = value_entry_or_zero(months, month);
    // The value passes through single precision.
    const double w = static_cast<double>(static_cast<float>(market_value(input)));
    PriceSuggestions s;
    s.base_price = round_price(numbers::integer_part<std::int32_t>(m * w / 3.5));
    // One and a half times the base price, rounded again: 130,000 gives 195,000, which is cut to
    // 190,000. The unsigned product wraps instead of overflowing.
    s.raised_price = round_price(static_cast<std::int32_t>(3u * static_cast<std::uint32_t>(s.base_price) / 2u));
    // With one year the amount is zero, and with fewer it is negative. The subtraction runs in 64
    // bits, so even the smallest `years` cannot overflow.
    s.term_amount = round_price(numbers::integer_part<std::int32_t>(static_cast<double>(years - std::int64_t{1}) * w * 12.0));
    return s;
}

std::uint64_t ValueRules::contract_value(const ValuationInput& input, std::int32_t years, std::uint32_t month) const {
    if (years < 1) return 0;
    const std::int64_t v = market_value(input);
    // Counts the months covered: three years with a month entry of 6 give 2 * 12 + 6 = 30. Two
    // full years then take weights 0 and 1, and the other 6 months take 6/12 of weight 2.
    const std::int64_t d = (std::int64_t{years} - 1) * 12 + value_entry_or_zero(months, month);
    // At most five full years are counted; beyond that, the leftover months use weight 5.
    const std::int64_t k = std::min<std::int64_t>(d / 12, 5);
    std::int64_t weights = 0;
    for (std::int64_t i = 0; i < k; ++i) weights += value_entry_or_zero(year_weights, static_cast<std::size_t>(i));
    const std::int64_t full = value_wrapping_mul(v, weights);
    const std::int64_t part =
        value_wrapping_mul(value_wrapping_mul(v, d % 12), value_entry_or_zero(year_weights, static_cast<std::size_t>(k))) / 12;
    // Dividing before multiplying drops the remainder, so 1,004 becomes 200 * 4 = 800. Swapping
    // the steps would change results.
    const std::int64_t total = value_wrapping_add(full, part) / 5 * 4;
    return static_cast<std::uint64_t>(std::clamp<std::int64_t>(total, 0, kContractValueLimit));
}

namespace players {

// Lower ability sums give higher classes. If the first three sum to 280, s is 80 and passes the
// first test; four more summing to 380 make it 160, which is class 2.
std::uint64_t mood_class(const Player& player) {
    const auto e = player.effective_abilities();
    std::int64_t s = std::int64_t{e[0]} + e[1] + e[2] - 200;
    if (s < 70) return 3;
    s = s + e[3] + e[4] + e[5] + e[6] - 300;
    if (s < 170) return 2;
    if (s < 201) return 1;
    return 0;
}

ValuationInput valuation_input(const Player& player, std::int32_t age, std::uint8_t in_lineup) {
    ValuationInput in;
    in.age = age;
    in.traits_low = static_cast<std::uint16_t>(player.trait_flags());
    in.traits_high = static_cast<std::uint16_t>(player.trait_flags() >> 16);
    in.abilities = player.abilities();
    in.extras = player.word_428();
    in.strength = player.category();
    in.position = static_cast<std::uint8_t>(player.position());
    in.class_byte = player.class_514();
    in.flag_582 = player.flag_582();
    in.in_lineup = in_lineup;
    return in;
}

PlayerValuation player_valuation(const Player& player, std::int32_t age, std::int32_t rating,
                                 const ValueRules& rules, std::uint8_t in_lineup, std::uint16_t season_year) {
    constexpr std::string_view kAccessor = "player_valuation";
    const ValuationInput in = valuation_input(player, age, in_lineup);
    PlayerValuation v;
    v.mood_class = mood_class(player);
    v.value = rules.market_value(in);
    v.age = age;
    v.traits = player.trait_flags();
    v.salary = player.value_thousands();
    v.match_bonus = player.money_hundreds();
    v.scoring_bonus = player.money_value();
    v.asking_price = player.asking_price();
    v.contract_flags = player.flags_318();
    // Only the low bytes of the last contract year and of the season year take part.
    const auto left = static_cast<std::int8_t>(static_cast<std::uint8_t>(player.contract_word()) -
                                               static_cast<std::uint8_t>(season_year));
    // The signed 8-bit difference survives a wrap of the low byte: 2 minus 255 reads as 3 years.
    // Expired contracts give 0.
    v.years_left = left > 0 ? static_cast<std::uint8_t>(left) : 0;
    v.rating = rating;
    v.person_link = player.person_link();
    v.abilities = player.abilities();
    v.word_422 = player.get_at<records::U16>(422, kAccessor);
    v.word_504 = player.bits_504();
    v.season_total = player.per_game_total();
    v.strength = player.category();
    v.position = in.position;
    v.class_byte = player.class_514();
    v.byte_320 = player.get_at<records::U8>(320, kAccessor);
    v.season_matches = player.honours_value_603();
    v.flag_591_7 = static_cast<std::uint8_t>(player.flags_591() >> 7);
    return v;
}

std::uint64_t squad_contract_costs(const World& world, const Team& team, const ValueRules& rules, const Date& date,
                                   const std::array<std::int16_t, 11>& lineup) {
    const std::uint16_t season_year = world.globals.season_year();
    std::uint64_t total = 0;
    for (const std::uint16_t id : team.squad()) {
        if (id == 0 || id > kLastWorldPlayer || id >= world.players.size()) continue;
        const Player& p = world.players[id];
        const auto position = static_cast<std::uint8_t>(p.position());
        // A player is regular only if the lineup slot of his own position holds his id. The
        // position test comes first because it guards the index into the 11 slots.
        const bool regular = position <= 10 && static_cast<std::uint16_t>(lineup[position]) == id;
        const ValuationInput in = valuation_input(p, age_on(p.birth_date(), date), regular ? 1 : 0);
        // The contract year is the low 12 bits of the word; the higher bits must be masked off
        // before subtracting.
        const std::int32_t years = static_cast<std::int32_t>(p.contract_word() & 0x0FFFu) - season_year;
        total += rules.contract_value(in, years, date.month);
        // Stops at the cap, so the remaining squad members are not valued once it is exceeded.
        if (total > kSquadCostLimit) return kSquadCostLimit;
    }
    return total;
}

}  // namespace players
}  // namespace qz
