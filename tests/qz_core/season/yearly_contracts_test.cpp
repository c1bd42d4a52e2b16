#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "qz_core/season/settlement.hpp"
#include "season_start_fixture.hpp"
#include "support/full_size_world.hpp"

namespace qz {
namespace yearly_contracts_tests {

using namespace season_start_fixture;

// One club of nation 14 (country class 0 unless said) at the level, run by the computer unless
// a manager word is given.
testkit::WorldBuilder club_at(std::uint8_t level, std::uint16_t manager_word = 0) {
    testkit::WorldBuilder b = one_country(1);
    testkit::put_u16(b.globals, 84, 7);  // July
    testkit::put_u8(b.teams[0], 270, level);
    testkit::put_u16(b.teams[0], 136, manager_word);
    return b;
}

// The full-size world's human clubs are run by humans as the season start sees them: they keep
// their contracts (bytes 2040..2063), which every computer club of a league gets anew.
TEST(YearlyContracts, TheFullSizeWorldsHumanClubsKeepTheirContracts) {
    const auto& full = testkit::full_size_world();
    const World before = full.builder.world();
    World w = before;
    GameRng rng = GameRng::from_seed(3);
    settlement::yearly_contracts(w, rng);
    const auto contracts = [](const Team& t) { return std::vector<std::uint8_t>(t.bytes.begin() + 2040, t.bytes.begin() + 2064); };
    for (const auto& [position, club] : testkit::kFullSizeHumanClubs) {
        const auto t = static_cast<std::size_t>(testkit::kFullSizeCountries[position].first_team + club);
        ASSERT_TRUE(before.teams[t].managed_by_human());
        EXPECT_EQ(contracts(w.teams[t]), contracts(before.teams[t])) << t;
    }
    std::size_t renewed = 0;
    for (std::size_t t = 0; t < w.teams.size(); ++t) {
        if (!before.teams[t].managed_by_human() && contracts(w.teams[t]) != contracts(before.teams[t])) ++renewed;
    }
    EXPECT_GT(renewed, 100u);
}

TEST(YearlyContracts, FixedFiguresByLevel) {
    struct Case {
        const char* name;
        std::uint8_t level;
        std::uint16_t manager_word;
        std::uint16_t flags;
        std::int32_t league_income, base_900, sum_908, fee_968, bonus_916;
    };
    const Case cases[] = {
        {"top computer club", 0, 0, 0, 8'000'000, 400'000, 200'000, 72'000, 0},
        {"top human club", 0, 256, 0, 8'000'000, 200'000, 200'000, 72'000, 0},
        {"top computer club with bit 0x1000", 0, 0, 0x1000, 8'000'000, 1'400'000, 200'000, 72'000, 0},
        {"second level human", 1, 256, 0x8000, 5'000'000, 100'000, 50'000, 24'000, 0},
        {"level 11 with bit 0x20", 11, 0, 0x20, 0, 0, 50'000, 12'000, 600'000},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = club_at(c.level, c.manager_word);
        testkit::put_u16(b.teams[0], 240, c.flags);
        testkit::put_i32(b.teams[0], 1000, 77);  // the plan sheet is cleared
        World w = b.world();
        GameRng rng = GameRng::from_states(4, 5);
        settlement::yearly_contracts(w, rng);
        const Team& t = w.teams[0];
        EXPECT_EQ(i32(t, 912), c.league_income) << c.name;
        EXPECT_EQ(i32(t, 900), c.base_900) << c.name;
        EXPECT_EQ(i32(t, 908), c.sum_908) << c.name;
        EXPECT_EQ(i32(t, 968), c.fee_968) << c.name;
        EXPECT_EQ(i32(t, 916), c.bonus_916) << c.name;
        EXPECT_EQ(i32(t, 1176), c.league_income) << c.name;
        EXPECT_EQ(i32(t, 1180), c.bonus_916) << c.name;
        EXPECT_EQ(i32(t, 2112), 2'000'000) << c.name;
        EXPECT_EQ(i32(t, 2116), 2'000'000) << c.name;
        EXPECT_EQ(u16(t, 1770), 50) << c.name;
        EXPECT_EQ(i32(t, 1000), 0) << c.name;
    }
}

TEST(YearlyContracts, PriceFiguresAndSeasonBonuses) {
    struct Case {
        std::uint8_t level, slot;
        std::int32_t bonus_2080, bonus_2084, bonus_2092;
    };
    // Price base 80 for class 0 at level 0; 30 at level 1.
    const Case cases[] = {
        {0, 3, 160'000, 80'000, 0},
        {0, 15, 160'000, 80'000, 100'000},
        {1, 15, 0, 0, 45'000},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = club_at(c.level);
        testkit::put_u8(b.teams[0], 271, c.slot);
        World w = b.world();
        GameRng rng = GameRng::from_states(4, 5);
        settlement::yearly_contracts(w, rng);
        const Team& t = w.teams[0];
        if (c.level == 0) {
            EXPECT_EQ(u16(t, 2066), 1600);
            EXPECT_EQ(u16(t, 2068), 1200);
            EXPECT_EQ(u16(t, 2070), 900);
            EXPECT_EQ(u16(t, 2072), 800);
            EXPECT_EQ(u16(t, 2074), 600);
        }
        EXPECT_EQ(i32(t, 2080), c.bonus_2080) << int(c.level) << " " << int(c.slot);
        EXPECT_EQ(i32(t, 2084), c.bonus_2084) << int(c.level) << " " << int(c.slot);
        EXPECT_EQ(i32(t, 2092), c.bonus_2092) << int(c.level) << " " << int(c.slot);
    }
}

// The plan's expected bonuses follow the finance screens' estimate, also where the class part
// leaves 32 bits: a top club of class 0 (price figures 1600 and 1200, so a base of 1,400 x 106)
// with last season's adjustment at 32,767 plans 33,067 x 14 x 148,400 / 300 = 228,999,997,
// where a product wrapped at 32 bits before the division gave -64,925. The per-player bonuses
// count the stored squad count, the match bonuses are summed over the squad ids read.
TEST(YearlyContracts, ExpectedBonusesAtALargeAdjustment) {
    struct Case {
        std::uint16_t stored_count;
        std::int32_t expected;
    };
    const std::int32_t class_part = 228'999'997;
    const Case cases[] = {
        {2, class_part + 2 * 160'000 + (30 * 17 * 2 / 2) * 1'400},
        {60, class_part + 60 * 160'000 + (30 * 17 * 2 / 60) * 1'400},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = club_at(0);
        testkit::put_i16(b.teams[0], 2076, 32'767);
        testkit::put_u16(b.players[1], 306, 10);
        testkit::put_u16(b.players[2], 306, 20);
        const std::vector<std::uint16_t> ids{1, 2};
        b.teams[0].set_squad(ids);
        testkit::put_u16(b.teams[0], 242, c.stored_count);
        World w = b.world();
        GameRng rng = GameRng::from_states(4, 5);
        settlement::yearly_contracts(w, rng);
        EXPECT_EQ(i32(w.teams[0], 984), c.expected) << c.stored_count;
    }
}

TEST(YearlyContracts, DrawsOnlyForComputerClubsOfTheLeagues) {
    struct Case {
        const char* name;
        std::uint8_t level;
        std::uint16_t manager_word;
        std::vector<std::uint32_t> bounds;
    };
    const Case cases[] = {
        {"human club", 0, 256, {}},
        {"club outside the leagues, coach without level", 10, 0, {}},
        {"top computer club",
         0,
         0,
         {2, 2, 6,                 // budgets
          2, 100,                  // advertising: share, years
          4, 3, 3, 3, 4, 3, 3,     // dJ, dY, dX, dZ, dA, dK, scale row
          40, 11, 10, 4,           // partner, further figure, board
          2, 7, 10,                // merchandise offer and its byte
          10, 2, 7}},              // further contract
        {"second level computer club", 1, 0, {2, 2, 6, 2, 100, 4, 3, 3, 3, 3, 40, 11, 10, 4, 2, 7, 10, 10, 2, 7}},
        {"second level club of a trainer (word 5, no human)", 1, 5,
         {2, 2, 6, 2, 100, 4, 3, 3, 3, 3, 40, 11, 10, 4, 2, 7, 10, 10, 2, 7}},
    };
    for (const Case& c : cases) {
        World w = club_at(c.level, c.manager_word).world();
        DrawRecording recording;
        GameRng rng = GameRng::from_states(8, 9);
        settlement::yearly_contracts(w, rng);
        EXPECT_EQ(drawn_bounds(), c.bounds) << c.name;
    }
}

TEST(YearlyContracts, StaffSalariesByMonth) {
    struct Case {
        std::uint16_t month;
        std::int32_t assistant;
    };
    // 12,345 a year: July counts twelve months and the remainder, March four months only; a month
    // past December counts no months but, being past July, the remainder.
    const Case cases[] = {{7, 12'345}, {3, 4 * 1'028}, {13, 9}};
    for (const Case& c : cases) {
        testkit::WorldBuilder b = club_at(2);
        testkit::put_u16(b.globals, 84, c.month);
        testkit::put_u16(b.teams[0], 126, 40);
        testkit::put_i32(b.persons[40], 16, 12'345);
        testkit::put_u16(b.teams[0], 128, 41);  // the head coach when 124 is empty
        testkit::put_i32(b.persons[41], 16, 1'200);
        testkit::put_u8(b.teams[0], 2104, 2);
        World w = b.world();
        GameRng rng = GameRng::from_states(4, 5);
        settlement::yearly_contracts(w, rng);
        EXPECT_EQ(i32(w.teams[0], 944), c.assistant) << c.month;
        EXPECT_EQ(i32(w.teams[0], 1028), 20 * 5'000 + 80 * 1'000) << c.month;
    }
    // A human club's staff are left to its manager; a word with only its low byte set names the
    // trainer of a computer club, whose staff are paid as any computer club's.
    for (const auto& [manager_word, assistant] : std::vector<std::pair<std::uint16_t, std::int32_t>>{{256, 0}, {5, 12'345}}) {
        testkit::WorldBuilder b = club_at(0, manager_word);
        testkit::put_u16(b.teams[0], 126, 40);
        testkit::put_i32(b.persons[40], 16, 12'345);
        World w = b.world();
        GameRng rng = GameRng::from_states(4, 5);
        settlement::yearly_contracts(w, rng);
        EXPECT_EQ(i32(w.teams[0], 944), assistant) << manager_word;
    }
}

TEST(YearlyContracts, MerchandiseContractKeptWhileItRuns) {
    testkit::WorldBuilder b = club_at(0);
    testkit::put_u8(b.teams[0], 2049, 2);
    testkit::put_u8(b.teams[0], 2048, 5);
    testkit::put_i32(b.teams[0], 2052, 333'000);
    testkit::put_i32(b.teams[0], 2060, 1);
    World w = b.world();
    GameRng rng = GameRng::from_states(4, 5);
    settlement::yearly_contracts(w, rng);
    const Team& t = w.teams[0];
    EXPECT_EQ(u8(t, 2049), 2);
    EXPECT_EQ(u8(t, 2048), 5);
    EXPECT_EQ(i32(t, 2052), 333'000);
    EXPECT_EQ(i32(t, 1116), 333'000);
    EXPECT_EQ(i32(t, 1380), 333'000);
    EXPECT_NE(i32(t, 2060), 1);  // the further contract is renewed every season
    EXPECT_EQ(i32(t, 1100), i32(t, 2060));
    EXPECT_GE(u8(t, 2057), 1);
    EXPECT_LE(u8(t, 2057), 2);
}

TEST(YearlyContracts, ContractOfferByLevel) {
    struct Case {
        std::uint8_t level, base_class;
        std::uint16_t flags;
        std::uint32_t d;  // the second draw
        std::int32_t amount;
    };
    const Case cases[] = {
        // Level 1: g = d x 20,000 + 120,000 plus (4 - c) x 10,000.
        {1, 0, 0, 2, 160'000 + 40'000},
        // Level 2: g = d x 12,000 + 24,000; c = 5 adds nothing.
        {2, 5, 0, 1, 36'000},
        // Level 0, champion: h = 2,000,000 + (d - 0) x 70,000 + 2,240,000; class 0 factor 140.
        {0, 0, 0x1, 0, 5'930'000 + 400'000},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = club_at(c.level);
        testkit::put_u8(b.teams[0], 252, c.base_class);
        testkit::put_u16(b.teams[0], 240, c.flags);
        World w = b.world();
        // The second draw (below 7 - c) is d.
        GameRng rng = GameRng::scripted({{2, 0}, {static_cast<std::uint32_t>(7 - c.base_class), c.d}});
        const auto [years, amount] = settlement::contract_offer(w.teams[0], 0, rng);
        EXPECT_GE(years, 1);
        EXPECT_LE(years, 2);
        EXPECT_EQ(amount, c.amount) << int(c.level);
    }
}

TEST(YearlyContracts, ContractCountersCountDown) {
    testkit::WorldBuilder b = one_country(3);
    testkit::put_u8(b.teams[0], 1889, 3);
    testkit::put_u8(b.teams[0], 1937, 1);
    testkit::put_u8(b.teams[0], 2057, 0);
    testkit::put_u8(b.teams[1], 240, 0x08);
    testkit::put_u8(b.teams[1], 1889, 3);
    testkit::put_u8(b.teams[1], 2049, 9);
    testkit::put_u8(b.teams[3], 1889, 3);  // no simulated country
    World w = b.world();
    settlement::count_down_contracts(w);
    EXPECT_EQ(u8(w.teams[0], 1889), 2);
    EXPECT_EQ(u8(w.teams[0], 1937), 0);
    EXPECT_EQ(u8(w.teams[0], 2057), 0);
    EXPECT_EQ(u8(w.teams[1], 1889), 0);
    EXPECT_EQ(u8(w.teams[1], 2049), 0);
    EXPECT_EQ(u8(w.teams[3], 1889), 3);
}

}  // namespace yearly_contracts_tests
}  // namespace qz
