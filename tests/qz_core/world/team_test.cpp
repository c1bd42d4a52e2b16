#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "qz_core/finances/finances.hpp"
#include "qz_core/world/team.hpp"
#include "qz_core/world/world.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

void put_i64(Team& t, std::size_t offset, std::int64_t v) {
    t.put_at<std::int64_t>(static_cast<std::int64_t>(offset), v, "test");
}

TEST(Team, NamesStopAtTheirLimitOrTheFirstNul) {
    Team t;
    std::fill(t.bytes.begin(), t.bytes.begin() + 130, std::uint8_t{'A'});
    EXPECT_EQ(t.name(), std::string(124, 'A'));
    EXPECT_EQ(t.merchandise_name(), std::string(110, 'A'));  // to the NUL at 130
    testkit::put_text(t, 0, "Club");
    put_u8(t, 4, 0);
    put_u8(t, 24, 0);
    EXPECT_EQ(t.name(), "Club");
    EXPECT_EQ(t.merchandise_name(), "AAAA");
}

TEST(Team, SquadReadsAtMostFiftyAndSetSquadKeepsEntriesPastTheCount) {
    Team t;
    put_u16(t, 242, 60);
    for (int i = 0; i < 50; ++i) put_u16(t, 466 + 2 * i, static_cast<std::uint16_t>(100 + i));
    EXPECT_EQ(t.squad().size(), 50u);
    EXPECT_EQ(t.squad().back(), 149);

    std::vector<std::uint16_t> sixty(60);
    std::iota(sixty.begin(), sixty.end(), std::uint16_t{1});
    t.set_squad(sixty);
    EXPECT_EQ(t.word_at(32 + 242), 50);
    EXPECT_EQ(t.squad().back(), 50);
    // The fiftieth id lies on the next opponent's club number.
    EXPECT_EQ(t.next_opponent_club(), 50);

    const std::vector<std::uint16_t> three{7, 8, 9};
    t.set_squad(three);
    EXPECT_EQ(t.squad(), three);
    EXPECT_EQ(t.word_at(32 + 466 + 2 * 3), 4);  // kept
    t.set_squad({});
    EXPECT_TRUE(t.squad().empty());
    EXPECT_EQ(t.word_at(32 + 466), 7);
}

TEST(Team, AHumanRunsTheClubWhenTheManagerWordHasItsHighByte) {
    struct Row {
        std::uint16_t word;
        std::optional<std::uint8_t> human;
    };
    for (const Row& r : std::vector<Row>{{0, std::nullopt},
                                         {1, std::nullopt},  // a trainer alone: a computer club
                                         {255, std::nullopt},
                                         {0x0101, 1},
                                         {0x0300, 3},
                                         {0xFF02, 255}}) {
        Team t;
        put_u16(t, 136, r.word);
        EXPECT_EQ(t.managed_by_human(), r.human.has_value()) << r.word;
        EXPECT_EQ(t.human_manager(), r.human) << r.word;
    }
}

TEST(Team, PointsSumWrapsIn16BitsThenClamps) {
    struct Row { std::int16_t a, b; int sum; };
    for (const Row& r : std::vector<Row>{
             {150, 100, 200}, {-5, 3, 0}, {30000, 30000, 0}, {10, 20, 30}, {-30000, -30000, 200}}) {
        Team t;
        put_i16(t, 2360, r.a);
        put_i16(t, 2362, r.b);
        EXPECT_EQ(t.points_sum(), r.sum) << r.a << " + " << r.b;
    }
}

