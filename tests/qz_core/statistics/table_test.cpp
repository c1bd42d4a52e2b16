#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "qz_core/statistics/table.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using statistics::LeagueTableRow;
using testkit::LeagueBlockBuilder;

constexpr testkit::StatsCountry kTableMain{.country = 3, .first_team = 10, .clubs = 30, .block_base = 20, .levels = 2};

// A world whose main country's top league is the given block; `flags` are the clubs' Team words
// at 266 by club number.
World world_with(const LeagueBlockBuilder& league, const std::vector<std::pair<int, std::uint16_t>>& flags = {}) {
    testkit::WorldBuilder b;
    kTableMain.set_up(b);
    for (const auto& [club, f] : flags) testkit::put_u16(kTableMain.team(b, club), 266, f);
    b.blocks.push_back({kTableMain.league_name(0), league.bytes});
    return b.world();
}

LeagueBlockBuilder four_clubs(bool extra_point = false, bool goals_for_first = false) {
    LeagueBlockBuilder league("Liga", {5, 6, 7, 8});
    league.round_robin();
    testkit::league_rules(league, kTableMain.country, 3, 3, extra_point, goals_for_first);
    return league;
}

std::vector<std::uint16_t> teams_of(const std::vector<LeagueTableRow>& rows) {
    std::vector<std::uint16_t> out;
    for (const auto& r : rows) out.push_back(r.team);
    return out;
}

std::vector<LeagueTableRow> table(const World& w, std::uint8_t kind = 0, bool rules = true) {
    return statistics::league_table(w, *league_blocks::league_block(w, kTableMain.country, 0), kind, rules);
}

TEST(LeagueTable, CountsPlayedMatchesAndRanksByPoints) {
    auto league = four_clubs();
    // Day 0: pairs (0,3), (2,1) by the circle method; day 1: (3,1), (0,2).
    league.result(0, 0, 2, 0).result(0, 1, 1, 1).result(1, 0, 0, 3).result(1, 1, 1, 2).played(2);
    const World w = world_with(league);
    const auto rows = table(w);
    ASSERT_EQ(rows.size(), 4u);
    // Every pair of the two days, home and away, counted once for both sides.
    int played = 0, points = 0, goals_for = 0, goals_against = 0;
    for (const auto& r : rows) {
        played += r.played;
        points += r.points;
        goals_for += r.goals_for;
        goals_against += r.goals_against;
        EXPECT_EQ(r.played, r.wins + r.draws + r.losses);
        EXPECT_EQ(r.team, 5 + r.index);
    }
    EXPECT_EQ(played, 8);
    EXPECT_EQ(goals_for, goals_against);
    EXPECT_EQ(points, 3 * 3 + 2);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i - 1].points, rows[i].points);
}

TEST(LeagueTable, TeamPlacedLastStaysBelowEveryOther) {
    auto league = four_clubs();
    for (int m = 0; m < 3; ++m) {
        league.result(m, 0, 3, 0).result(m, 1, 1, 0);
    }
    league.played(3);
    const World plain = world_with(league);
    const auto top = table(plain).front();
    // The leader, and then one more club, are placed last: they keep their order among themselves.
    const World marked = world_with(league, {{top.team, 0x80}, {static_cast<int>(table(plain)[2].team), 0x80}});
    const auto rows = table(marked);
    EXPECT_EQ(rows[2].team, top.team);
    EXPECT_EQ(rows[3].team, table(plain)[2].team);
    EXPECT_EQ(rows[0].team, table(plain)[1].team);
}

TEST(LeagueTable, GoalsForFirstOnlyWithTheRuleAt68) {
    // Two clubs at equal points: 10:5 (+5) and 8:2 (+6).
    struct Case {
        bool goals_for_first;
        std::uint16_t first;
    };
    for (const Case c : {Case{true, 5}, Case{false, 6}}) {
        LeagueBlockBuilder league("Liga", {5, 6, 7, 8});
        league.team_count(4).matchday_count(1).pair(0, 0, 0, 2).pair(0, 1, 1, 3);
        testkit::league_rules(league, kTableMain.country, 3, 3, false, c.goals_for_first);
        league.result(0, 0, 10, 5).result(0, 1, 8, 2).played(1);
        const auto rows = table(world_with(league));
        EXPECT_EQ(rows[0].team, c.first) << c.goals_for_first;
    }
}

