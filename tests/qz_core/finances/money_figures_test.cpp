#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qz_core/finances/money_figures.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::put_i16;
using testkit::put_i32;
using testkit::put_i64;
using testkit::put_u16;
using testkit::put_u8;


// A world of 100 player slots (no save behind it) and one club, team 0, whose squad the test
// fills.
struct Club {
    World world;

    Club() {
        world.players = PlayerBlocks({BlockBytes(std::vector<std::uint8_t>(820 * 100))}, 100);
        world.teams.resize(1);
    }
    Team& team() { return world.teams[0]; }

    // Adds a player to the squad: salary in thousands, match bonus in hundreds, strength.
    void add(std::uint16_t id, std::uint16_t salary, std::uint16_t bonus, std::uint8_t strength) {
        Player& p = world.players[id];
        put_u16(p, 304, salary);
        put_u16(p, 306, bonus);
        put_u8(p, 508, strength);
        append(id);
    }
    void append(std::uint16_t id) {
        std::vector<std::uint16_t> ids = team().squad();
        ids.push_back(id);
        team().set_squad(ids);
    }
};

TEST(MoneyFigures, CollectSquadSkipsIdsOfNoPlayer) {
    Club c;
    const std::vector<std::uint16_t> ids{5, 0, 7, 100, 60000, 5};
    const auto squad = finances::collect_squad(ids, c.world);
    ASSERT_EQ(squad.size(), 3u);
    EXPECT_EQ(squad[0], &c.world.players[5]);
    EXPECT_EQ(squad[1], &c.world.players[7]);
    EXPECT_EQ(squad[2], &c.world.players[5]);
}

TEST(MoneyFigures, WageBillCountsTheTwentyStrongest) {
    Club c;
    EXPECT_EQ(finances::wage_bill(c.world, c.team(), 18), 0);
    for (std::uint16_t id = 1; id <= 19; ++id) c.add(id, 1, 0, 90);
    // A tie for the 20th place: the later squad player counts.
    c.add(20, 1, 10, 50);
    c.add(21, 1, 30, 50);
    const std::int32_t salaries = 21 * 1'000;
    EXPECT_EQ(finances::wage_bill(c.world, c.team(), 18), salaries + (200 * 18 - 200) * (14 * 30 / 20));
    // A league of one team plays no matches; of none, a negative bonus part.
    EXPECT_EQ(finances::wage_bill(c.world, c.team(), 1), salaries);
    EXPECT_EQ(finances::wage_bill(c.world, c.team(), 0), salaries - 200 * (14 * 30 / 20));
    // With fewer than 20 the mean is over all of them, rounding towards zero.
    Club few;
    few.add(1, 2, 5, 10);
    few.add(2, 3, 6, 80);
    few.add(3, 0, 0, 80);
    EXPECT_EQ(finances::wage_bill(few.world, few.team(), 10), 5'000 + 1'800 * (14 * 11 / 3));
}

