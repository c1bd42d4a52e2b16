#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draws.hpp"
#include "qz_core/matches/team_steps.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/le.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace team_steps_tests {

using testkit::put_u16;
using testkit::put_u8;

// Country 3 with its Team records from 10, its league blocks from 20 and simulation slot 1.
constexpr testkit::StatsCountry kCountry{.country = 3, .first_team = 10, .clubs = 12, .block_base = 20, .levels = 4, .slot = 1};

std::uint32_t cell(const std::vector<std::uint8_t>& b, std::size_t at) { return le::u32(b.data() + at); }

TEST(SeasonSteps, LeagueResetClearsResultsPerRowAndMatchDayWords) {
    struct Case {
        int teams;
        bool split;
        int cells;  // reset per row
    };
    for (const Case& c : std::vector<Case>{{12, true, 24}, {12, false, 12}, {18, true, 24}, {18, false, 18}}) {
        testkit::WorldBuilder b;
        kCountry.set_up(b);
        std::vector<std::uint8_t> block(testkit::kLeagueBlockSize, 0x11);
        le::put_u16(block.data() + 48, static_cast<std::uint16_t>(c.teams));
        le::put_u16(block.data() + 50, 34);
        le::put_u16(block.data() + 74, c.split ? 1 : 0);
        b.blocks.push_back({kCountry.league_name(0), block});
        World w = b.world();
        reset_league_matchdays(w);
        const std::vector<std::uint8_t>& r = *w.block(kCountry.league_name(0));
        EXPECT_EQ(le::u16(r.data() + 70), 0);
        for (int row = 0; row < 24; ++row) {
            for (int col = 0; col < 24; ++col) {
                const bool reset = row < c.teams && col < c.cells;
                EXPECT_EQ(cell(r, 3658 + 96 * static_cast<std::size_t>(row) + 4 * static_cast<std::size_t>(col)),
                          reset ? 0xFFFFFFFFu : 0x11111111u)
                    << c.teams << " " << c.split << " " << row << " " << col;
            }
        }
        // Match-day words: at most 24 of them.
        EXPECT_EQ(cell(r, 6476), 0u);
        EXPECT_EQ(cell(r, 6476 + 4 * 23), 0u);
        EXPECT_EQ(cell(r, 6476 + 4 * 24), 0x11111111u);
    }
}

TEST(SeasonSteps, ShortLeagueAndCupBlocksAreWrittenOnlyInside) {
    testkit::WorldBuilder b;
    kCountry.set_up(b);
    // Level 0: 49 bytes (skipped); level 1: 60 bytes (no played count at 70); level 2: 3700
    // bytes, the result rows cut inside row 0.
    b.blocks.push_back({kCountry.league_name(0), std::vector<std::uint8_t>(49, 0x22)});
    std::vector<std::uint8_t> l1(60, 0x22);
    le::put_u16(l1.data() + 48, 4);
    b.blocks.push_back({kCountry.league_name(1), l1});
    std::vector<std::uint8_t> l2(3700, 0x22);
    le::put_u16(l2.data() + 48, 12);
    le::put_u16(l2.data() + 50, 6);
    le::put_u16(l2.data() + 74, 0);
    b.blocks.push_back({kCountry.league_name(2), l2});
    b.blocks.push_back({"0x1ba5390[1]", std::vector<std::uint8_t>(39, 0x33)});
    World w = b.world();
    reset_league_matchdays(w);
    league_season_start_setup(w);
    EXPECT_EQ(*w.block(kCountry.league_name(0)), std::vector<std::uint8_t>(49, 0x22));
    EXPECT_EQ(*w.block(kCountry.league_name(1)), l1);
    const auto& r2 = *w.block(kCountry.league_name(2));
    EXPECT_EQ(le::u16(r2.data() + 70), 0);
    EXPECT_EQ(cell(r2, 3658 + 4 * 9), 0xFFFFFFFFu);  // the last cell wholly inside
    EXPECT_EQ(r2[3698], 0x22);
    EXPECT_EQ(r2[3699], 0x22);
    // The cup block: byte 8 and the one fixture that fits (12..25); the second would end at 40.
    const auto& cup = *w.block("0x1ba5390[1]");
    std::vector<std::uint8_t> expected(39, 0x33);
    expected[8] = 0;
    std::fill(expected.begin() + 12, expected.begin() + 26, 0);
    EXPECT_EQ(cup, expected);
}

