/*
 * Checks how a player's value is worked out and what is built on it: price suggestions, the value
 * of a contract, the valuation read from a player record and the contract costs of a squad. One
 * table of round numbers feeds the tests, so expected amounts can be followed by hand from
 * strength to value and from there to years and months. The first tests pass the inputs directly,
 * while the later ones store them as bytes in a Player or a World. Rounding, limits and contracts
 * that have run out are covered at each stage.
 */
#include "qz_core/players/value_rules.hpp"

#include <gtest/gtest.h>

#include "qz_core/world/player.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// Strength s is worth strength_values[s] x 100,000 / 12 a month before the factors.
ValueRules value_rules() {
    ValueRules r;
    // Strength 11 gives 120 x 100,000 / 12 = 1,000,000 and strength 12 ten times that. Strength 3
    // gives 9,500, rounded down to 9,000, and strength 4 gives 37,500, rounded down to 35,000. The
    // table ends at index 13, which is why higher strengths are capped there.
    r.strength_values = {1.0, 1.0, 1.0, 1.14, 4.5, 1.19988, 1.4814, 0.0001, 1.0, 1.0, 1.0, 120.0, 1200.0, 1.0};
    r.position_factors.assign(11, 1.0);
    r.field_ability_bonuses.assign(16, 0);
    r.field_ability_bonuses[0] = 0xF6;  // -10
    r.field_ability_bonuses[15] = 20;
    // Goalkeepers have nine bonuses against sixteen for field players, so their ability bits from
    // 9 on have no entry.
    r.goalkeeper_ability_bonuses.assign(9, 10);
    r.trait_bonuses_a.assign(16, 0);
    r.trait_bonuses_a[3] = 30;
    r.trait_bonuses_b.assign(16, 0);
    r.trait_bonuses_b[0] = 40;
    // The weights fall with each contract year: the first counts ten times the value, the sixth
    // five times.
    r.year_weights = {10, 9, 8, 7, 6, 5};
    // Indexed by the month number: month 1 gives 0 months, month 2 gives 6, month 6 gives 26 and
    // month 7 gives 7.
    r.months = {0, 0, 6, 0, 0, 0, 26, 7, 0, 0, 0, 0, 0};
    return r;
}

// A 28-year-old forward of class 9: no factor but his strength's.
ValuationInput plain(std::uint8_t strength) {
    ValuationInput in;
    in.age = 28;
    in.strength = strength;
    in.position = 10;
    in.class_byte = 9;
    return in;
}

