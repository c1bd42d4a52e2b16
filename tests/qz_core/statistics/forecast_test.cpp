#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "qz_core/statistics/forecast.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/rng.hpp"
#include "support/cpu_time.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace forecast_test {

using statistics::LeagueTableRow;
using testkit::LeagueBlockBuilder;

constexpr testkit::StatsCountry kForecastMain{.country = 3, .first_team = 10, .clubs = 30, .block_base = 20, .levels = 1};

World world_with(const LeagueBlockBuilder& league, const std::vector<std::pair<int, std::uint16_t>>& flags = {}) {
    testkit::WorldBuilder b;
    kForecastMain.set_up(b);
    for (const auto& [club, f] : flags) testkit::put_u16(kForecastMain.team(b, club), 266, f);
    b.blocks.push_back({kForecastMain.league_name(0), league.bytes});
    return b.world();
}

LeagueBlock block_of(const World& w) { return *league_blocks::league_block(w, kForecastMain.country, 0); }

std::vector<std::uint16_t> teams_of(const std::vector<LeagueTableRow>& rows) {
    std::vector<std::uint16_t> out;
    for (const auto& r : rows) out.push_back(r.team);
    return out;
}

LeagueBlockBuilder big_league() {
    std::vector<std::uint16_t> clubs;
    for (std::uint16_t c = 0; c < 18; ++c) clubs.push_back(c);
    LeagueBlockBuilder league("Liga", clubs);
    league.round_robin();
    testkit::league_rules(league, kForecastMain.country, 3, 3, true);
    return league;
}

TEST(TableForecast, SameWithinAMatchDayAndNewAfterTheNext) {
    LeagueBlockBuilder league = big_league();
    league.play_through(5, 11);
    const World w = world_with(league);
    const auto first = statistics::table_forecast(w, block_of(w));
    EXPECT_EQ(statistics::table_forecast(w, block_of(w)), first);
    ASSERT_EQ(first.size(), 18u);

    // The played counts are the current table's; every remaining match is counted once per side.
    const auto current = statistics::league_table(w, block_of(w), 0, false);
    std::int32_t simulated = 0;
    for (const auto& row : first) {
        const auto same = std::find_if(current.begin(), current.end(), [&](const auto& c) { return c.index == row.index; });
        ASSERT_NE(same, current.end());
        EXPECT_EQ(row.played, same->played);
        simulated += row.wins + row.draws + row.losses - (same->wins + same->draws + same->losses);
    }
    EXPECT_EQ(simulated, 2 * 9 * (34 - 5));
    for (std::size_t i = 1; i < first.size(); ++i) {
        EXPECT_TRUE(statistics::compare_table_rows(first[i - 1], first[i], false) <= 0);
    }

    league.play_through(6, 11);
    const World next = world_with(league);
    EXPECT_NE(teams_of(statistics::table_forecast(next, block_of(next))), teams_of(first));
}

TEST(TableForecast, CompleteSeasonIsTheFinalTableByGoalDifference) {
    LeagueBlockBuilder league("Liga", {5, 6, 7, 8});
    league.round_robin();
    testkit::league_rules(league, kForecastMain.country, 3, 3, false, /*goals_for_first=*/true);
    // Day 0: 0-3 4:3 and 2-1 2:0; every other match 0:0. Teams 0 and 2 end level on points:
    // team 0 with more goals, team 2 with the better difference.
    league.result(0, 0, 4, 3).result(0, 1, 2, 0);
    for (int m = 1; m < 6; ++m) league.result(m, 0, 0, 0).result(m, 1, 0, 0);
    league.played(6);
    const World w = world_with(league, {{6, 1}});  // club 6 loses three points
    const auto table = statistics::league_table(w, block_of(w), 0, true);
    EXPECT_EQ(teams_of(table), (std::vector<std::uint16_t>{5, 7, 8, 6}));

    const auto forecast = statistics::table_forecast(w, block_of(w));
    auto expected = table;
    statistics::sort_table_rows(expected, false);
    EXPECT_EQ(forecast, expected);
    EXPECT_EQ(teams_of(forecast), (std::vector<std::uint16_t>{7, 5, 8, 6}));
    EXPECT_EQ(forecast.back().points, 2);  // five draws less the deduction
}

TEST(TableForecast, DeductionsCountOnlyOnceTheSeasonIsComplete) {
    LeagueBlockBuilder league = big_league();
    league.play_through(10, 3);
    const World plain = world_with(league);
    const World deducted = world_with(league, {{4, 3}, {9, 2}});
    const auto a = statistics::table_forecast(plain, block_of(plain));
    const auto b = statistics::table_forecast(deducted, block_of(deducted));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].team, b[i].team);
        EXPECT_EQ(a[i].points, b[i].points);
    }
}

