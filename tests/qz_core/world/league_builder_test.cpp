// The fixture kit's league blocks, read back through the game's own league-block reads.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "qz_core/world/league_blocks.hpp"
#include "support/league_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::LeagueBlockBuilder;

// With t slots the schedule has 2t - 2 rows of t / 2 pairs: 4 clubs give 6 rows of 2, so 12
// ordered pairs, which is 4 * 3. The set keeps the home side first, so 0 v 1 and 1 v 0 count
// separately, while a second 0 v 1 makes the insert fail.
TEST(LeagueBlockBuilder, RoundRobinPairsEveryTwoSlotsOnceEachWayAndEverySlotEveryMatchday) {
    for (int t : {2, 4, 10, 18, 20, 24}) {
        std::vector<std::uint16_t> clubs;
        for (int s = 0; s < t; ++s) clubs.push_back(static_cast<std::uint16_t>(100 + s));
        LeagueBlockBuilder l("Liga", clubs);
        l.round_robin();
        const LeagueBlock v{l.bytes};
        ASSERT_EQ(v.team_count(), t);
        ASSERT_EQ(v.matchday_count(), 2 * t - 2);
        EXPECT_EQ(v.team_at(t - 1), 100 + t - 1);
        std::set<std::pair<int, int>> seen;
        for (int m = 0; m < 2 * t - 2; ++m) {
            std::set<int> slots;
            for (const auto& p : v.pairings(m)) {
                EXPECT_NE(p.home, p.away);
                slots.insert(p.home);
                slots.insert(p.away);
                EXPECT_TRUE(seen.insert({p.home, p.away}).second) << t << " clubs, row " << m;
            }
            // A slot named twice in a row leaves another slot without a match, and the set then
            // stays smaller than t.
            EXPECT_EQ(slots.size(), static_cast<std::size_t>(t)) << t << " clubs, row " << m;
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(t * (t - 1))) << t << " clubs";
        // The second half exchanges the first half's home sides, row by row.
        EXPECT_EQ(v.pairings(t - 1)[0], (LeaguePairing{v.pairings(0)[0].away, v.pairings(0)[0].home}));
    }
}

TEST(LeagueBlockBuilder, ResultsLandInTheCellsTheReadsUseInBothCycles) {
    LeagueBlockBuilder l("Zweite Runde", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    l.round_robin().second_cycle(true);
    EXPECT_EQ(l.matchdays(), 36);
    const LeaguePairing first = LeagueBlock{l.bytes}.pairings(0)[2];
    l.result(0, 2, 3, 1, 1, 0);   // first cycle, row 0
    l.result(18, 2, 0, 2, 0, 1);  // second cycle: row 0 again, columns 10 + away
    l.played(19);
    const LeagueBlock v{l.bytes};
    EXPECT_EQ(v.fixture_of_team(1, first.home), (TeamFixture{first.home, first.away, true, 3, 1}));
    EXPECT_EQ(v.fixture_of_team(19, first.away), (TeamFixture{first.home, first.away, true, 0, 2}));
    EXPECT_EQ(l.cell_offset(18, 2), 3658u + 96u * first.home + 4u * (10u + first.away));
    // The cell reads as a little-endian word: home goals 0 in the lowest byte, away goals 2 above
    // it, then the half-time goals 0 and 1.
    EXPECT_EQ(v.matchday_results(18)[2].cell, 0x01000200u);  // 0:2, half-time 0:1
    // Index 1 lies below the played count of 19 but was given no result, so the flag has to come
    // from the cell and not from the count.
    EXPECT_FALSE(v.matchday_results(1)[0].played);
    l.unplayed(0, 2);
    EXPECT_FALSE(LeagueBlock{l.bytes}.fixture_of_team(1, first.home)->played);
}

TEST(LeagueBlockBuilder, PlayThroughFillsExactlyThePlayedMatchdaysTheSameWayEachTime) {
    auto build = [] {
        LeagueBlockBuilder l("Liga", {1, 2, 3, 4, 5, 6});
        l.round_robin().play_through(4, 99);
        return l;
    };
    const LeagueBlockBuilder a = build();
    EXPECT_EQ(a.bytes, build().bytes);
    const LeagueBlock v{a.bytes};
    EXPECT_EQ(v.matchdays_played(), 4);
    for (int m = 0; m < 10; ++m) {
        for (const auto& r : v.matchday_results(m)) {
            EXPECT_EQ(r.played, m < 4) << "index " << m;
            if (r.played) {
                // Bits 16 to 23 hold the home side's half-time goals, bits 0 to 7 its goals at the
                // end.
                EXPECT_LE((r.cell >> 16) & 0xFF, r.cell & 0xFF);  // half-time goals within the full
            }
        }
    }
    EXPECT_EQ(v.next_matchday_fixtures().size(), 3u);
}

TEST(LeagueBlockBuilder, CalendarRowGivesTheClubItsFixturesOnThoseDays) {
    LeagueBlockBuilder l("Liga", {40, 41, 42, 43});
    l.round_robin();
    CalendarTemplate calendar = testkit::empty_calendar();
    calendar.first_row[9] = 3;
    const auto days = testkit::weekly_days(20, 6, 30, 40);
    // The weekly step runs on through the gap from 30 to 40: day 34 falls into it and is dropped,
    // and the third matchday lands on 41.
    EXPECT_EQ(days, (std::vector<std::uint16_t>{20, 27, 41, 48, 55, 62}));
    l.calendar_row(calendar, 3, days);
    EXPECT_EQ(calendar.rows[3][41], 3u);

    testkit::WorldBuilder b;
    testkit::put_u8(b.countries, 1654 + 9, 1);  // country 9 is simulated
    // This number must agree with the one in the block's name below, because the country's league
    // is found through it.
    testkit::put_u16(b.countries, 1186 + 2 * 9, 4);
    b.blocks.push_back({testkit::league_block_name(4), l.bytes});
    Team& team = b.teams[0];
    testkit::put_u8(team, 269, 9);
    testkit::put_u8(team, 271, 2);
    const World w = b.world();
    const auto fixtures = league_blocks::league_fixtures_of_team(w, calendar, w.teams[0]);
    ASSERT_EQ(fixtures.size(), 6u);
    const LeagueBlock v{l.bytes};
    for (std::size_t k = 0; k < fixtures.size(); ++k) {
        EXPECT_EQ(fixtures[k].day, days[k]);
        // fixture_of_team counts matchdays from 1 and the fixture list from 0, hence k + 1. The
        // clubs were numbered from 40 in slot order, so slot 3 as opponent means club 43.
        const auto f = v.fixture_of_team(static_cast<int>(k + 1), 2);
        ASSERT_TRUE(f);
        EXPECT_EQ(fixtures[k].home, f->home == 2);
        EXPECT_EQ(fixtures[k].opponent, 40 + (f->home == 2 ? f->away : f->home));
    }
}

}  // namespace
}  // namespace qz