TEST(ValueRules, MarketValue) {
    const ValueRules r = value_rules();
    struct Case {
        const char* name;
        ValuationInput input;
        std::int64_t expected;
    };
    // Takes the input by value and returns the changed copy, so each case differs from the plain
    // player only in what its lambda sets.
    const auto with = [](ValuationInput in, auto change) {
        change(in);
        return in;
    };
    // Most cases start from 1,000,000, so the result shows the factor itself. Bonuses in percent
    // add up: 30 and 40 for the two traits give 1,700,000. The class and age factors multiply:
    // 1.55 x 1.07 gives 1,658,500, rounded down to the next 5,000 as 1,655,000. The age adds 7 %
    // at 24 and 35 % at 20.
    const Case cases[] = {
        {"9,999 becomes 9,000", plain(5), 9'000},
        {"12,345 becomes 10,000", plain(6), 10'000},
        {"a tiny value becomes 1,000", plain(7), 1'000},
        {"strength capped at 13", plain(200), 8'000},
        {"28: no age factor", plain(11), 1'000'000},
        {"29", with(plain(11), [](auto& i) { i.age = 29; }), 960'000},
        {"35", with(plain(11), [](auto& i) { i.age = 35; }), 220'000},
        {"36", with(plain(11), [](auto& i) { i.age = 36; }), 170'000},
        {"24, class 0 below strength 12: 1.55 and 7 % more",
         with(plain(11), [](auto& i) { i.age = 24; i.class_byte = 0; }), 1'655'000},
        {"24, class 9: only the 7 %", with(plain(11), [](auto& i) { i.age = 24; }), 1'070'000},
        {"class 1 needs strength below 11", with(plain(11), [](auto& i) { i.age = 20; i.class_byte = 1; }), 1'350'000},
        {"class 1 of 20 below strength 11", with(plain(10), [](auto& i) { i.age = 20; i.class_byte = 1; }), 15'000},
        {"in the line-up: 120 %", with(plain(11), [](auto& i) { i.in_lineup = 1; }), 1'200'000},
        {"field bonus of bit 15", with(plain(11), [](auto& i) { i.abilities = 0x8000; }), 1'200'000},
        {"a negative bonus", with(plain(11), [](auto& i) { i.abilities = 0x0001; }), 900'000},
        {"a goalkeeper's bits 9..15 count nothing",
         with(plain(11), [](auto& i) { i.position = 1; i.abilities = 0xFE00; }), 1'000'000},
        {"a goalkeeper's bit 0", with(plain(11), [](auto& i) { i.position = 1; i.abilities = 0x0001; }), 1'100'000},
        {"traits of both halves", with(plain(11), [](auto& i) { i.traits_low = 0x8; i.traits_high = 0x1; }), 1'700'000},
        {"5 per bit of the extras", with(plain(11), [](auto& i) { i.extras = 0x0101; }), 1'100'000},
        {"byte 582 from 4 and strength from 5: 1.1", with(plain(11), [](auto& i) { i.flag_582 = 4; }), 1'100'000},
        {"byte 582 of 3", with(plain(11), [](auto& i) { i.flag_582 = 3; }), 1'000'000},
    };
    for (const Case& c : cases) EXPECT_EQ(r.market_value(c.input), c.expected) << c.name;
}

TEST(ValueRules, NaNAndHugeValues) {
    ValueRules r = value_rules();
    // NaN is neither below nor above any limit, so a plain range check can let it through. It has
    // to end at the smallest value, 1,000.
    r.strength_values[11] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(r.market_value(plain(11)), 1'000);
    // A double this large does not fit into 64 bits, and converting it directly would be undefined
    // behaviour. It must be limited first and rounded down to a multiple of 5,000 afterwards.
    r.strength_values[11] = 1e300;
    EXPECT_EQ(r.market_value(plain(11)), std::numeric_limits<std::int64_t>::max() -
                                             std::numeric_limits<std::int64_t>::max() % 5'000);
}

TEST(ValueRules, PriceSuggestions) {
    const ValueRules r = value_rules();
    struct Case {
        std::uint8_t strength;  // 3: a value of 9,000; 4: 35,000
        std::int32_t years;
        std::uint32_t month;
        PriceSuggestions expected;
    };
    // The third amount matches 12 x value x (years - 1) before rounding. Two years at 9,000 give
    // 108,000, which becomes 100,000; three years at 35,000 give 840,000; 0 years give -420,000,
    // which becomes -400,000. The first two amounts depend on the month's entry and not on the
    // years.
    const Case cases[] = {
        // 26 x 9,000 / 3.5 = 66,857: base 66,000, raised 99,000 (band of 1,000).
        {3, 2, 6, {66'000, 99'000, 100'000}},
        // 7 x 35,000 / 3.5 = 70,000: raised 105,000, rounded to 100,000 (band of 10,000).
        {4, 3, 7, {70'000, 100'000, 840'000}},
        // Years 0: a negative term amount, cut toward zero to 50,000.
        {4, 0, 7, {70'000, 100'000, -400'000}},
        // A month past the table counts 0 months.
        {4, 1, 40, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.price_suggestions(plain(c.strength), c.years, c.month), c.expected)
            << int{c.strength} << " " << c.years << " " << c.month;
    }
}

TEST(ValueRules, ContractValue) {
    const ValueRules r = value_rules();
    struct Case {
        std::uint8_t strength;  // 11: a value of 1,000,000; 12: 10,000,000
        std::int32_t years;
        std::uint32_t month;  // 1: 0 months, 2: 6 months
        std::uint64_t expected;
    };
    // The running year counts only with the months from the table, so a contract of y years has y
    // - 1 full years, at most five. For three years in month 2 that is 10 + 9 full weights and
    // half of 8, together 23,000,000, and four fifths of it are 18,400,000. Without years left the
    // contract is worth nothing.
    const Case cases[] = {
        {11, 0, 2, 0},
        {11, -3, 2, 0},
        {11, 1, 1, 0},               // d = 0 months
        {11, 1, 2, 4'000'000},       // 6 months of w0: 5,000,000, four fifths
        {11, 3, 2, 18'400'000},      // w0 + w1, and 6 months of w2
        {11, 10, 1, 32'000'000},     // five full years only
        {11, 10, 2, 34'000'000},     // five full years and 6 months of w5
        {11, 40, 2, 34'000'000},     // k stays 5
        {12, 10, 1, 250'000'000},    // 320,000,000 is limited
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.contract_value(plain(c.strength), c.years, c.month), c.expected)
            << int{c.strength} << " " << c.years << " " << c.month;
    }
}

TEST(ValueRules, AgeOn) {
    struct Case {
        std::optional<Date> born;
        Date on;
        std::int32_t age;
    };
    // The age is the difference in years, less one until the birthday is reached. For 1960 and
    // 2001 that is 41, and still 40 on 28 February. An unknown birth date gives 0.
    const std::vector<Case> cases{
        {Date{1995, 6, 14}, Date{2025, 6, 14}, 30},  // the birthday itself counts
        {Date{1995, 6, 15}, Date{2025, 6, 14}, 29},
        {Date{1960, 2, 29}, Date{2001, 2, 28}, 40},  // born on the 29th: a year on only in March
        {Date{1960, 2, 29}, Date{2001, 3, 1}, 41},
        {Date{1960, 2, 29}, Date{2004, 2, 29}, 44},
        {Date{2026, 1, 1}, Date{2025, 6, 14}, 0},    // never negative
        {std::nullopt, Date{2025, 6, 14}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(age_on(c.born, c.on), c.age) << c.on.year << "-" << int{c.on.month} << "-" << int{c.on.day};
    }
}

TEST(PlayerValuation, FieldsFromTheRecord) {
    const ValueRules r = value_rules();
    Player p;
    for (int i = 0; i < 7; ++i) put_u8(p, 623 + i, 100);  // e: 300 and 400 above the bases
    put_u16(p, 304, 120);
    put_u16(p, 306, 15);
    put_u16(p, 308, 25);
    put_u16(p, 310, 300);
    // The low twelve bits, 0x7D2, are the year 2002. Against the season 1999 passed below this
    // leaves three years.
    put_u16(p, 316, 0x17D2);  // 2002 and a flag
    put_u16(p, 318, 0x4020);
    put_u16(p, 412, 77);
    put_u16(p, 420, 0x8000);
    put_u16(p, 422, 0x0102);
    // The two halves are separate trait sets: bit 3 of the low half brings 30 percent and bit 0 of
    // the high half 40.
    put_u32(p, 424, 0x00010008);
    put_u16(p, 448, 31);
    put_u16(p, 504, 6);
    put_u8(p, 508, 11);
    put_u8(p, 509, 10);
    put_u8(p, 514, 9);
    put_u8(p, 320, 140);
    put_u8(p, 603, 12);
    put_u8(p, 591, 0x80);

    const PlayerValuation v = players::player_valuation(p, 28, 14, r, 0, 1999);
    // All seven bytes are 100, so the first sum is 300 - 200 = 100 and the second 100 + 400 - 300
    // = 200, the last number that still belongs to class 1.
    EXPECT_EQ(v.mood_class, 1u);
    EXPECT_EQ(v.value, 1'900'000);  // 100 + 20 + 30 + 40 percent
    EXPECT_EQ(v.age, 28);
    EXPECT_EQ(v.traits, 0x00010008u);
    EXPECT_EQ(v.salary, 120);
    EXPECT_EQ(v.match_bonus, 15);
    EXPECT_EQ(v.scoring_bonus, 25);
    EXPECT_EQ(v.asking_price, 300);
    EXPECT_EQ(v.contract_flags, 0x4020);
    EXPECT_EQ(v.years_left, 3);
    EXPECT_EQ(v.rating, 14);
    EXPECT_EQ(v.person_link, 77);
    EXPECT_EQ(v.abilities, 0x8000);
    EXPECT_EQ(v.word_422, 0x0102);
    EXPECT_EQ(v.word_504, 6);
    EXPECT_EQ(v.season_total, 31);
    EXPECT_EQ(v.strength, 11);
    EXPECT_EQ(v.position, 10);
    EXPECT_EQ(v.class_byte, 9);
    EXPECT_EQ(v.byte_320, 140);
    EXPECT_EQ(v.season_matches, 12);
    EXPECT_EQ(v.flag_591_7, 1);

    // Years left from the low bytes only, as a signed 8-bit difference; 0 when not positive.
    struct Years {
        std::uint16_t word;
        std::uint16_t season;
        std::uint8_t left;
    };
    // 0x0800 against 0x07FE compares 0x00 with 0xFE, and the difference wraps to 2. 0x7F against
    // 0x00 gives 127, the largest result, while 0x80 is read as -128 and gives 0.
    for (const Years y : {Years{0x07D0, 2000, 0}, Years{0x07CF, 2000, 0}, Years{0x0800, 0x07FE, 2},
                          Years{0x077F, 0x0700, 127}, Years{0x0780, 0x0700, 0}}) {
        put_u16(p, 316, y.word);
        EXPECT_EQ(players::player_valuation(p, 28, 0, r, 0, y.season).years_left, y.left) << y.word;
    }
}

TEST(PlayerValuation, MoodClass) {
    struct Case {
        std::uint8_t first_three;
        std::uint8_t other_four;
        std::uint64_t expected;
    };
    // s = 3a - 200 (3 below 70); then s + 4b - 300: 2 below 170, 1 to 200, 0 above.
    for (const Case c : {Case{89, 120, 3}, Case{90, 60, 2}, Case{90, 99, 2}, Case{90, 100, 1},
                         Case{90, 107, 1}, Case{90, 108, 0}}) {
        Player p;
        for (int i = 0; i < 3; ++i) put_u8(p, 623 + i, c.first_three);
        for (int i = 3; i < 7; ++i) put_u8(p, 623 + i, c.other_four);
        EXPECT_EQ(players::mood_class(p), c.expected) << int{c.first_three} << " " << int{c.other_four};
    }
}

TEST(SquadContractCosts, AddsTheSquadAndStopsAtTheLimit) {
    const ValueRules r = value_rules();
    testkit::WorldBuilder b;
    put_u16(b.globals, 66, 2000);
    Team& team = b.teams[4];
    // Writes the fields that the costs are computed from. Calling it again for the same id
    // overwrites them, which the last part of the test uses.
    const auto player = [&b](std::uint16_t id, std::uint8_t strength, std::uint8_t position, std::uint16_t last_year) {
        Player& p = b.players[id];
        put_u8(p, 508, strength);
        put_u8(p, 509, position);
        put_u8(p, 514, 9);
        put_u16(p, 316, last_year);
        put_u8(p, 328, 1);  // born 1 January 1972: 28 on the date below
        put_u8(p, 329, 1);
        put_u16(p, 330, 1972);
    };
    player(11, 11, 10, 2002);   // 2 years, no months in January: w0 x 1,000,000 x 4 / 5
    player(12, 11, 4, 2000);    // no year left: 0
    player(13, 11, 4, 0x37D2);  // 2002 with a flag nibble, which does not count
    // The 0 and the 17001 are no valid players. They must be skipped without ending the walk, or
    // player 13 behind them would be missing from the sum.
    const std::vector<std::uint16_t> ids{11, 0, 12, 17001, 13};
    put_u16(team, 242, static_cast<std::uint16_t>(ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i) put_u16(team, 466 + 2 * i, ids[i]);
    const World w = b.world();
    const Date january{2000, 1, 10};
    std::array<std::int16_t, 11> lineup{};
    EXPECT_EQ(players::squad_contract_costs(w, w.teams[4], r, january, lineup), 2 * 8'000'000u);
    // A regular of his position is valued with 120 %.
    lineup[10] = 11;
    EXPECT_EQ(players::squad_contract_costs(w, w.teams[4], r, january, lineup), 9'600'000u + 8'000'000u);

    // Three players worth 250,000,000 each: exactly 500,000,000.
    for (const std::uint16_t id : {11, 12, 13}) player(id, 12, 4, 2010);
    // A second world is needed because the first was built before these players were changed.
    const World rich = b.world();
    EXPECT_EQ(players::squad_contract_costs(rich, rich.teams[4], r, january, lineup), 500'000'000u);
}

}  // namespace
}  // namespace qz