TEST(SeasonSteps, CupResetZeroesTheRoundAndAllFixtures) {
    testkit::WorldBuilder b;
    kCountry.set_up(b);
    b.blocks.push_back({"0x1ba5390[1]", std::vector<std::uint8_t>(1000, 0x44)});
    b.blocks.push_back({"0x1ba5390[0]", std::vector<std::uint8_t>(1000, 0x44)});  // another slot's
    World w = b.world();
    league_season_start_setup(w);
    std::vector<std::uint8_t> expected(1000, 0x44);
    expected[8] = 0;
    std::fill(expected.begin() + 12, expected.begin() + 894, 0);
    EXPECT_EQ(*w.block("0x1ba5390[1]"), expected);
    EXPECT_EQ(*w.block("0x1ba5390[0]"), std::vector<std::uint8_t>(1000, 0x44));
}

TEST(SeasonSteps, LevelsSlotsAndTopDivisionSeasons) {
    testkit::WorldBuilder b;
    kCountry.set_up(b);
    b.blocks.push_back({kCountry.league_name(0), testkit::LeagueBlockBuilder("Erste", {4, 1, 0}).bytes});
    b.blocks.push_back({kCountry.league_name(1), testkit::LeagueBlockBuilder("Zweite", {2, 5}).bytes});
    b.blocks.push_back({kCountry.league_name(3), testkit::LeagueBlockBuilder().bytes});  // no teams
    std::vector<std::uint8_t> store = testkit::statistics_block();
    const auto seasons_at = [](int slot, int team) { return 47702 + 432 * static_cast<std::size_t>(slot) + 4 * static_cast<std::size_t>(team); };
    le::put_u16(store.data() + seasons_at(1, 4), 7);
    b.blocks.push_back({testkit::statistics_block_name(), store});
    for (int k = 0; k < kCountry.clubs; ++k) {
        put_u8(kCountry.team(b, k), 270, 0);
        put_u8(kCountry.team(b, k), 271, 9);
    }
    World w = b.world();
    season_start_team_values(w);
    struct Case {
        int club, level, slot;
    };
    for (const Case& c : std::vector<Case>{{4, 0, 0}, {1, 0, 1}, {0, 0, 2}, {2, 1, 0}, {5, 1, 1}, {3, 10, 0}, {11, 10, 0}}) {
        const Team& t = *lookups::country_team(w, 3, static_cast<std::uint16_t>(c.club));
        EXPECT_EQ(t.league(), c.level) << c.club;
        EXPECT_EQ(t.league_slot(), c.slot) << c.club;
    }
    const auto& s = *w.block(testkit::statistics_block_name());
    EXPECT_EQ(le::u16(s.data() + seasons_at(1, 4)), 8);
    EXPECT_EQ(le::u16(s.data() + seasons_at(1, 1)), 1);
    EXPECT_EQ(le::u16(s.data() + seasons_at(1, 0)), 1);
    EXPECT_EQ(le::u16(s.data() + seasons_at(1, 2)), 0);  // second division
    EXPECT_EQ(le::u16(s.data() + seasons_at(0, 4)), 0);  // another country's slot
}

// A top-division slot read as a negative number counts its season for slot 0.
TEST(SeasonSteps, ANegativeTopDivisionSlotCountsAsSlotZero) {
    for (const std::uint16_t slot : {0x8000, 0xFFFF}) {
        testkit::WorldBuilder b;
        kCountry.set_up(b);
        b.blocks.push_back({kCountry.league_name(0), testkit::LeagueBlockBuilder("Erste", {slot, 1}).bytes});
        b.blocks.push_back({testkit::statistics_block_name(), testkit::statistics_block()});
        World w = b.world();
        season_start_team_values(w);
        const auto& s = *w.block(testkit::statistics_block_name());
        EXPECT_EQ(le::u16(s.data() + 47702 + 432), 1) << slot;
        EXPECT_EQ(le::u16(s.data() + 47702 + 432 + 4), 1) << slot;
    }
}