TEST(Team, LicenceFlagsAndRequirementAmounts) {
    Team t;
    put_u8(t, 266, 0x80);
    put_u8(t, 269, 14);
    put_u8(t, 2096, 255);
    put_u8(t, 2097, 3);
    put_u16(t, 2098, 65535);
    put_i16(t, 2100, -2);
    EXPECT_TRUE(t.licence_granted());
    EXPECT_EQ(t.licence_money_2096(), 255'000'000);
    EXPECT_EQ(t.licence_count_2097(), 3000);
    EXPECT_EQ(t.licence_money_2098(), 6'553'500'000);
    EXPECT_EQ(t.licence_value_2100(), -200'000);
    for (int level = 0; level < 8; ++level) {
        put_u8(t, 270, static_cast<std::uint8_t>(level));
        EXPECT_EQ(t.licence_home_check(), level >= 2 && level <= 5) << level;
    }
    put_u8(t, 269, 15);
    put_u8(t, 270, 3);
    EXPECT_FALSE(t.licence_home_check());
}

// Assets of a club whose only money is its cash: service levels, sheets, deposits and loans 0.
TEST(Finances, AssetsCountCashSheetLoansAndActiveDeposits) {
    Team t;
    put_i64(t, 1128, 1'000'000);                  // cash
    put_i32(t, 1320, 5000);                       // share proceeds
    put_i32(t, 1200, -300'000);                   // transfer balance (sheet field 48)
    put_i32(t, 1152 + 8, 70'000);                 // gate income
    put_i32(t, 1152 + 88, 20'000);                // wages
    put_i32(t, 1152 + 100, 1000);                 // fines paid by players: lower the expenses
    put_u8(t, 2105, 1);                           // service level A: 20,000
    put_u8(t, 2106, 9);                           // no such level: free
    put_i64(t, 1392, 400'000);                    // deposit 0, in use
    put_u8(t, 1392 + 15, 1);
    put_i64(t, 1392 + 24, 999'999);               // deposit 1, free
    put_i64(t, 1584 + 8, 500'000);                // loan 0: class 1, base 1000, index 1200
    put_i16(t, 1584 + 16, 1000);
    put_u8(t, 1584 + 18, 1);
    put_u8(t, 1584 + 19, 1);
    put_i64(t, 1584 + 24 + 8, 100'000);           // loan 1: base 0, worth nothing
    put_u8(t, 1584 + 24 + 19, 1);
    const finances::IndexValues index{1000, 1200, 1000, 1000, 1000};

    EXPECT_EQ(finances::service_cost(t), 20'000);
    EXPECT_EQ(finances::deposits_total(t), 400'000);
    EXPECT_EQ(finances::loans_total(t, index), 600'000);
    EXPECT_EQ(finances::season_result(t, -300'000), -300'000 + 70'000 - 19'000 - 20'000);
    EXPECT_EQ(finances::assets(t, index),
              1'000'000 + 5000 + (-300'000 + 70'000 - 19'000 - 20'000) + 600'000 - 400'000);
}

struct LicenceWorld {
    World world;
    Team& team() { return world.teams[0]; }
};

// A club of country 14 whose assets are exactly its cash.
Team licence_club(std::uint8_t level, std::int64_t cash) {
    Team t;
    put_u8(t, 269, 14);
    put_u8(t, 270, level);
    put_u8(t, 252, 2);   // adjustment 0
    put_u8(t, 2133, 2);  // adjustment 0
    put_i64(t, 1128, cash);
    return t;
}

TEST(Team, LicencePercentageByLevelAndAssets) {
    struct Row { std::uint8_t level; std::int64_t assets; int percent; };
    const World w;  // no deals block, all-zero globals
    for (const Row& r : std::vector<Row>{
             {2, -2'000'000, 75}, {2, -1'000'000, 100}, {2, -4'000'000, 0}, {2, -3'999'999, 28},
             {5, -1'500'000, 88},  // e = 15: 100 - (375 - 250) / 10
             {0, -11'999'999, 100}, {0, -12'000'000, 100}, {0, -24'000'001, 0},
             {0, -24'000'000, -20}, {1, -5'999'999, 100}, {1, -6'000'000, 100},
             {1, -6'000'001, 100}, {1, -12'000'001, 0}, {1, -12'000'000, 40}}) {
        const Team t = licence_club(r.level, r.assets);
        EXPECT_EQ(t.licence_percentage(w), r.percent) << int(r.level) << " " << r.assets;
    }
}

TEST(Team, LicencePercentageAdjustmentsAndShortcuts) {
    const World w;
    Team t = licence_club(2, -2'000'000);
    put_u8(t, 252, 0);   // +10
    put_u8(t, 2133, 6);  // -10 ... but G >= 4 of a computer club gives 100 at once
    EXPECT_EQ(t.licence_percentage(w), 100);
    put_u16(t, 136, 0x0100);  // a human's club
    EXPECT_EQ(t.licence_percentage(w), 75);
    put_u8(t, 2133, 1);  // +5
    EXPECT_EQ(t.licence_percentage(w), 90);
    put_u8(t, 252, 7);   // past the table: 0
    EXPECT_EQ(t.licence_percentage(w), 80);
    put_u8(t, 269, 13);
    EXPECT_EQ(t.licence_percentage(w), 100);
}

// Rule set A (first season, cash at most -10,000,000): assets above the cash meet the top two
// levels whatever their size; level 0 also keeps its own limit, level 1 does not.
TEST(Team, LicencePercentageRuleSetAAcceptsAssetsAboveCash) {
    struct Row { std::uint16_t seasons; std::uint8_t level; std::int64_t cash, loan; int percent; };
    for (const Row& r : std::vector<Row>{
             {1, 0, -11'000'000, 1'000'000, 100},
             {1, 0, -11'000'000, 0, 100},          // within the level's limit
             {1, 0, -30'000'000, 1'000'000, 100},  // far below it, but above the cash
             {1, 0, -30'000'000, 0, 0},
             {2, 0, -30'000'000, 1'000'000, 0},    // rule set B
             {1, 0, -9'999'999, 0, 100},
             {1, 1, -11'000'000, 1'000'000, 100},
             {1, 1, -11'000'000, 0, 160 - 110},
             {2, 1, -11'000'000, 1'000'000, 160 - 100},
             {1, 1, -30'000'000, 1'000'000, 100},
         }) {
        World w;
        testkit::put_u16(w.globals, 64, r.seasons);
        w.globals.set_finance_figures({1000, 1000, 1000, 1000, 1000});
        Team t = licence_club(r.level, r.cash);
        put_i64(t, 1584 + 8, r.loan);
        put_i16(t, 1584 + 16, 1000);
        put_u8(t, 1584 + 19, 1);
        ASSERT_EQ(t.licence_assets(w), r.cash + r.loan);
        EXPECT_EQ(t.licence_percentage(w), r.percent)
            << r.seasons << " " << int(r.level) << " " << r.cash << " " << r.loan;
    }
}

TEST(Team, LicenceBalance) {
    const World w;
    Team t = licence_club(2, 0);
    EXPECT_EQ(t.licence_balance(w), 0);  // no requirement bits
    put_u8(t, 267, 0x08);
    put_u8(t, 2096, 2);                  // 2,000,000 - assets 0: positive, so 0
    EXPECT_EQ(t.licence_balance(w), 0);
    put_i64(t, 1128, 3'000'000);         // 2,000,000 - 3,000,000
    EXPECT_EQ(t.licence_balance(w), -1'000'000);

    put_i64(t, 1128, -1'000'000);
    put_u8(t, 267, 0x08 | 0x20 | 0x02 | 0x01);
    put_i32(t, 1200, 500'000);           // the transfer balance, also in the season result
    put_i16(t, 2100, 40);                // 0x20: + 500,000 - 4,000,000
    put_u16(t, 2098, 1);                 // + 100,000 - 50,000
    put_i32(t, 1244, 50'000);            // (sheet field 92: an expense of the season)
    put_u32(t, 1276, 250'000);           // 0x02: - 250,000 (sheet field 124: an expense)
    put_i64(t, 1328, 700'000);           // 0x01: + 200,000 - 700,000 (stadium costs)
    EXPECT_EQ(t.licence_assets(w), -1'000'000 + 500'000 - 50'000 - 250'000 - 700'000);
    // 3,500,000 - 3,500,000 + 50,000 - 250,000 - 500,000
    EXPECT_EQ(t.licence_balance(w), -700'000);
}

TEST(Team, LicenceAssetsCountDealsWhenDeepInDebt) {
    testkit::WorldBuilder b;
    std::vector<std::uint8_t> deals(8 + 40 * 5);
    const auto entry = [&](int i, std::uint8_t c1, std::uint16_t k1, std::uint8_t c2,
                           std::uint16_t k2, std::uint32_t amount, std::uint8_t kind,
                           std::uint16_t asking_price) {
        std::uint8_t* e = deals.data() + 8 + 40 * i;
        e[0] = 1;  // in use
        e[4] = c1;
        e[6] = static_cast<std::uint8_t>(k1);
        e[8] = c2;
        e[10] = static_cast<std::uint8_t>(k2);
        le::put_u32(e + 12, amount);
        le::put_u16(e + 22, asking_price);
        e[37] = kind;  // the deal view's byte 19
    };
    deals[0] = 5;
    entry(0, 14, 3, 16, 1, 1'000'000, 0, 0);    // first party: counts
    entry(1, 16, 1, 14, 3, 200'000, 0, 0x100);  // second party, kind 0: counts
    entry(2, 16, 1, 14, 3, 400'000, 1, 0);      // second party, kind 1: not
    entry(3, 14, 4, 14, 5, 800'000, 0, 0);      // another club
    entry(4, 14, 3, 16, 1, 30'000, 1, 0);       // first party: counts whatever its kind
    b.blocks.emplace_back("0x1be0b40", deals);
    b.teams[0] = licence_club(1, -6'000'000);
    put_u8(b.teams[0], 265, 3);
    const World w = b.world();
    EXPECT_EQ(w.teams[0].licence_assets(w), -6'000'000 + 1'230'000);
    Team above = w.teams[0];
    put_i64(above, 1128, -5'999'999);  // above the level's limit: no deals counted
    EXPECT_EQ(above.licence_assets(w), -5'999'999);
    Team abroad = w.teams[0];
    put_u8(abroad, 269, 15);
    EXPECT_EQ(abroad.licence_assets(w), -6'000'000);
}

}  // namespace
}  // namespace qz