TEST(MoneyFigures, LevyOnlyForCountryFourteen) {
    Club c;
    c.add(1, 1, 0, 0);
    c.add(2, 1, 0, 0);
    c.add(3, 1, 0, 0);
    c.append(0);  // no player
    EXPECT_EQ(finances::bonus_wage_total(c.world, c.team()), 0);
    put_u8(c.team(), 269, 14);
    EXPECT_EQ(finances::bonus_wage_total(c.world, c.team()), 300);
    c.add(4, 1'000, 0, 0);
    EXPECT_EQ(finances::bonus_wage_total(c.world, c.team()), 300 + 120'000);
}

TEST(MoneyFigures, BonusEstimate) {
    Club c;
    Team& t = c.team();
    put_u16(t, 2066, 100);  // r0
    put_u16(t, 2068, 200);  // r1
    put_u16(t, 2070, 300);  // r2
    put_u16(t, 2072, 400);  // r3
    put_u16(t, 2074, 600);  // r4
    put_i32(t, 2080, 1'000);
    put_i32(t, 2084, 2'000);
    put_i32(t, 2088, 3'000);
    put_i32(t, 2092, 500);
    // Class 0 at league level 0, no squad: the class part alone, with the championship bonus
    // counted for no player.
    const std::uint32_t t0 = 300 * 14 * (150 * (66 + 8 * 5)) / 300;
    EXPECT_EQ(finances::estimate_for_class(c.world, t, 18), t0);

    c.add(1, 0, 10, 0);
    c.add(2, 0, 20, 0);
    EXPECT_EQ(finances::estimate_for_class(c.world, t, 18), 2u * 500 + t0 + 2 * 1'000 + (30 * 17 * 2 / 2) * 1'400);

    // Class 2 (group 1, the mean of r0..r2), adjustment +30 %: championship bonus (class below
    // 2) no longer, the European place bonus (class 1..3) yes.
    put_u8(t, 277, 2);
    put_i16(t, 2076, 90);
    const std::int64_t f2 = 200 * (60 + 8 * 4);
    const std::uint32_t t2 = static_cast<std::uint32_t>(390 * 14 * f2 / 300);
    EXPECT_EQ(finances::estimate_for_class(c.world, t, 18), 2u * 500 + t2 + 2 * 2'000 + 510 * 1'400);

    // A class byte above 11 counts as 11 (group 4): the mean of r3 and r4; below league level 0
    // the promotion bonus needs a class of at most 3 and bit 7 of the flags.
    put_u8(t, 277, 200);  // -56 as signed: class 0 for the rates, raw below 2
    put_u8(t, 270, 1);
    put_u16(t, 2130, 0x80);
    const std::int64_t f0 = 150 * (66 + 8 * 5);
    EXPECT_EQ(finances::estimate_for_class(c.world, t, 18),
              2u * 500 + static_cast<std::uint32_t>(390 * 14 * f0 / 300) + 2 * 3'000 + 510 * 1'400);
    put_u8(t, 277, 12);
    const std::int64_t f11 = 500 * (10 + 8 * 1);
    EXPECT_EQ(finances::estimate_for_class(c.world, t, 18),
              2u * 500 + static_cast<std::uint32_t>(390 * 14 * f11 / 300) + 510 * 1'400);
}

// The class part is taken whole before it is cut to 32 bits: with the adjustment at 32,767,
// 33,067 x 14 x 148,400 / 300 = 228,999,997 (wrapped before the division it would be -64,925).
// The season start plans with the same figure, counting its stored squad count.
TEST(MoneyFigures, BonusEstimateAtALargeAdjustment) {
    Club c;
    Team& t = c.team();
    put_u16(t, 2066, 1'600);
    put_u16(t, 2068, 1'200);
    put_i16(t, 2076, 32'767);
    put_i32(t, 2080, 160'000);
    c.add(1, 0, 10, 0);
    c.add(2, 0, 20, 0);
    const std::uint32_t class_part = 228'999'997;
    EXPECT_EQ(finances::estimate_for_class(c.world, t, 18), class_part + 2 * 160'000 + 510 * 1'400);
    EXPECT_EQ(finances::estimate_for_class(c.world, t, 18, 60), class_part + 60 * 160'000 + (30 * 34 / 60) * 1'400);
}

TEST(MoneyFigures, TenthsShare) {
    struct Case {
        std::uint16_t amount, flags, share;
    };
    for (const Case c : std::vector<Case>{{0, 0, 1}, {0, 4, 1}, {0, 8, 1}, {6, 4, 1}, {7, 4, 1}, {20, 4, 3},
                                          {20, 8, 4}, {20, 0, 2}, {20, 12, 4}, {9, 0, 1}, {65535, 0, 6553}}) {
        EXPECT_EQ(finances::tenths_share(c.amount, c.flags), c.share) << c.amount << " " << c.flags;
    }
}

TEST(MoneyFigures, ReserveCheckStates) {
    struct Case {
        std::uint8_t league;
        std::uint16_t flags;
        std::int64_t cash, deposits, loans, result_2288;
        int state;
    };
    for (const Case c : std::vector<Case>{
             {2, 0x80, 9'000'000, 0, 0, 0, 0},
             {1, 0x7F, 9'000'000, 0, 0, 0, 1},
             {0, 0x80, 1'999'999, 0, 0, 0, 2},
             {0, 0x80, 2'000'000, 10, 5, 0, 3},
             {0, 0x80, 2'000'000, 5, 5, -1, 4},
             {1, 0x80, 2'000'000, 5, 10, 0, -1},
         }) {
        Team t;
        put_u8(t, 270, c.league);
        put_u16(t, 2130, c.flags);
        put_i64(t, 2288, c.result_2288);
        finances::BankSummary s;
        s.cash = c.cash;
        s.deposits = c.deposits;
        s.loans = c.loans;
        EXPECT_EQ(finances::reserve_check(s, t), (finances::ReserveCheck{c.state, 2'000'000})) << c.state;
    }
}

TEST(MoneyFigures, OfferValue) {
    using finances::ShareOffer;
    EXPECT_EQ(finances::offer_value(0, 0, 4'999, 0, 0), (ShareOffer{false, 0}));
    EXPECT_EQ(finances::offer_value(0, 0, 5'000, 0, 0), (ShareOffer{true, 100}));
    EXPECT_EQ(finances::offer_value(10'000'000, 5'000'000, 3'000'000, 1'000'000, 2'000'000),
              (ShareOffer{true, (10'000'000 / 5 + 1'000'000 + 3'000'000 + 1'000'000 + 400'000) / 50 / 100 * 100}));
    EXPECT_EQ(finances::offer_value(0, 0, 100'000'000'000, 0, 0), (ShareOffer{true, 5'000'000}));
    // A sum past the i32 range of the count wraps, as the classic count did.
    EXPECT_EQ(finances::offer_value(0, 0, 400'000'000'000, 0, 0), (ShareOffer{false, 5'000'000}));
    EXPECT_EQ(finances::offer_value(0, 0, -1'000'000, 0, 0), (ShareOffer{false, 5'000'000}));
}

TEST(MoneyFigures, AmountSteps) {
    EXPECT_EQ(finances::amount_steps(99).size(), 2u);
    EXPECT_EQ(finances::amount_steps(-5), finances::amount_steps(0));
    EXPECT_EQ(finances::amount_steps(100).size(), 4u);
    EXPECT_EQ(finances::amount_steps(9'999'999), finances::amount_steps(1'000'000));
    EXPECT_EQ(finances::amount_steps(10'000'000).front(), (finances::StepSegment{100'000, 10'000}));

    const auto scale = finances::amount_steps(2'000'000);
    EXPECT_EQ(finances::step_position(scale, 2'000'000), 138);
    EXPECT_EQ(finances::step_position(scale, 0), 0);
    EXPECT_EQ(finances::step_position(scale, 10'000), 5);
    EXPECT_EQ(finances::step_position(scale, 15'000), 6);
    for (const std::int64_t p : {0, 1, 5, 6, 22, 23, 62, 63, 138}) {
        EXPECT_EQ(finances::step_position(scale, finances::step_amount(scale, p)), p) << p;
    }
    EXPECT_EQ(finances::step_amount(scale, 138), 2'000'000);
    EXPECT_EQ(finances::step_amount(scale, 23), 100'000);
    EXPECT_EQ(finances::step_position(finances::amount_steps(5'000'000), 5'000'000), 5 + 18 + 40 + 225);
}

}  // namespace
}  // namespace qz