// A league holds at most 24 clubs: a forged team count reads no slot words past them (the words
// after the 24th hold the next season's line-up), so the clubs named there stay out of the league
// and their top-division seasons are not counted.
TEST(SeasonSteps, AForgedTeamCountReadsNoFurtherThanTheLeaguesSlots) {
    for (const std::uint16_t count : {25, 26, 0x7FFF}) {
        testkit::WorldBuilder b;
        kCountry.set_up(b);
        testkit::LeagueBlockBuilder league("Erste", {4, 1});
        league.team_count(count);
        le::put_u16(league.bytes.data() + 82 + 2 * 24, 7);
        le::put_u16(league.bytes.data() + 82 + 2 * 25, 8);
        b.blocks.push_back({kCountry.league_name(0), league.bytes});
        b.blocks.push_back({testkit::statistics_block_name(), testkit::statistics_block()});
        World w = b.world();
        season_start_team_values(w);
        struct Case {
            int club, level, slot;
        };
        for (const Case& c : std::vector<Case>{{4, 0, 0}, {1, 0, 1}, {7, 10, 0}, {8, 10, 0}}) {
            const Team& t = *lookups::country_team(w, 3, static_cast<std::uint16_t>(c.club));
            EXPECT_EQ(t.league(), c.level) << count << " club " << c.club;
            EXPECT_EQ(t.league_slot(), c.slot) << count << " club " << c.club;
        }
        const auto& s = *w.block(testkit::statistics_block_name());
        EXPECT_EQ(le::u16(s.data() + 47702 + 432 + 4 * 4), 1) << count;
        EXPECT_EQ(le::u16(s.data() + 47702 + 432 + 4 * 7), 0) << count;
    }
}