TEST(LeagueTable, DeductionsEatIntoPointsButNeverBelowZero) {
    // Club 5 has two deductions (6 points): 0 until it has earned 6, then the surplus.
    for (const auto& [wins, shown] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 3}}) {
        // Slot 0 (club 5) at home against each other slot: `wins` wins, the rest lost.
        LeagueBlockBuilder league("Liga", {5, 6, 7, 8});
        league.team_count(4).matchday_count(3);
        for (int m = 0; m < 3; ++m) league.pair(m, 0, 0, m + 1);
        testkit::league_rules(league, kTableMain.country, 3, 3);
        for (int m = 0; m < 3; ++m) league.result(m, 0, m < wins ? 1 : 0, m < wins ? 0 : 1);
        league.played(3);
        const World w = world_with(league, {{5, 2}});
        auto club5 = [](const std::vector<LeagueTableRow>& rows) {
            return *std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.team == 5; });
        };
        EXPECT_EQ(club5(table(w)).points, shown) << wins;
        // Without rules (the forecast) the deduction is not counted.
        EXPECT_EQ(club5(table(w, 0, false)).points, 3 * wins) << wins;
    }
    // Before the first match day the rows stay in league order, deductions clamped to 0.
    const auto before = table(world_with(four_clubs(), {{7, 0x83}}));
    EXPECT_EQ(teams_of(before), (std::vector<std::uint16_t>{5, 6, 7, 8}));
    for (const auto& r : before) EXPECT_EQ(r.points, 0);
}

TEST(LeagueTable, FirstHalfCountsTheFirstRoundButShowsEveryMatchPlayed) {
    std::vector<std::uint16_t> clubs;
    for (std::uint16_t c = 0; c < 18; ++c) clubs.push_back(c);
    LeagueBlockBuilder league("Liga", clubs);
    league.round_robin();
    testkit::league_rules(league, kTableMain.country, 3, 3);
    league.play_through(20, 5);
    const World w = world_with(league);
    const auto full = table(w, 0);
    const auto first = table(w, 3);
    const auto second = table(w, 4);
    LeagueBlockBuilder round(league);
    round.played(17);
    const auto first_round = table(world_with(round), 0);
    auto sum = [](const std::vector<LeagueTableRow>& rows, auto field) {
        long s = 0;
        for (const auto& r : rows) s += r.*field;
        return s;
    };
    for (const auto& r : first) EXPECT_EQ(r.played, 20);
    // Kind 3 counts days 0..16 (the first round), kind 4 days 17..19.
    EXPECT_EQ(sum(first, &LeagueTableRow::goals_for), sum(first_round, &LeagueTableRow::goals_for));
    EXPECT_EQ(sum(first, &LeagueTableRow::points), sum(first_round, &LeagueTableRow::points));
    EXPECT_EQ(sum(first, &LeagueTableRow::goals_for) + sum(second, &LeagueTableRow::goals_for),
              sum(full, &LeagueTableRow::goals_for));
    // Days 17..19: three days of nine matches.
    EXPECT_EQ(sum(second, &LeagueTableRow::wins) + sum(second, &LeagueTableRow::draws) / 2, 27);
}

TEST(LeagueTable, KindsCountTheirOwnGoalsAndPoints) {
    // One match, 3:2 at full time, 0:2 at half time; the league gives 3 points a win and the
    // extra point for three goals.
    LeagueBlockBuilder league("Liga", {5, 6});
    league.team_count(2).matchday_count(1).pair(0, 0, 0, 1);
    testkit::league_rules(league, kTableMain.country, 3, 2, true);
    league.result(0, 0, 3, 2, 0, 2).played(1);
    const World w = world_with(league);
    struct Case {
        std::uint8_t kind;
        int home_points, away_points, home_played, away_played, home_for, away_for;
    };
    const std::vector<Case> cases{
        {0, 4, 0, 1, 1, 3, 2},  // home win, extra point for three goals
        {1, 4, 0, 1, 0, 3, 0},  // only the home row
        {2, 0, 0, 0, 1, 0, 2},  // only the away row: a loss
        {5, 0, 2, 1, 1, 0, 2},  // half-time: away win (2 points a win away), no third goal
        {6, 4, 0, 1, 1, 3, 0},  // second half 3:0, the extra point
        {7, 2, 0, 1, 1, 3, 2},  // two points a win, no extra point
        {9, 4, 0, 1, 1, 3, 2},  // other kinds as the full table
    };
    for (const Case& c : cases) {
        const auto rows = table(w, c.kind);
        const auto& home = rows[0].team == 5 ? rows[0] : rows[1];
        const auto& away = rows[0].team == 5 ? rows[1] : rows[0];
        EXPECT_EQ(home.points, c.home_points) << int(c.kind);
        EXPECT_EQ(away.points, c.away_points) << int(c.kind);
        EXPECT_EQ(home.played, c.home_played) << int(c.kind);
        EXPECT_EQ(away.played, c.away_played) << int(c.kind);
        EXPECT_EQ(home.goals_for, c.home_for) << int(c.kind);
        EXPECT_EQ(away.goals_for, c.away_for) << int(c.kind);
    }
}

