/*
 * Pins down the arithmetic of contract talks: the salary a player expects, how he rates an offer
 * or his current contract, and what dismissing him costs. A small hand-made rule table and one
 * reference forward give round numbers, and the cases mostly change one input at a time so that a
 * wrong factor shows up by itself. The expected salary feeds the ratings, so a change to it moves
 * the offer and contract results as well. Results are whole numbers with the fraction cut off,
 * which several cases depend on.
 */
#include "qz_core/world/rules/contract_rules.hpp"

#include <gtest/gtest.h>

#include "qz_core/players/offer_satisfaction.hpp"

namespace qz {
namespace {

// The tables hold just enough non-zero entries for the cases below. Changing one shifts the
// expected values of several tests, because they share the same forward.
ContractRules rules() {
    ContractRules r;
    // One row per age group, with the coefficients c0 to c3 in order. Age 28 uses the second row
    // and 31 the third, so a match bonus counts at 28 through c1 = 0.5 and the asking price counts
    // at 31 through c3 = 20.
    r.age_coefficients = {{100, 0, 0, 0}, {100, 0.5, 10, 0}, {100, 0, 0, 20}, {100, 0, 0, 0}};
    // Only the youngest group discounts later years. Age 28 weighs every year 1, which keeps the
    // length of a contract out of the other offer cases.
    r.year_weights = {{1.0f, 0.75f, 0.5f, 0.25f}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    // Indexed by strength, in thousands: entry 11 is 100 and gives the forward his 100,000.
    r.strength_salaries.assign(16, 0);
    r.strength_salaries[9] = 46;
    r.strength_salaries[10] = 43;
    r.strength_salaries[11] = 100;
    r.strength_salaries[12] = 38;
    r.strength_salaries[13] = 3;
    // The entry is read as a signed 16-bit number, so the salary would fall below zero without the
    // lower limit of 5,000.
    r.strength_salaries[14] = 0xFFF6;  // -10
    r.position_factors.assign(11, 1.0);
    r.position_factors[2] = 1.1;
    r.position_factors[3] = 1.4;
    r.ability_bonuses.assign(32, 0);
    r.ability_bonuses[0] = 10;       // field players, bit 0
    r.ability_bonuses[16] = 50;      // goalkeepers, bit 0
    r.trait_bonuses_a.assign(32, 0);
    r.trait_bonuses_a[16 + 1] = 20;  // goalkeepers, bit 1
    // This table has no separate goalkeeper half: its entry 2 belongs to bit 2 of the upper 16
    // trait bits and counts for field players too.
    r.trait_bonuses_b.assign(16, 0);
    r.trait_bonuses_b[2] = 30;
    // Months left in the running contract year, indexed by month number. The tests use month 1 for
    // 0 months, 2 for 6 and 3 for 8.
    r.months = {0, 0, 6, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return r;
}

// A 28-year-old forward of class 9 and strength 11: expected salary 100,000 (k = 100, q = 1000).
PlayerValuation forward() {
    PlayerValuation v;
    v.age = 28;
    v.strength = 11;
    v.position = 10;
    v.class_byte = 9;
    // Squad members are told apart by this link, so a member with link 7 is the player himself and
    // never his own rival.
    v.person_link = 7;
    // Two years left keep the offer from being halved, which happens at 0 and, without flag 0x20,
    // at 1.
    v.years_left = 2;
    return v;
}

// Each call starts from a fresh forward, so no case inherits another's change.
template <class F> PlayerValuation changed(F change) {
    PlayerValuation v = forward();
    change(v);
    return v;
}

TEST(ContractRules, ExpectedSalary) {
    const ContractRules r = rules();
    struct Case {
        const char* name;
        PlayerValuation v;
        std::int32_t expected;
    };
    // The salary is rounded down to a multiple of 5,000, not to the nearest: 38 x 1.4 = 53.2
    // thousand gives 50,000, where the nearest step would be 55,000. The lowest result is 5,000.
    // Strength 9 gives 46 thousand, and the factor 1.1 of classes 2 and 5 lifts it to 50.6, just
    // over the next step; without it the result stays at 45,000.
    const Case cases[] = {
        {"plain", forward(), 100'000},
        {"47,300 becomes 45,000", changed([](auto& v) { v.strength = 10; v.position = 2; }), 45'000},
        {"53,200 becomes 50,000", changed([](auto& v) { v.strength = 12; v.position = 3; }), 50'000},
        {"3,000 becomes 5,000", changed([](auto& v) { v.strength = 13; }), 5'000},
        {"a negative table entry", changed([](auto& v) { v.strength = 14; }), 5'000},
        {"strength past the table", changed([](auto& v) { v.strength = 16; }), 5'000},
        {"position past 10: factor 1", changed([](auto& v) { v.position = 0; }), 100'000},
        {"class 0 at 20, and 5 % a year below 25", changed([](auto& v) { v.class_byte = 0; v.age = 20; }), 180'000},
        {"class 0 at 27", changed([](auto& v) { v.class_byte = 0; v.age = 27; }), 120'000},
        {"class 2 below strength 10: 50,600", changed([](auto& v) { v.class_byte = 2; v.strength = 9; }), 50'000},
        {"class 5 below strength 10", changed([](auto& v) { v.class_byte = 5; v.strength = 9; }), 50'000},
        {"class 4 at 28: no factor", changed([](auto& v) { v.class_byte = 4; v.strength = 9; }), 45'000},
        {"class 2 at strength 10: no factor", changed([](auto& v) { v.class_byte = 2; v.strength = 10; v.position = 2; }), 45'000},
        {"33", changed([](auto& v) { v.age = 33; }), 80'000},
        {"36", changed([](auto& v) { v.age = 36; }), 60'000},
        {"a field player's ability bit", changed([](auto& v) { v.abilities = 1; }), 110'000},
        {"a goalkeeper's ability bit", changed([](auto& v) { v.abilities = 1; v.position = 1; }), 150'000},
        {"a goalkeeper's traits of both halves", changed([](auto& v) { v.traits = 0x00040002; v.position = 1; }), 150'000},
        {"a field player's traits", changed([](auto& v) { v.traits = 0x00040002; }), 130'000},
    };
    for (const Case& c : cases) EXPECT_EQ(r.expected_salary(c.v), c.expected) << c.name;
}

TEST(ContractRules, BonusRatio) {
    const ContractRules r = rules();
    const auto ratio = [&r](const PlayerValuation& v, std::vector<SquadMember> members, std::uint8_t level = 0) {
        ContractContext ctx;
        ctx.members = std::move(members);
        ctx.league_level = level;
        return r.bonus_ratio(v, ctx, 50, 34.0);
    };
    // 34 x 50 x 0.5 / (1000 / 2) = 1.7.
    EXPECT_EQ(ratio(forward(), {}), (std::pair<double, std::uint32_t>{1.7, 1000}));
    // The divisor of q grows from 2 at league level 0 to 3 at level 1 and 4 at level 7, so the
    // same bonus is worth more: 1.7, 2.55 and 3.4.
    EXPECT_DOUBLE_EQ(ratio(forward(), {}, 1).first, 34 * 50 * 0.5 / (1000 / 3.0));
    EXPECT_DOUBLE_EQ(ratio(forward(), {}, 7).first, 34 * 50 * 0.5 / (1000 / 4.0));
    // A member is given as link, position and strength. A rival is someone else in the same
    // position who is at least as strong, so equal strength already counts and strength 10 does
    // not.
    const SquadMember himself{7, 10, 11};
    const SquadMember rival{8, 10, 11};
    const SquadMember weaker{9, 10, 10};
    const SquadMember other{20, 5, 12};
    EXPECT_DOUBLE_EQ(ratio(forward(), {himself, weaker}).first, 1.7);
    EXPECT_DOUBLE_EQ(ratio(forward(), {himself, rival}).first, 1.7 * 0.85);
    // Two rivals and 13 stronger players elsewhere make 15 and still give 0.75. One more makes 16
    // and lowers the factor to 0.6.
    std::vector<SquadMember> squad{rival, rival};
    squad.insert(squad.end(), 13, other);
    EXPECT_DOUBLE_EQ(ratio(forward(), squad).first, 1.7 * 0.75);
    squad.push_back(other);  // two rivals and 14 stronger others: 16
    EXPECT_DOUBLE_EQ(ratio(forward(), squad).first, 1.7 * 0.6);
    // Bit 2 raises the ratio and bit 4 lowers it. With both set, as in 6, the raise wins and the
    // factors are not multiplied.
    EXPECT_DOUBLE_EQ(ratio(changed([](auto& v) { v.word_504 = 2; }), {}).first, 1.7 * 1.1);
    EXPECT_DOUBLE_EQ(ratio(changed([](auto& v) { v.word_504 = 4; }), {}).first, 1.7 * 0.8);
    EXPECT_DOUBLE_EQ(ratio(changed([](auto& v) { v.word_504 = 6; }), {}).first, 1.7 * 1.1);
}

TEST(ContractRules, OfferSatisfaction) {
    const ContractRules r = rules();
    struct Case {
        const char* name;
        PlayerValuation v;
        ContractTerms offer;
        std::vector<SquadMember> members;
        std::int32_t expected;
    };
    // At 28 the satisfaction is the salary in thousands (c0 = 100, k = 100) and every year
    // weighs 1.
    const ContractTerms plain{100, 0, 0, 0, 0, 1};
    // Copies the plain offer before changing it, so each case differs from it only in what its
    // lambda sets.
    const auto terms = [&plain](auto change) {
        ContractTerms t = plain;
        change(t);
        return t;
    };
    // The halving for a low salary starts strictly below half of the expected 100: 40 becomes 20,
    // while 50 stays 50. A scoring bonus of 500 multiplies what is left by 1.5 for a forward, so a
    // halved 50 ends at 75. Years are averaged by weight: two years at 24 give (100 + 75) / 2 =
    // 87.5, cut to 87, and five give (100 + 75 + 50 + 25 + 25) / 5 = 55.
    const Case cases[] = {
        {"plain", forward(), plain, {}, 100},
        {"no years: the value itself", forward(), terms([](auto& t) { t.years = 0; }), {}, 100},
        {"no year left: halved", changed([](auto& v) { v.years_left = 0; }), plain, {}, 50},
        {"one year left without 0x20: halved", changed([](auto& v) { v.years_left = 1; }), plain, {}, 50},
        {"one year left with 0x20", changed([](auto& v) { v.years_left = 1; }), terms([](auto& t) { t.flags = 0x20; }), {}, 100},
        {"halved salary part only", changed([](auto& v) { v.years_left = 1; }),
         terms([](auto& t) { t.scoring_bonus = 500; }), {}, 75},
        {"less than half the expected salary", forward(), terms([](auto& t) { t.salary = 40; }), {}, 20},
        {"half of it", forward(), terms([](auto& t) { t.salary = 50; }), {}, 50},
        {"0x1000", forward(), terms([](auto& t) { t.flags = 0x1000; }), {}, 105},
        {"0x2000", forward(), terms([](auto& t) { t.flags = 0x2000; }), {}, 92},
        {"0x1000 before 0x2000", forward(), terms([](auto& t) { t.flags = 0x3000; }), {}, 105},
        {"0x4000 without rivals", forward(), terms([](auto& t) { t.flags = 0x4000; }), {{7, 10, 11}}, 105},
        {"0x4000 with a rival", forward(), terms([](auto& t) { t.flags = 0x4000; }), {{8, 10, 11}}, 120},
        {"a forward's scoring bonus", forward(), terms([](auto& t) { t.scoring_bonus = 500; }), {}, 150},
        {"another field player's", changed([](auto& v) { v.position = 4; }), terms([](auto& t) { t.scoring_bonus = 500; }), {}, 125},
        {"a goalkeeper's counts nothing", changed([](auto& v) { v.position = 1; }), terms([](auto& t) { t.scoring_bonus = 500; }), {}, 100},
        // At 24 the years weigh 1, 0.75, 0.5 and 0.25 for every later year.
        {"two years at 24", changed([](auto& v) { v.age = 24; }), terms([](auto& t) { t.years = 2; }), {}, 87},
        {"five years at 24: years 4 and 5 with w3", changed([](auto& v) { v.age = 24; }), terms([](auto& t) { t.years = 5; }), {}, 55},
    };
    for (const Case& c : cases) {
        ContractContext ctx;
        ctx.members = c.members;
        ctx.month_index = 1;
        EXPECT_EQ(r.offer_satisfaction(c.v, ctx, c.offer), c.expected) << c.name;
        // The free function must agree with the rule's own method in every case.
        EXPECT_EQ(players::offer_satisfaction(r, c.v, ctx, c.offer), c.expected) << c.name;
    }
}

TEST(ContractRules, AskingPriceAdjustment) {
    const ContractRules r = rules();
    // At 31: expected salary 90,000, so a salary of 90 gives 100, plus c3 = 20 as adjusted. Three
    // years from a month of 0 months: 24 months, H = 10 x 12 x 1.2 = 144.
    PlayerValuation v = changed([](auto& x) { x.age = 31; x.value = 10; });
    ContractContext ctx;
    ctx.month_index = 1;
    struct Case {
        std::uint16_t asking;
        std::int32_t expected;
    };
    // The cases sit on both sides of each step of asking / H. Up to and including 3 H, c3 is
    // multiplied by 0.2, below 1.8 H by 0.3, below 1.4 by 0.4, below 1.3 by 0.6, below 1.1 by 1,
    // below 1 by 1.2 and below 0.8 by 1.5. For 259, just under 1.8 x 144 = 259.2, that is 100 + 20
    // x 0.3 = 106. An asking price of 0 or above 3 H leaves the full 20.
    for (const Case c : {Case{0, 120}, Case{433, 120}, Case{432, 104}, Case{260, 104}, Case{259, 106}, Case{202, 106},
                         Case{201, 108}, Case{188, 108}, Case{187, 112}, Case{159, 112}, Case{158, 120},
                         Case{144, 120}, Case{143, 124}, Case{116, 124}, Case{115, 130}, Case{1, 130}}) {
        const ContractTerms offer{90, 0, 0, c.asking, 0, 3};
        EXPECT_EQ(r.offer_satisfaction(v, ctx, offer), c.expected) << c.asking;
    }
}

TEST(ContractRules, ContractSatisfaction) {
    const ContractRules r = rules();
    // c2 x 1 + c0 x 1 + 50 / 25 (40 match days of a bonus of 50): 10 + 100 + 2.
    const auto base = [] {
        PlayerValuation v = forward();
        v.salary = 100;
        v.match_bonus = 50;
        v.years_left = 0;
        return v;
    };
    struct Case {
        const char* name;
        std::uint16_t flags;
        std::uint16_t salary;
        std::uint16_t scoring;
        std::int64_t expected;
    };
    // Unlike an offer, the current contract is not halved for having no year left or for a low
    // salary: at 40 it gives 4 + 40 + 2 = 46. The flag and scoring factors apply to the whole sum,
    // as in 112 x 1.5 = 168.
    const Case cases[] = {
        {"plain", 0, 100, 0, 112},
        {"0x1000", 0x1000, 100, 0, 117},
        {"no 0x2000 factor", 0x2000, 100, 0, 112},
        {"0x4000 without rivals", 0x4000, 100, 0, 117},
        {"a forward's scoring bonus", 0, 100, 500, 168},
        {"no salary check", 0, 40, 0, 46},
    };
    for (const Case& c : cases) {
        PlayerValuation v = base();
        v.contract_flags = c.flags;
        v.salary = c.salary;
        v.scoring_bonus = c.scoring;
        ContractContext ctx;
        ctx.month_index = 1;
        // With 34 days the bonus part would be 1.7 and the plain case would end at 111 instead of
        // 112.
        ctx.match_days = 34;  // not used: the current contract counts 40
        EXPECT_EQ(r.contract_satisfaction(v, ctx), c.expected) << c.name;
    }
}

TEST(ContractRules, SeverancePay) {
    const ContractRules r = rules();
    struct Case {
        std::uint16_t player;
        std::uint16_t salary;
        std::int8_t years;
        std::uint64_t month;  // 1: 0 months, 2: 6, 3: 8
        bool raised;
        std::int32_t expected;
    };
    // The base is the yearly salary times the months left over 12, with months = 12 x (years - 1)
    // + the month's table entry. The share in tenths adds a part from the player number, here
    // matching its remainder by 3, to a part from the months: player 8 with 6 months gets 60,000 x
    // 0.7 = 42,000. Raised pay is one and a half times that. No years or negative years pay
    // nothing, and the last case stops at the upper limit of 20,000,000.
    const Case cases[] = {
        {7, 120, 1, 3, false, 40'000},   // 8 months, tenths 1 + 4: half of 80,000
        {7, 120, 1, 3, true, 60'000},
        // 8 months at 5: a = 3,333.3333 and half of it 1,666.6666 in single precision; raised,
        // 2,499.9999 is rounded to single precision again before its integer part is taken.
        {7, 5, 1, 3, false, 1'666},
        {7, 5, 1, 3, true, 2'500},
        {6, 120, 1, 3, false, 32'000},
        {8, 120, 1, 2, false, 42'000},   // 6 months: tenths 2 + 5
        {9, 120, 2, 1, false, 36'000},   // 12 months: tenths 0 + 3
        {7, 120, 0, 3, false, 0},
        {7, 120, -2, 3, false, 0},
        {7, 65535, 100, 3, true, 20'000'000},
    };
    for (const Case& c : cases) {
        // The years are an int8_t, which a stream would print as a character, so they are widened
        // for the message.
        EXPECT_EQ(r.severance_pay(c.player, c.salary, c.years, c.month, c.raised), c.expected)
            << c.player << " " << int{c.years} << " " << c.month;
    }
}

}  // namespace
}  // namespace qz