// Season tables: expectation row r gives rank i the outcome index i + r; the top division's
// codes are {0, 1, 2, 3, 5, 6, ...}, the others' {2, 2, 3, 5, ...}; the target shift of code e
// is the index e - 2.
BaseData season_base() {
    BaseData base;
    for (int r = 0; r < 8; ++r) {
        std::vector<std::uint8_t> row;
        for (int i = 0; i < 24; ++i) row.push_back(static_cast<std::uint8_t>(i + r));
        base.rules.place_target_rows.push_back(row);
    }
    base.rules.jobs.rank_top_league = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
    base.rules.jobs.rank_other_leagues = {2, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    for (int e = 0; e < 12; ++e) base.rules.jobs.role_up.push_back(static_cast<std::uint8_t>(e - 2));
    return base;
}

struct TargetClub {
    int level;
    int rank;
    int factor;        // Team byte 259
    bool europe;       // bit 2 of the u16 at 240
    bool promotion;    // bit 7 of the u16 at 2130
    int manager;       // Team byte 136
    int expected;
    int target;
};

testkit::WorldBuilder target_world(const std::vector<TargetClub>& clubs) {
    testkit::WorldBuilder b;
    kCountry.set_up(b);
    std::vector<std::uint16_t> eighteen(18), twelve(12);
    b.blocks.push_back({kCountry.league_name(0), testkit::LeagueBlockBuilder("Erste", eighteen).bytes});  // class 4
    b.blocks.push_back({kCountry.league_name(1), testkit::LeagueBlockBuilder("Zweite", twelve).bytes});  // class 1
    b.blocks.push_back({kCountry.league_name(3), std::vector<std::uint8_t>(40)});                         // class 0
    for (std::size_t k = 0; k < clubs.size(); ++k) {
        Team& t = kCountry.team(b, static_cast<int>(k));
        const TargetClub& c = clubs[k];
        put_u8(t, 270, static_cast<std::uint8_t>(c.level));
        put_u8(t, 272, static_cast<std::uint8_t>(c.rank));
        put_u8(t, 259, static_cast<std::uint8_t>(c.factor));
        put_u16(t, 240, c.europe ? 0x4 : 0x3);
        put_u16(t, 2130, c.promotion ? 0x80 : 0x7F);
        if (c.manager != 0) testkit::put_human_club(t, static_cast<std::uint8_t>(c.manager));
        put_u8(t, 277, 99);
        put_u8(t, 278, 99);
    }
    return b;
}

TEST(SeasonSteps, ExpectedOutcomesAndTargets) {
    // Factor 0 always raises the target (every draw is below 102), factor 6 never does.
    const std::vector<TargetClub> clubs{
        {0, 3, 0, false, false, 0, 8, 7},     // row 4: index 7 gives 8; raised: index 6 gives 7
        {0, 30, 6, false, false, 0, 11, 11},  // rank 23: index 27, above 11
        {1, 0, 0, false, false, 0, 4, 3},     // row 1: code 2 becomes 4; raised: index 2 gives 3
        {1, 0, 0, false, true, 0, 2, 2},      // code 2 allowed; raised: index 0 gives 2
        {1, 5, 6, false, false, 0, 8, 8},
        {0, 0, 0, true, false, 0, 10, 9},     // the European bit; raised: index 8 gives 9
        {10, 0, 0, false, false, 0, 1, 1},    // no league: no draw
        {0, 0, 0, false, false, 2, 5, 3},     // human manager 2 gets the target too
        {2, 0, 6, false, false, 0, 9, 9},     // no block: row 7, index 7
        {3, 2, 6, false, false, 0, 3, 3},     // a block under 50 bytes: row 0
        {0, 0, 0, false, false, 0, 5, 3},
    };
    testkit::WorldBuilder b = target_world(clubs);
    World w = b.world();
    GameRng rng = GameRng::from_seed(5);
    testdraws::Recording recording;
    season_start_team_targets(w, season_base(), rng);
    const auto draws = testdraws::recorded();
    EXPECT_EQ(draws.size(), clubs.size() - 1);
    for (const auto& d : draws) EXPECT_EQ(d.first, 102u);
    for (std::size_t k = 0; k < clubs.size(); ++k) {
        const Team& t = *lookups::country_team(w, 3, static_cast<std::uint16_t>(k));
        EXPECT_EQ(t.get_at<records::U8>(277, "test"), clubs[k].expected) << k;
        EXPECT_EQ(t.get_at<records::U8>(278, "test"), clubs[k].target) << k;
    }
    EXPECT_EQ(w.managers[1].get_at<records::I16>(368, "test"), 3);
    EXPECT_EQ(w.managers[0].get_at<records::I16>(368, "test"), 0);
}

TEST(SeasonSteps, TargetDrawAgainstTheClubFactor) {
    struct Case {
        std::uint32_t draw;
        int factor;
        int target;
    };
    // Factor 1: draws below 85 raise the target (8 -> 7).
    for (const Case& c : std::vector<Case>{{84, 1, 7}, {85, 1, 8}, {0, 6, 8}, {16, 5, 7}, {17, 5, 8}}) {
        testkit::WorldBuilder b = target_world({{0, 3, c.factor, false, false, 0, 8, 0}});
        World w = b.world();
        GameRng rng = testdraws::rng_drawing({{102, c.draw}});
        season_start_team_targets(w, season_base(), rng);
        EXPECT_EQ(lookups::country_team(w, 3, 0)->get_at<records::U8>(278, "test"), c.target) << c.draw << " " << c.factor;
    }
}

TEST(SeasonSteps, PlaceGap) {
    BaseData base;
    // Row 0 (leagues of up to 11): places 1..8 have codes 2, 2, 4, 4, 4, 6, 6, 9. Row 4 (18
    // clubs): 0, 1, 1, 3, 3, 3, then 5 up to place 15, 8, 9, 9.
    base.rules.position_thresholds.assign(8, std::vector<std::uint8_t>(24, 0));
    base.rules.position_thresholds[0] = {2, 2, 4, 4, 4, 6, 6, 9};
    auto& row4 = base.rules.position_thresholds[4];
    row4 = {0, 1, 1, 3, 3, 3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 8, 9, 9, 0, 0, 0, 0, 0, 0};
    struct Case {
        int level, place, target, gap;
    };
    const std::vector<Case> cases{
        {0, 3, 5, 3},     // places 4..6 still meet 5 (code below it)
        {0, 10, 5, 0},    // exactly the target
        {0, 1, 3, 2},
        {0, 1, 0, 0},
        {0, 16, 1, -13},  // place 3 was the lowest to meet 1
        {0, 1, -1, -1},   // first and still above the target
        {0, 5, -1, -5},   // no place meets it
        {0, 17, 10, 1},   // no place below reaches 10: 18 - 17
        {0, 0, 5, 0},     // no place
        {0, 19, 5, 0},    // past the league
        {6, 3, 5, 3},     // level 6 and above: 18 clubs without a block
        {1, 2, 4, 0},     // 8 clubs use row 0: code 2 below 4, place 3 meets it
        {1, 1, 3, 1},
        {1, 8, 6, -1},
        {2, 1, 5, 0},     // no block: no league size
    };
    testkit::WorldBuilder b;
    std::vector<std::uint16_t> eighteen(18), eight(8);
    b.blocks.push_back({kCountry.league_name(0), testkit::LeagueBlockBuilder("Erste", eighteen).bytes});
    b.blocks.push_back({kCountry.league_name(1), testkit::LeagueBlockBuilder("Zweite", eight).bytes});
    testkit::StatsCountry wide = kCountry;
    wide.clubs = static_cast<int>(cases.size());
    wide.set_up(b);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        Team& t = wide.team(b, static_cast<int>(k));
        put_u8(t, 270, static_cast<std::uint8_t>(cases[k].level));
        put_u8(t, 274, static_cast<std::uint8_t>(cases[k].place));
        put_u8(t, 278, static_cast<std::uint8_t>(cases[k].target));
        put_u8(t, 279, 0x55);
    }
    World w = b.world();
    team_position_gap(w, base);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Team& t = *lookups::country_team(w, 3, static_cast<std::uint16_t>(k));
        EXPECT_EQ(static_cast<std::int8_t>(t.get_at<records::U8>(279, "test")), cases[k].gap)
            << cases[k].level << " " << cases[k].place << " " << cases[k].target;
    }
}

