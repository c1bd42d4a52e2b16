/*
 * Checks the money and contract work at a season's end: season_settlement_with books results,
 * bonuses and history lists, and contract_years moves ratings and contracts on by a year. Most
 * tests start from settled_club, patch raw fields of club 0 or its manager, run one of the two
 * functions and read the fields back. Human and computer clubs take different paths, so the human
 * tests need the link between manager and club that settled_club(true) sets up. The final test
 * checks Club::has_plan_entries on its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qz_core/season/settlement.hpp"
#include "season_start_fixture.hpp"

namespace qz {
namespace settlement_tests {

using namespace season_start_fixture;

// Club 0 of nation 14, run by human manager 0 (slot 0, club 0) when `human`.
testkit::WorldBuilder settled_club(bool human) {
    testkit::WorldBuilder b = one_country(1);
    // The link has several ends that have to agree: the manager count and slot in the globals, the
    // nation and club in the manager record, and the word at 136 in the team. With human false the
    // manager count is not set.
    if (human) {
        testkit::put_u16(b.globals, 70, 1);
        testkit::put_i16(b.globals, 20, 1);
        testkit::put_u16(b.managers[0], 30, kNation);
        testkit::put_u16(b.managers[0], 32, 0);
        testkit::put_u16(b.teams[0], 136, 256);
    }
    return b;
}

// An empty table is accepted by the settlement and is enough for the bookings checked here.
const std::vector<std::uint8_t> kNoTable;

TEST(Settlement, ResultShareIntoCashAndHistory) {
    struct Case {
        std::int32_t result;
        std::uint8_t percent;
        // The share is the percentage of a positive result, rounded down: 999 * 33 / 100 gives 329
        // and leaves 670. A loss gives no share and goes to the cash in full.
        std::int32_t share;
        std::int64_t cash_added;
    };
    const Case cases[] = {
        {1'000'000, 20, 200'000, 800'000},
        {0, 20, 0, 0},
        {-50'000, 20, 0, -50'000},
        {999, 33, 329, 670},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = settled_club(false);
        testkit::put_u8(b.globals, 5153, c.percent);
        Team& t = b.teams[0];
        testkit::put_i32(t, 1200, c.result);
        // Goes into the cash beside the result. It is the 5 in the check of 1128 and must not show
        // up in the history at 2280.
        testkit::put_i32(t, 1320, 5);
        testkit::put_i64(t, 1128, 10'000'000);
        testkit::put_i64(t, 2280, 11);
        testkit::put_i64(t, 2288, 22);
        testkit::put_u16(t, 240, 0x8);  // no bonus for a club that lacks flag 8
        World w = b.world();
        settlement::season_settlement_with(w, kNoTable);
        const Team& r = w.teams[0];
        EXPECT_EQ(i32(r, 1384), c.share) << c.result;
        EXPECT_EQ(i64(r, 1128), 10'000'000 + c.cash_added + 5) << c.result;
        // The history moves back by one place: the new amount goes to 2280, the old 11 to 2288 and
        // the old 22 to 2296. Moving them in the wrong order would overwrite the 22 before it is
        // copied.
        EXPECT_EQ(i64(r, 2280), c.cash_added) << c.result;
        EXPECT_EQ(i64(r, 2288), 11) << c.result;
        EXPECT_EQ(i64(r, 2296), 22) << c.result;
    }
}

TEST(Settlement, SquadBonusesByModeAndFlags) {
    struct Case {
        const char* name;
        // Mode 0 pays in full, mode 1 half and mode 2 nothing. Both bonuses are added up: 25 *
        // 160,000 + 25 * 10,000 = 4,250,000, and half of that is 2,125,000.
        std::uint16_t mode, flags;
        std::int32_t paid;
    };
    // 25 players; 160,000 per player for flag 1, 10,000 for the absence of flag 8.
    const Case cases[] = {
        {"half for the title", 1, 0x1 | 0x8, 2'000'000},
        {"full for the title", 0, 0x1 | 0x8, 4'000'000},
        {"nothing in mode 2", 2, 0x1 | 0x8, 0},
        {"not relegated", 0, 0, 250'000},
        {"title and not relegated", 1, 0x1, 2'125'000},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = settled_club(false);
        Team& t = b.teams[0];
        testkit::put_u16(t, 2064, c.mode);
        testkit::put_u16(t, 240, c.flags);
        // The squad size, by which both amounts per player are multiplied.
        testkit::put_i16(t, 242, 25);
        testkit::put_i32(t, 2080, 160'000);
        testkit::put_i32(t, 2092, 10'000);
        World w = b.world();
        settlement::season_settlement_with(w, kNoTable);
        EXPECT_EQ(i32(w.teams[0], 1248), c.paid) << c.name;
    }
}

TEST(Settlement, LeagueTwoBonusOfCountrySixteen) {
    // The bonus depends on the place at 274 and can be negative, so a low place costs the club
    // money.
    for (const auto& [place, bonus] : {std::pair{3, 1'700'000}, std::pair{21, -100'000}}) {
        testkit::WorldBuilder b = settled_club(false);
        testkit::put_i16(b.globals, 40, 16);
        // 32 is twice the country number 16, as these tables hold two bytes per country. Country
        // 16 gets one club at index 0.
        testkit::put_i16(b.countries, 952 + 32, 0);
        testkit::put_i16(b.countries, 718 + 32, 1);
        testkit::put_u8(b.teams[0], 269, 16);
        testkit::put_u8(b.teams[0], 270, 1);
        testkit::put_u8(b.teams[0], 274, static_cast<std::uint8_t>(place));
        testkit::put_u16(b.teams[0], 240, 0x8);
        World w = b.world();
        settlement::season_settlement_with(w, kNoTable);
        EXPECT_EQ(i32(w.teams[0], 1184), bonus) << place;
    }
}

TEST(Settlement, HumanContractBonusAndAttendanceBonus) {
    struct Case {
        const char* name;
        std::int8_t outcome, target;
        std::int16_t league_teams;
        // The mean is compared with this target, and reaching it is enough: a mean of 30,000 pays
        // for 30,000 but not for 30,001. With one club in the league the divisor would be 0; there
        // the bonus is paid even against a target of 100,000.
        std::int32_t attendance_target;
        std::int32_t manager_earned, advertising;
    };
    // 17 home matches of 30,000: B = 510,000 / (18 - 1) = 30,000.
    const Case cases[] = {
        {"outcome equals the target", 4, 4, 18, 30'000, 70'000, 50'000},
        {"better than the target", 3, 4, 18, 30'001, 0, 0},
        {"worse than the target", 6, 4, 18, 30'001, 70'000, 0},
        {"a league below two clubs", 4, 9, 1, 100'000, 0, 50'000},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = settled_club(true);
        std::vector<std::uint8_t> league(60);
        league[48] = static_cast<std::uint8_t>(c.league_teams);
        b.blocks.push_back({"0x1a09d48[0]", league});
        Team& t = b.teams[0];
        testkit::put_u16(t, 240, 0x8);
        testkit::put_u8(t, 277, static_cast<std::uint8_t>(c.outcome));  // no place: the expected outcome
        // The count of home matches, followed from 580 by one 32-bit attendance each.
        testkit::put_u8(t, 576, 17);
        for (int i = 0; i < 17; ++i) testkit::put_i32(t, 580 + 4 * i, 30'000);
        testkit::put_u8(t, 1889, 1);
        testkit::put_i32(t, 1920, 50'000);
        testkit::put_i32(t, 1924, c.attendance_target);
        testkit::put_i16(b.managers[0], 368, c.target);
        testkit::put_i32(b.managers[0], 364, 70'000);
        World w = b.world();
        settlement::season_settlement_with(w, kNoTable);
        EXPECT_EQ(i32(w.managers[0], 280), c.manager_earned) << c.name;
        EXPECT_EQ(i32(w.teams[0], 1356), c.advertising) << c.name;
    }
}

TEST(Settlement, HumanClubSeasonLists) {
    testkit::WorldBuilder b = settled_club(true);
    Team& t = b.teams[0];
    testkit::put_u16(t, 240, 0x8);
    testkit::put_u8(t, 149, 1);
    testkit::put_i32(t, 1200, 12'345);
    testkit::put_i32(t, 1360, 7);
    testkit::put_i32(t, 1364, 8);
    testkit::put_u8(t, 274, 3);
    Extra& x = b.extras[0];
    // The list is already full with 20 entries of 8 bytes, for the years 1900 to 1919.
    testkit::put_i16(x, 8204, 20);
    for (int i = 0; i < 20; ++i) testkit::put_u16(x, 8208 + 8 * i, static_cast<std::uint16_t>(1900 + i));
    World w = b.world();
    settlement::season_settlement_with(w, kNoTable);
    const auto list = w.extras[0].statistics_list_a();
    // The settlement drops the oldest entry, 1900, and adds 1997 at the end, so the length stays
    // 20. The check has to stop the test on failure, since front and back need a list that is not
    // empty.
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front().season_year, 1901);
    EXPECT_EQ(list.back().season_year, 1997);
    EXPECT_EQ(list.back().value, 12'345);
    const auto income = w.extras[0].statistics_list_b();
    ASSERT_EQ(income.size(), 1u);
    // The sum of the two amounts at 1360 and 1364, 7 + 8.
    EXPECT_EQ(income[0].value, 15);
    const auto records = w.extras[0].settlement_records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].league_place, 3);
    // Compared with the club's own history entry, so the two records have to carry the same
    // amount.
    EXPECT_EQ(records[0].money, i64(w.teams[0], 2280));
    EXPECT_EQ(w.extras[0].team_records().size(), 1u);
}

TEST(Settlement, ManagerRatingByRatio) {
    struct Case {
        std::int16_t points, games;
        std::uint16_t rating;
        // The bounds of the draws expected, empty where the rating moves by a fixed step or not at
        // all.
        std::vector<std::uint32_t> draws;
        int low, high;  // the rating afterwards lies in low..high
    };
    // The ratio is points * 100 / games, so 97 points in 1 game give 9,700. At 7,999, 6,999 and
    // 5,999 the rating falls by 1, 2 and 3. At 8,200 a draw below 2 decides whether it falls by 1,
    // and at 9,801 whether it rises by 1. A rating of 70 does not rise and takes no draw.
    const Case cases[] = {
        {97, 1, 50, {}, 50, 50},         // 9,700
        {7999, 100, 50, {}, 49, 49},     // 7,999
        {5999, 100, 50, {}, 47, 47},     // 5,999
        {6999, 100, 50, {}, 48, 48},
        {9801, 100, 70, {}, 70, 70},
        {9801, 100, 69, {2}, 69, 70},
        {8200, 100, 50, {2}, 49, 50},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = settled_club(false);
        testkit::put_u16(b.globals, 70, 1);
        Manager& m = b.managers[0];
        testkit::put_u16(m, 298, 9);
        testkit::put_i16(m, 288, c.points);
        testkit::put_i16(m, 290, c.games);
        testkit::put_u16(m, 284, c.rating);
        testkit::put_u16(m, 292, 4);
        World w = b.world();
        DrawRecording recording;
        GameRng rng = GameRng::from_states(5, 6);
        settlement::contract_years(w, rng);
        EXPECT_EQ(drawn_bounds(), c.draws) << c.points;
        EXPECT_GE(u16(w.managers[0], 284), c.low) << c.points;
        EXPECT_LE(u16(w.managers[0], 284), c.high) << c.points;
        // This counter goes up by one whatever happens to the rating.
        EXPECT_EQ(u16(w.managers[0], 292), 5);
    }
}

TEST(Settlement, CoachesContractYears) {
    testkit::WorldBuilder b = settled_club(false);
    // The team holds its coaches as person numbers. One that points past the person records is
    // skipped and must not be used as an index.
    testkit::put_u16(b.teams[0], 124, 10);
    testkit::put_u16(b.teams[0], 126, 11);
    testkit::put_u16(b.teams[0], 128, 1500);  // outside the persons
    testkit::put_u8(b.persons[10], 12, 3);
    testkit::put_u8(b.persons[10], 20, 4);
    testkit::put_i16(b.persons[10], 22, -7);
    testkit::put_u8(b.persons[11], 12, 1);
    World w = b.world();
    GameRng rng = GameRng::from_states(5, 6);
    settlement::contract_years(w, rng);
    // Person 10 goes from 3 years to 2, and the byte at 20 goes up by one. Person 11 is in the
    // last year and stays at 1, with nothing else counted.
    EXPECT_EQ(u8(w.persons[10], 12), 2);
    EXPECT_EQ(u8(w.persons[10], 20), 5);
    EXPECT_EQ(i16(w.persons[10], 22), -3);
    EXPECT_EQ(u8(w.persons[11], 12), 1);
    EXPECT_EQ(u8(w.persons[11], 20), 0);
}

TEST(Settlement, HumanClubPastTheTeamRecordsIsPassedOver) {
    testkit::WorldBuilder b = settled_club(true);
    // The manager has a bonus waiting, but the club number lies past the team records. Earnings of
    // 0 show that the manager was skipped.
    testkit::put_u16(b.managers[0], 32, 60'000);
    testkit::put_i32(b.managers[0], 364, 70'000);
    World w = b.world();
    settlement::season_settlement_with(w, kNoTable);
    EXPECT_EQ(i32(w.managers[0], 280), 0);
}

TEST(Settlement, PlanEntries) {
    std::array<std::uint8_t, 25> plan{};
    // The entries fill bytes 4 to 24, and 11 stands for no entry.
    std::fill(plan.begin() + 4, plan.end(), 11);
    plan[0] = 1;  // bytes before the entries do not count
    EXPECT_FALSE(Club::has_plan_entries(plan));
    // The last byte of the plan, so the search has to run to the very end.
    plan[24] = 3;
    EXPECT_TRUE(Club::has_plan_entries(plan));
}

}  // namespace settlement_tests
}  // namespace qz