// The draws of one simulated match, from the generator the forecast makes for P = 0.
struct Goals {
    std::int32_t home = 0;
    std::int32_t away = 0;
};

TEST(TableForecast, FirstMatchDaySeedsAThousandAndUsesTheTeamList) {
    // Two clubs: match day 0 is slot 0 at home to slot 1 (one place apart: -1), match day 1
    // the return match (+1). Before the first match day the table is the team list.
    LeagueBlockBuilder league("Duo", {40, 41});
    league.round_robin();
    testkit::league_rules(league, kForecastMain.country, 3, 3);
    const World w = world_with(league);

    GameRng rng{1000, 1000};
    auto below = [&](std::uint32_t n) { return static_cast<std::int32_t>(rng.below_unrecorded(n)); };
    auto home_try = [&](std::uint32_t a, std::uint32_t b) {
        Goals r;
        for (int i = 0; i < 10; ++i) {
            r.home = below(a);
            r.away = below(b);
            if (r.away < r.home) break;
        }
        return r;
    };
    auto away_try = [&](std::uint32_t a, std::uint32_t b) {
        Goals r;
        for (int i = 0; i < 10; ++i) {
            r.away = below(a);
            r.home = below(b);
            if (r.home < r.away) break;
        }
        return r;
    };
    auto even = [&](std::uint32_t k) {
        const std::int32_t x = below(k);
        return Goals{x, x};
    };
    // Difference -1: 60 % home try (3, 2), then 25 % a draw below 2, else an away try (2, 3).
    const std::int32_t m0 = below(100);
    const Goals day0 = m0 < 60 ? home_try(3, 2) : m0 < 85 ? even(2) : away_try(2, 3);
    // Difference +1: 40 % home try (3, 3), 30 % a draw below 3, else an away try (3, 3).
    const std::int32_t m1 = below(100);
    const Goals day1 = m1 < 40 ? home_try(3, 3) : m1 < 70 ? even(3) : away_try(3, 3);

    const auto rows = statistics::table_forecast(w, block_of(w));
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        const bool first = row.team == 40;
        EXPECT_EQ(row.goals_for, first ? day0.home + day1.away : day0.away + day1.home) << row.team;
        EXPECT_EQ(row.goals_against, first ? day0.away + day1.home : day0.home + day1.away) << row.team;
        EXPECT_EQ(row.played, 0);
        EXPECT_EQ(row.wins + row.draws + row.losses, 2);
    }
}

TEST(TableForecast, LeavesARecordingDrawLogAsItWas) {
    LeagueBlockBuilder league = big_league();
    league.play_through(3, 5);
    const World w = world_with(league);
    DrawLog::set_recording(true);
    GameRng game = GameRng::from_states(12345, 678);
    game.below(10);
    game.below(20);
    const auto before = DrawLog::take();
    ASSERT_EQ(before.size(), 2u);
    const auto rows = statistics::table_forecast(w, block_of(w));
    const auto after = DrawLog::take();
    DrawLog::set_recording(false);
    EXPECT_EQ(rows.size(), 18u);
    EXPECT_EQ(after, before);
}

TEST(TableForecast, ShortAndForgedBlocks) {
    LeagueBlockBuilder league = big_league();
    league.play_through(4, 8);
    // A forged team count and match-day count: the block's limits, quickly.
    LeagueBlockBuilder forged = league;
    forged.team_count(32000).matchday_count(32000);
    const World w = world_with(forged);
    EXPECT_EQ(statistics::table_forecast(w, block_of(w)).size(), 24u);
    // A block too short for the match days: the table as it is, nothing simulated.
    LeagueBlockBuilder cut = league;
    cut.bytes.resize(51);
    const World s = world_with(cut);
    for (const auto& row : statistics::table_forecast(s, block_of(s))) {
        EXPECT_EQ(row.wins + row.draws + row.losses, 0);
    }
}

TEST(TableForecast, ForgedMegabyteBlockStaysQuick) {
    LeagueBlockBuilder league;
    league.bytes.assign(1 << 20, 0x7F);  // every count 32639, every cell played
    league.played(0);                     // and every match day still to simulate
    for (std::size_t k = 0; k < 24 * 96; ++k) league.bytes[1338 + k] = static_cast<std::uint8_t>(k % 24);
    const World w = world_with(league);
    std::vector<LeagueTableRow> rows;
    // Beside a plain pass over the same megabyte, in this process: the match days simulated are
    // held to the table's own, not the forged count.
    const double ratio = testkit::cost_ratio_to_plain_pass(league.bytes, [&] { rows = statistics::table_forecast(w, block_of(w)); });
    EXPECT_LT(ratio, 5.0);  // about 0.08 optimised, 1 with the sanitizers
    EXPECT_EQ(rows.size(), 24u);
}

}  // namespace forecast_test
}  // namespace qz