// A world whose country tables promise far more than the save holds: every step ends without an
// access fault and writes nothing outside the blocks.
TEST(SeasonSteps, ForgedCountsStayInsideTheSave) {
    testkit::WorldBuilder b;
    testkit::StatsCountry forged{.country = 3, .first_team = 480, .clubs = 12, .block_base = 20, .levels = 32000, .slot = 200};
    forged.set_up(b);
    testkit::put_i16(b.countries, 718 + 2 * 3, 32000);  // clubs past the Team records
    std::vector<std::uint8_t> league(testkit::kLeagueBlockSize);
    le::put_u16(league.data() + 48, 32000);
    le::put_u16(league.data() + 50, 32000);
    for (std::size_t i = 82; i + 2 <= league.size(); i += 2) le::put_u16(league.data() + i, 60000);
    b.blocks.push_back({forged.league_name(0), league});
    b.blocks.push_back({testkit::statistics_block_name(), testkit::statistics_block()});
    World w = b.world();
    const auto save = w.to_save();
    GameRng rng = GameRng::from_seed(1);
    reset_league_matchdays(w);
    league_season_start_setup(w);
    season_start_team_values(w);
    season_start_team_targets(w, season_base(), rng);
    team_position_gap(w, BaseData{});
    EXPECT_EQ(w.block(forged.league_name(0))->size(), testkit::kLeagueBlockSize);
    EXPECT_EQ(w.to_save().blocks.size(), save.blocks.size());
}

}  // namespace team_steps_tests
}  // namespace qz
