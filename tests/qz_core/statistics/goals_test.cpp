/*
 * Checks how the goals of a league block are gathered into a home-by-away grid, totals per team
 * and sums per round, and how such totals are ranked. The block tests start from a four-club
 * league, change its results, counts or length, and read the bytes again through a fresh view. The
 * played count decides which days are read, so copies with equal results but other counts give
 * other answers. Ranking needs no block and runs on totals written by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qz_core/statistics/goals.hpp"
#include "support/league_builder.hpp"

namespace qz {
namespace goals_test {

using statistics::GoalTotals;
using statistics::GridCell;

LeagueBlock view(const testkit::LeagueBlockBuilder& league) { return LeagueBlock{league.bytes}; }

TEST(LeagueGoals, PlayedResultsFillGridTotalsAndRounds) {
    testkit::LeagueBlockBuilder league("Liga", {5, 6, 7, 8});
    league.round_robin();
    const auto day0 = view(league).pairings(0);
    const auto day1 = view(league).pairings(1);
    ASSERT_EQ(day0.size(), 2u);
    // The arguments are day, pair, home goals and away goals. Day 0 gets 3 + 1 = 4 goals and day 1
    // gets 0 + 2 + 1 + 1 = 4, the two sums expected of goals_per_round below.
    league.result(0, 0, 3, 1).result(1, 0, 0, 2).result(1, 1, 1, 1).played(2);
    // Pair 1 of day 0 stays unplayed.

    const auto grid = statistics::fixture_grid(view(league));
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[day0[0].home][day0[0].away], (GridCell{1, 3, 1}));
    EXPECT_EQ(grid[day0[1].home][day0[1].away], (GridCell{}));
    EXPECT_EQ(grid[day1[1].home][day1[1].away], (GridCell{1, 1, 1}));
    // Three results were entered, so three of the 16 cells may be filled. A result written to the
    // return match as well would raise the count.
    int filled = 0;
    for (const auto& row : grid) {
        ASSERT_EQ(row.size(), 4u);
        for (const auto& cell : row) filled += cell.played;
    }
    EXPECT_EQ(filled, 3);

    // Day 0 only: the 3:1 home win.
    testkit::LeagueBlockBuilder one = league;
    // The copy still holds the day 1 results, and only the played count keeps them out. Each
    // club's day 1 match had goals, so the zero totals checked for a club of the unplayed pair
    // show that day 1 was left alone.
    one.played(1);
    const auto totals = statistics::team_goal_totals(view(one));
    ASSERT_EQ(totals.size(), 4u);
    EXPECT_EQ(totals[day0[0].home], (GoalTotals{3, 1, 2, 4}));
    // The columns are goals for, goals against, difference and sum. The difference wraps in 16
    // bits: 1 - 3 = -2 is held as 65536 - 2 = 65534.
    EXPECT_EQ(totals[day0[0].away], (GoalTotals{1, 3, 65534, 4}));
    EXPECT_EQ(totals[day0[1].home], (GoalTotals{}));

    EXPECT_EQ(statistics::goals_per_round(view(league)), (std::vector<std::uint32_t>{4, 4}));
    EXPECT_EQ(statistics::goals_per_round(view(one)), (std::vector<std::uint32_t>{4}));

    // Nothing played: no rounds, zero totals, an empty grid of the right size.
    testkit::LeagueBlockBuilder none = league;
    none.played(0);
    EXPECT_TRUE(statistics::goals_per_round(view(none)).empty());
    EXPECT_EQ(statistics::team_goal_totals(view(none)), std::vector<GoalTotals>(4));
    EXPECT_EQ(statistics::fixture_grid(view(none)), std::vector<std::vector<GridCell>>(4, std::vector<GridCell>(4)));
}

TEST(LeagueGoals, ShortAndForgedBlocks) {
    testkit::LeagueBlockBuilder league("Liga", {5, 6, 7, 8});
    league.round_robin().play_through(3, 9);
    std::vector<std::uint8_t> b = league.bytes;
    b.resize(49);
    EXPECT_TRUE(statistics::fixture_grid(LeagueBlock{b}).empty());
    EXPECT_TRUE(statistics::team_goal_totals(LeagueBlock{b}).empty());
    b = league.bytes;
    // At 49 bytes the block yields no teams at all; at 60 it yields its four teams but no match,
    // so the grid and totals keep their size and stay zero.
    b.resize(60);
    EXPECT_EQ(statistics::fixture_grid(LeagueBlock{b}), std::vector<std::vector<GridCell>>(4, std::vector<GridCell>(4)));
    EXPECT_EQ(statistics::team_goal_totals(LeagueBlock{b}), std::vector<GoalTotals>(4));
    EXPECT_TRUE(statistics::goals_per_round(LeagueBlock{b}).empty());

    // A forged team count and match-day count read at the block's limits.
    testkit::LeagueBlockBuilder forged = league;
    forged.team_count(30000).matchday_count(30000).played(30000);
    EXPECT_EQ(statistics::fixture_grid(view(forged)).size(), 24u);
    EXPECT_EQ(statistics::team_goal_totals(view(forged)).size(), 24u);
    // Every played day is listed; days past the schedule add nothing.
    const auto rounds = statistics::goals_per_round(view(forged));
    // The team count is held to 24, but the played count is not cut to any schedule: 30000 days
    // give 30000 entries.
    EXPECT_EQ(rounds.size(), 30000u);

    // Days played past the schedule's count are rounds of no goals after the scheduled ones.
    const int days = view(league).matchday_count();
    testkit::LeagueBlockBuilder scheduled = league;
    scheduled.played(days);
    testkit::LeagueBlockBuilder past = league;
    past.played(days + 5);
    std::vector<std::uint32_t> expected = statistics::goals_per_round(view(scheduled));
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(days));
    // With a schedule of 6 days, for example, the list grows to 11 entries, the last five being 0.
    expected.resize(expected.size() + 5, 0);
    EXPECT_EQ(statistics::goals_per_round(view(past)), expected);
}

TEST(LeagueGoals, RankOrderAndScale) {
    const std::vector<GoalTotals> totals{{5, 0, 0, 0}, {9, 0, 0, 1}, {5, 0, 0, 2}, {7, 0, 0, 3}};
    const auto ranked = statistics::rank_order(totals, 4, 0);
    std::vector<std::uint64_t> teams;
    std::vector<std::int16_t> values;
    for (const auto& r : ranked.rows) {
        teams.push_back(r.team);
        values.push_back(r.value);
    }
    // The two teams with 5 come out in reversed index order.
    EXPECT_EQ(teams, (std::vector<std::uint64_t>{1, 3, 2, 0}));
    EXPECT_EQ(values, (std::vector<std::int16_t>{9, 7, 5, 5}));
    EXPECT_EQ(ranked.scale, 25u);
    // Column 3, and the team count limits the rows.
    const auto last = statistics::rank_order(totals, 2, 3);
    ASSERT_EQ(last.rows.size(), 2u);
    EXPECT_EQ(last.rows[0].team, 1u);
    // Values read signed: 65534 is -2.
    const std::vector<GoalTotals> signed_totals{{0, 0, 65534, 0}, {0, 0, 1, 0}};
    // Read without a sign, 65534 would put team 0 first.
    EXPECT_EQ(statistics::rank_order(signed_totals, 2, 2).rows[0].team, 1u);

    struct Case {
        std::uint16_t top;
        std::uint32_t scale;
    };
    // The scale is the top value rounded up to a multiple of 25, and at least 25. So 26 gives 50
    // and 101 gives 125, while 25 stays as it is; 0 and 65531, which reads as -5, get the minimum.
    for (const Case c : {Case{26, 50}, Case{25, 25}, Case{0, 25}, Case{65531, 25}, Case{101, 125}, Case{1, 25}}) {
        const std::vector<GoalTotals> one{{c.top, 0, 0, 0}};
        EXPECT_EQ(statistics::rank_order(one, 1, 0).scale, c.scale) << c.top;
    }
    EXPECT_EQ(statistics::rank_order({}, 0, 0).scale, 25u);
    // A team count above the number of totals adds no rows.
    EXPECT_TRUE(statistics::rank_order({}, 5, 0).rows.empty());
}

}  // namespace goals_test
}  // namespace qz