TEST(LeagueTable, RowOrderKeys) {
    auto row = [](std::uint16_t flags, int points, int goals_for, int goals_against, int played) {
        LeagueTableRow r;
        r.flags = flags;
        r.points = points;
        r.goals_for = goals_for;
        r.goals_against = goals_against;
        r.played = played;
        return r;
    };
    struct Case {
        LeagueTableRow a, b;
        bool goals_for_first;
        std::weak_ordering expected;
    };
    const auto less = std::weak_ordering::less;
    const auto greater = std::weak_ordering::greater;
    const std::vector<Case> cases{
        {row(0, 0, 0, 9, 1), row(0x80, 40, 50, 0, 1), false, less},        // bit 7 last
        {row(0x80, 40, 0, 0, 1), row(0x80, 30, 0, 0, 1), false, less},    // then the normal keys
        {row(0, 5, 0, 0, 1), row(0, 4, 9, 0, 1), false, less},            // points
        {row(0, 5, 10, 5, 1), row(0, 5, 8, 2, 1), true, less},            // goals for first
        {row(0, 5, 10, 5, 1), row(0, 5, 8, 2, 1), false, greater},        // difference first
        {row(0, 5, 3, 1, 1), row(0, 5, 2, 0, 1), false, less},            // then goals for
        {row(0, 5, 3, 1, 2), row(0, 5, 3, 1, 3), false, greater},         // then played
        {row(0, 5, 3, 1, 2), row(0, 5, 3, 1, 2), true, std::weak_ordering::equivalent},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(statistics::compare_table_rows(cases[i].a, cases[i].b, cases[i].goals_for_first), cases[i].expected) << i;
    }
    // Equivalent rows keep their order through the sort.
    std::vector<LeagueTableRow> rows{row(0, 1, 0, 0, 0), row(0, 2, 0, 0, 0), row(0, 1, 0, 0, 0)};
    rows[0].team = 1;
    rows[2].team = 3;
    statistics::sort_table_rows(rows, false);
    EXPECT_EQ(teams_of(rows), (std::vector<std::uint16_t>{0, 1, 3}));
}

TEST(LeagueTable, SecondCycleReadsTheFirstRowsAndTheColumnsPastTheTeams) {
    LeagueBlockBuilder league("Liga", {5, 6, 7, 8});
    league.round_robin().second_cycle(true);
    testkit::league_rules(league, kTableMain.country, 3, 3);
    league.play_through(6, 1);
    // Match day 2n - 2 = 6 plays schedule row 0 again; its results stand in columns a + 4.
    league.result(6, 0, 7, 0).result(6, 1, 0, 0).played(7);
    ASSERT_EQ(league.row_of(6), 0);
    ASSERT_EQ(league.column_offset_of(6), 4);
    const World w = world_with(league);
    LeagueBlockBuilder before(league);
    before.played(6);
    const auto rows = table(w);
    const auto earlier = table(world_with(before));
    long goals = 0, earlier_goals = 0;
    for (const auto& r : rows) goals += r.goals_for;
    for (const auto& r : earlier) earlier_goals += r.goals_for;
    EXPECT_EQ(goals - earlier_goals, 7);
}

TEST(LeagueTable, ShortBlocksGiveNoRowsOrTheInitialRows) {
    auto league = four_clubs();
    league.play_through(3, 2);
    struct Case {
        std::size_t size;
        std::size_t rows;
        bool counted;
    };
    for (const Case c : {Case{49, 0, false}, Case{50, 4, false}, Case{71, 4, false}, Case{72, 4, true}}) {
        LeagueBlockBuilder cut(league);
        cut.bytes.resize(c.size);
        const World w = world_with(cut);
        const auto rows = table(w);
        EXPECT_EQ(rows.size(), c.rows) << c.size;
        int played = 0;
        for (const auto& r : rows) played += r.played;
        // A block that ends before the schedule reads its pairs as (0, 0) and its results as
        // played 0:0 draws.
        EXPECT_EQ(played > 0, c.counted) << c.size;
    }
}

TEST(LeagueTable, ClubWithoutTeamRecordHasNoFlags) {
    // Club 490 of a country whose first team is 10 lies past the 492 Team records.
    LeagueBlockBuilder league("Liga", {5, 0x8000, 29, 490});
    league.round_robin();
    testkit::league_rules(league, kTableMain.country, 3, 3);
    const World w = world_with(league, {{5, 0x81}, {29, 0x02}});
    const auto rows = statistics::init_table_rows(w, *league_blocks::league_block(w, kTableMain.country, 0), true);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].flags, 0x81);
    EXPECT_EQ(rows[0].points, -3);
    EXPECT_EQ(rows[1].flags, 0);
    EXPECT_EQ(rows[2].flags, 2);
    EXPECT_EQ(rows[2].points, -6);
    EXPECT_EQ(rows[3].flags, 0);
}

}  // namespace
}  // namespace qz
