#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qz_core/world/history.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace lb = league_blocks;

// A league block of the classic size with every result cell unplayed.
struct LeagueBytes {
    Bytes b = Bytes(6792);
    LeagueBytes(int teams, int matchdays, int played, int second = 0) {
        const char name[] = "Erste Liga";
        std::copy(name, name + sizeof name - 1, b.begin());
        le::put_u16(&b[48], static_cast<std::uint16_t>(teams));
        le::put_u16(&b[50], static_cast<std::uint16_t>(matchdays));
        le::put_u16(&b[70], static_cast<std::uint16_t>(played));
        le::put_u16(&b[74], static_cast<std::uint16_t>(second));
        for (int h = 0; h < 24; ++h) {
            for (int c = 0; c < 24; ++c) b[3658 + 96 * h + 4 * c] = 255;
        }
    }
    LeagueBytes& club(int slot, std::uint16_t number) {
        le::put_u16(&b[82 + 2 * slot], number);
        return *this;
    }
    LeagueBytes& pair(int row, int i, int h, int a) {
        b[1338 + 24 * row + 2 * i] = static_cast<std::uint8_t>(h);
        b[1338 + 24 * row + 2 * i + 1] = static_cast<std::uint8_t>(a);
        return *this;
    }
    LeagueBytes& result(int h, int column, int hg, int ag) {
        b[3658 + 96 * h + 4 * column] = static_cast<std::uint8_t>(hg);
        b[3658 + 96 * h + 4 * column + 1] = static_cast<std::uint8_t>(ag);
        return *this;
    }
    LeagueBlock view() const { return LeagueBlock{b}; }
};

TEST(LeagueBlock, HeaderReads) {
    LeagueBytes l(18, 34, 5, 1);
    l.club(17, 901);
    const LeagueBlock v = l.view();
    EXPECT_EQ(v.name(), "Erste Liga");
    EXPECT_EQ(v.team_count(), 18);
    EXPECT_EQ(v.matchday_count(), 34);
    EXPECT_EQ(v.matchdays_played(), 5);
    EXPECT_TRUE(v.has_second_cycle());
    EXPECT_EQ(v.team_at(17), 901);
    EXPECT_EQ(v.team_at(-1), 0);
    le::put_u16(&l.b[48], 0xFFFF);  // negative counts read as 0
    EXPECT_EQ(l.view().team_count(), 0);

    // A block shorter than 50 bytes: no teams and empty lists everywhere.
    const Bytes short_block(l.b.begin(), l.b.begin() + 49);
    const LeagueBlock s{short_block};
    EXPECT_EQ(s.team_count(), 0);
    EXPECT_TRUE(s.next_matchday_fixtures().empty());
    EXPECT_TRUE(s.matchday_results(0).empty());
    EXPECT_TRUE(s.pairings(0).empty());
    EXPECT_EQ(s.fixture_of_team(1, 0), std::nullopt);
    EXPECT_EQ(s.name(), "Erste Liga");
}

TEST(LeagueBlock, SecondCycleReusesTheScheduleInTheRightHalfOfTheRow) {
    LeagueBytes l(10, 36, 18, 1);
    l.pair(0, 0, 3, 4).pair(17, 0, 4, 3);
    l.result(3, 4, 2, 1);       // first cycle, row 0
    l.result(4, 3, 0, 0);       // row 17
    l.result(3, 10 + 4, 5, 0);  // second cycle of row 0
    const LeagueBlock v = l.view();
    EXPECT_EQ(v.fixture_of_team(1, 4), (TeamFixture{3, 4, true, 2, 1}));
    EXPECT_EQ(v.fixture_of_team(18, 4), (TeamFixture{4, 3, true, 0, 0}));
    EXPECT_EQ(v.fixture_of_team(19, 4), (TeamFixture{3, 4, true, 5, 0}));

    const auto next = v.next_matchday_fixtures();  // index 18: row 0, columns from 10
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next[0], (LeagueFixture{3, 4, 3658 + 96 * 3 + 4 * 14}));
    const auto results = v.matchday_results(18);
    ASSERT_EQ(results.size(), 5u);  // every pair of the row, also the empty ones (0, 0)
    EXPECT_EQ(results[0], (LeagueResult{3, 4, true, 5}));
    EXPECT_EQ(v.matchday_results(17)[0], (LeagueResult{4, 3, true, 0}));

    // Without the second cycle, index 18 is past the schedule rows it uses.
    le::put_u16(&l.b[74], 0);
    EXPECT_EQ(l.view().fixture_of_team(19, 4), std::nullopt);  // row 18 holds no pair with 4
}

TEST(LeagueBlock, AResultCellCutByTheBlocksEndKeepsItsLeadingBytes) {
    LeagueBytes l(10, 18, 1);
    l.pair(0, 0, 3, 4);
    const std::size_t cell = 3658 + 96 * 3 + 4 * 4;  // home 3, column 4 on the first day
    const std::uint8_t bytes[] = {2, 1, 7, 9};
    std::copy(std::begin(bytes), std::end(bytes), l.b.begin() + static_cast<std::ptrdiff_t>(cell));
    const struct {
        std::size_t kept;  // bytes of the cell inside the block
        std::uint32_t value;
    } cases[] = {{4, 0x09070102u}, {3, 0x070102u}, {2, 0x0102u}, {1, 0x02u}, {0, 0u}};
    for (const auto& c : cases) {
        const Bytes cut(l.b.begin(), l.b.begin() + static_cast<std::ptrdiff_t>(cell + c.kept));
        const auto results = LeagueBlock{cut}.matchday_results(0);
        ASSERT_EQ(results.size(), 5u) << c.kept;
        EXPECT_EQ(results[0], (LeagueResult{3, 4, true, c.value})) << c.kept;
    }
}

TEST(LeagueBlock, FixturesOfASlot) {
    LeagueBytes l(5, 10, 0);
    l.pair(0, 0, 0, 1).pair(0, 1, 2, 3);  // slot 4 rests
    l.result(0, 1, 1, 1);
    const LeagueBlock v = l.view();
    EXPECT_EQ(v.fixture_of_team(0, 0), std::nullopt);
    EXPECT_EQ(v.fixture_of_team(11, 0), std::nullopt);
    EXPECT_EQ(v.fixture_of_team(1, 4), std::nullopt);
    EXPECT_EQ(v.fixture_of_team(1, 1), (TeamFixture{0, 1, true, 1, 1}));
    EXPECT_EQ(v.fixture_of_team(1, 3), (TeamFixture{2, 3, false, 255, 0}));
    // A block that ends before the cell: played 0:0.
    const Bytes cut(l.b.begin(), l.b.begin() + 3658 + 96 * 2);
    EXPECT_EQ(LeagueBlock{cut}.fixture_of_team(1, 3), (TeamFixture{2, 3, true, 0, 0}));
    EXPECT_EQ(LeagueBlock{cut}.matchday_results(0)[1], (LeagueResult{2, 3, true, 0}));
    // One that ends inside the cell keeps the bytes before its end.
    const Bytes half(l.b.begin(), l.b.begin() + 3658 + 96 * 2 + 4 * 3 + 2);
    EXPECT_EQ(LeagueBlock{half}.fixture_of_team(1, 3), (TeamFixture{2, 3, false, 255, 0}));
    EXPECT_EQ(LeagueBlock{half}.matchday_results(0)[1], (LeagueResult{2, 3, false, 255}));

    // A schedule row cut off by the block's end: the pairs past it read (0, 0), which only
    // slot 0 finds.
    LeagueBytes big(20, 10, 0);
    big.pair(0, 0, 3, 4);
    const Bytes row_cut(big.b.begin(), big.b.begin() + 1338 + 2);
    EXPECT_EQ(LeagueBlock{row_cut}.fixture_of_team(1, 4), (TeamFixture{3, 4, true, 0, 0}));
    EXPECT_EQ(LeagueBlock{row_cut}.fixture_of_team(1, 0), (TeamFixture{0, 0, true, 0, 0}));
    EXPECT_EQ(LeagueBlock{row_cut}.fixture_of_team(1, 7), std::nullopt);
}

TEST(LeagueBlock, NextMatchdayFixtures) {
    LeagueBytes l(6, 10, 2);
    l.pair(2, 0, 0, 5).pair(2, 1, 6, 1).pair(2, 2, 3, 2);  // slot 6 is no team of the league
    EXPECT_EQ(l.view().next_matchday_fixtures(),
              (std::vector<LeagueFixture>{{0, 5, 3658 + 4 * 5}, {3, 2, 3658 + 96 * 3 + 4 * 2}}));
    le::put_u16(&l.b[70], 10);  // the season is played
    EXPECT_TRUE(l.view().next_matchday_fixtures().empty());
    // A block of 52 to 71 bytes reads matchday 0, whose pairings lie past its end: none.
    LeagueBytes s(2, 2, 1);
    const Bytes part(s.b.begin(), s.b.begin() + 60);
    EXPECT_TRUE(LeagueBlock{part}.next_matchday_fixtures().empty());
    // A team count past the schedule: the pairings that lie inside the block, no more.
    LeagueBytes wide(6, 10, 2);
    le::put_u16(&wide.b[48], 0x7FFF);
    const Bytes cut(wide.b.begin(), wide.b.begin() + 1338 + 24 * 2 + 7);
    EXPECT_EQ(LeagueBlock{cut}.next_matchday_fixtures().size(), 3u);
}

// Fourteen teams with the second cycle: matchday 27 (index 26) plays row 0 again in the columns
// from 14, where only away slots up to 9 have a cell in the home slot's row. The pair 0 v 13
// would name column 27, which is cell 3 of home slot 1: a played first-cycle 2:1 of 1 v 3.
TEST(LeagueBlock, EveryReaderOfADayTakesOnlyThePairsThatDayPlays) {
    LeagueBytes l(14, 52, 26, 1);
    for (int i = 0; i < 7; ++i) l.pair(0, i, i, 13 - i);
    l.result(1, 3, 2, 1);
    l.result(4, 14 + 9, 1, 0);
    const LeagueBlock v = l.view();

    std::vector<LeaguePairing> played;
    for (const LeagueFixture& f : v.next_matchday_fixtures()) played.push_back({f.home, f.away});
    const std::vector<LeaguePairing> expected = {{4, 9}, {5, 8}, {6, 7}};
    EXPECT_EQ(played, expected);

    std::vector<LeaguePairing> reported;
    for (const LeagueResult& r : v.matchday_results(26)) reported.push_back({r.home, r.away});
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(v.matchday_results(26).front(), (LeagueResult{4, 9, true, 1}));

    for (int slot = 0; slot < 14; ++slot) {
        SCOPED_TRACE(slot);
        const auto f = v.fixture_of_team(27, slot);
        const bool plays = std::any_of(expected.begin(), expected.end(),
                                       [slot](const LeaguePairing& p) { return p.home == slot || p.away == slot; });
        EXPECT_EQ(f.has_value(), plays);
    }
    EXPECT_EQ(v.fixture_of_team(27, 4), (TeamFixture{4, 9, true, 1, 0}));
    // The first cycle's day of the same row is whole.
    EXPECT_EQ(v.matchday_results(0).size(), 7u);
    EXPECT_EQ(v.fixture_of_team(1, 13), (TeamFixture{0, 13, false, 255, 0}));
}

TEST(LeagueBlock, DayBytesFiguresAndIllegalValue) {
    LeagueBytes l(4, 6, 1);
    l.club(0, 12).club(1, 7).club(2, 7);
    l.b[176 + 3] = 21;
    l.b[178 + 46 * 1 + 1] = 11;
    le::put_u32(&l.b[6476 + 4 * 23], 0xFFFFFFFF);
    le::put_u16(&l.b[6712 + 2 * 2], 0x8000);
    EXPECT_EQ(l.view().slot_day_byte(0), 0);  // one matchday played
    EXPECT_EQ(lb::illegal_value(l.view(), 7), 11);
    EXPECT_EQ(lb::illegal_value(l.view(), 8), 0);
    EXPECT_EQ(lb::illegal_value(l.view(), 0), 0);  // slot 3 holds 0 but has day byte 0
    le::put_u16(&l.b[70], 3);
    EXPECT_EQ(l.view().slot_day_byte(0), 21);
    le::put_u16(&l.b[70], 7);  // more played than there are matchdays
    EXPECT_EQ(l.view().slot_day_byte(0), 0);
    EXPECT_EQ(l.view().matchday_figures()[23], -1);
    EXPECT_EQ(l.view().slot_words()[2], -32768);
    const Bytes tiny(10, 0);
    EXPECT_EQ(lb::illegal_value(LeagueBlock{tiny}, 0), 0);  // slot 0 reads club 0, day byte 0
}

// Country 3 (kind 1, simulated, league block base 40) with club slot 2 in team 20.
struct LeagueSeason : ::testing::Test {
    CalendarTemplate calendar;
    LeagueBytes league{4, 6, 0};
    testkit::WorldBuilder b;

    LeagueSeason() {
        calendar.rows.assign(34, std::vector<std::uint32_t>(364, 0));
        calendar.first_row.assign(117, 0);
        calendar.first_row[3] = 5;
        calendar.rows[5][11] = 1;  // before day 12: not counted
        for (int m = 1; m <= 6; ++m) calendar.rows[5][static_cast<std::size_t>(10 + 7 * m)] = static_cast<std::uint32_t>(m);
        calendar.rows[5][100] = 60;  // no matchday number
        testkit::put_i16(b.globals, 40, 3);
        testkit::put_u8(b.countries, 1654 + 3, 1);
        testkit::put_u16(b.countries, 1186 + 2 * 3, 40);
        Team& t = b.teams[20];
        testkit::put_u8(t, 269, 3);
        testkit::put_u8(t, 271, 2);
        testkit::put_u8(t, 180, 4);
        testkit::put_u8(t, 181, 2);
        testkit::put_u8(t, 274, 3);
        league.club(0, 10).club(1, 11).club(2, 12).club(3, 13);
        // Slot 2 plays at home on matchdays 1, 3, 5 and away on 2, 4, 6.
        for (int m = 0; m < 6; ++m) {
            const int opp = m % 2 == 0 ? 0 : 1;
            if (m % 2 == 0) league.pair(m, 1, 2, opp); else league.pair(m, 0, opp, 2);
        }
    }
    World world() {
        b.blocks = {{"0x1a09d48[40]", league.b}};
        return b.world();
    }
};

TEST_F(LeagueSeason, FixturesOfTheClubInDayOrder) {
    const World w = world();
    EXPECT_EQ(lb::league_block_name(w, 3, 0), "0x1a09d48[40]");
    EXPECT_EQ(lb::league_block_name(w, 3, 1), std::nullopt);
    const auto f = lb::league_fixtures_of_team(w, calendar, w.teams[20]);
    ASSERT_EQ(f.size(), 6u);
    EXPECT_EQ(f[0], (lb::SeasonFixture{17, 10, true, 1}));
    EXPECT_EQ(f[1], (lb::SeasonFixture{24, 11, false, 2}));
    // Another level, a country of another kind, or no calendar row: no fixtures.
    Team t = w.teams[20];
    testkit::put_u8(t, 270, 1);
    EXPECT_TRUE(lb::league_fixtures_of_team(w, calendar, t).empty());
    CalendarTemplate no_rows = calendar;
    no_rows.first_row[3] = 34;
    EXPECT_TRUE(lb::league_fixtures_of_team(w, no_rows, w.teams[20]).empty());
}

TEST_F(LeagueSeason, HomeAwayRecordAndRecentForm) {
    // Within one cycle a pairing that comes again shares its result cell: matchdays 1 and 5
    // (home against slot 0) read one cell, and so do 2, 4 and 6 (away at slot 1).
    league.result(2, 0, 3, 1);                   // home win
    league.pair(2, 1, 2, 3).result(2, 3, 0, 0);  // md 3: home goalless draw against slot 3
    league.result(1, 2, 4, 0);                   // away loss
    le::put_u16(&league.b[70], 3);
    World w = world();
    EXPECT_EQ(lb::home_away_record(w, calendar, w.teams[20], true), (lb::Record{2, 1, 0}));
    EXPECT_EQ(lb::home_away_record(w, calendar, w.teams[20], false), (lb::Record{0, 0, 3}));
    const auto form = lb::recent_form(w, w.teams[20]);
    ASSERT_TRUE(form);
    EXPECT_EQ(*form, (lb::RecentForm{"sNx", 3, 14, 3}));

    // After ten matchdays only 5..10 count (here: the league has six, so 5 and 6 are read).
    le::put_u16(&league.b[50], 10);
    le::put_u16(&league.b[70], 10);
    league.result(2, 0, 0, 1);  // md 5 (pair 2 vs 0): a home loss
    w = world();
    EXPECT_EQ(lb::recent_form(w, w.teams[20])->letters, "nN");
    league.result(1, 2, 2, 2);  // md 6 (away at slot 1): a draw with goals
    w = world();
    EXPECT_EQ(lb::recent_form(w, w.teams[20])->letters, "nU");

    le::put_u16(&league.b[70], 0);
    w = world();
    EXPECT_EQ(lb::recent_form(w, w.teams[20]), std::nullopt);
    testkit::put_i16(b.globals, 40, 4);  // not simulated
    le::put_u16(&league.b[70], 3);
    w = world();
    EXPECT_EQ(lb::recent_form(w, w.teams[20]), std::nullopt);
}

TEST_F(LeagueSeason, AClubWithAByeCountsEachFixtureOnItsOwnMatchday) {
    // Five clubs: slot 2 rests on matchday 1, is at home on 2 (2:0) and 4 (0:1), away on 3
    // (1:1); 5 and 6 are not played yet.
    league = LeagueBytes(5, 10, 4);
    league.club(0, 10).club(1, 11).club(2, 12).club(3, 13).club(4, 14);
    league.pair(0, 0, 0, 1).pair(0, 1, 3, 4);
    league.pair(1, 0, 2, 0).pair(1, 1, 1, 3).result(2, 0, 2, 0);
    league.pair(2, 0, 1, 2).pair(2, 1, 0, 4).result(1, 2, 1, 1);
    league.pair(3, 0, 2, 4).pair(3, 1, 0, 3).result(2, 4, 0, 1);
    league.pair(4, 0, 3, 2).pair(4, 1, 0, 1);
    league.pair(5, 0, 2, 1).pair(5, 1, 4, 3);
    const World w = world();
    const auto f = lb::league_fixtures_of_team(w, calendar, w.teams[20]);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0], (lb::SeasonFixture{24, 10, true, 2}));
    EXPECT_EQ(f[2], (lb::SeasonFixture{38, 14, true, 4}));
    EXPECT_EQ(lb::home_away_record(w, calendar, w.teams[20], true), (lb::Record{1, 0, 1}));
    EXPECT_EQ(lb::home_away_record(w, calendar, w.teams[20], false), (lb::Record{0, 1, 0}));
    // The running season's part of the home record against one club.
    Team opponent;
    testkit::put_u8(opponent, 269, 3);
    testkit::put_u8(opponent, 265, 14);
    EXPECT_EQ(history::home_record_against(w, calendar, w.teams[20], opponent), (lb::Record{0, 0, 1}));
}

// Four clubs that play the schedule of six rows twice: twelve matchdays.
struct SplitSeason : LeagueSeason {
    // Every ordered pair once in six rows: the first three rows, then the same pairs reversed.
    static constexpr int kRows[6][2][2] = {{{0, 1}, {2, 3}}, {{2, 0}, {1, 3}}, {{0, 3}, {1, 2}},
                                           {{1, 0}, {3, 2}}, {{0, 2}, {3, 1}}, {{3, 0}, {2, 1}}};
    SplitSeason() {
        league = LeagueBytes(4, 12, 0, 1);
        league.club(0, 10).club(1, 11).club(2, 12).club(3, 13);
        for (int r = 0; r < 6; ++r) {
            for (int i = 0; i < 2; ++i) league.pair(r, i, kRows[r][i][0], kRows[r][i][1]);
        }
        for (int m = 7; m <= 12; ++m) calendar.rows[5][static_cast<std::size_t>(10 + 7 * m)] = static_cast<std::uint32_t>(m);
    }
};

TEST_F(SplitSeason, TheSecondHalfPlaysTheScheduleAgain) {
    const World w = world();
    const auto f = lb::league_fixtures_of_team(w, calendar, w.teams[20]);
    ASSERT_EQ(f.size(), 12u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f[i + 6], (lb::SeasonFixture{static_cast<std::uint16_t>(f[i].day + 42), f[i].opponent, f[i].home,
                                               static_cast<std::uint8_t>(f[i].matchday + 6)}));
    }
    // Slot 0 never meets itself.
    Team first = w.teams[20];
    testkit::put_u8(first, 271, 0);
    const auto g = lb::league_fixtures_of_team(w, calendar, first);
    ASSERT_EQ(g.size(), 12u);
    for (const auto& fixture : g) EXPECT_NE(fixture.opponent, 10);
}

TEST_F(SplitSeason, RecordsCountBothCycles) {
    // Slot 2: home 1:0 (md 1), 2:2 (md 2), 0:2 (md 6), then 3:0 (md 7) and 0:1 (md 8) in the
    // second cycle's columns; away 0:3 (md 3), 1:0 (md 4), 1:1 (md 5).
    league.result(2, 3, 1, 0).result(2, 0, 2, 2).result(1, 2, 0, 3).result(3, 2, 1, 0);
    league.result(0, 2, 1, 1).result(2, 1, 0, 2).result(2, 4 + 3, 3, 0).result(2, 4 + 0, 0, 1);
    le::put_u16(&league.b[70], 8);
    const World w = world();
    EXPECT_EQ(lb::home_away_record(w, calendar, w.teams[20], true), (lb::Record{2, 1, 2}));
    EXPECT_EQ(lb::home_away_record(w, calendar, w.teams[20], false), (lb::Record{1, 1, 1}));
}

TEST_F(SplitSeason, AFinishedSeasonPlaysNoRoundTwice) {
    std::vector<std::size_t> cells;
    for (int played = 0; played < 12; ++played) {
        SCOPED_TRACE(played);
        le::put_u16(&league.b[70], static_cast<std::uint16_t>(played));
        const auto next = league.view().next_matchday_fixtures();
        ASSERT_EQ(next.size(), 2u);
        for (const auto& f : next) {
            EXPECT_NE(f.home, f.away);
            cells.push_back(f.cell_offset);
        }
    }
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(std::adjacent_find(cells.begin(), cells.end()), cells.end());  // 24 cells, each once

    le::put_u16(&league.b[70], 12);
    const LeagueBlock done = league.view();
    EXPECT_TRUE(done.next_matchday_fixtures().empty());
    EXPECT_TRUE(done.matchday_results(12).empty());
    EXPECT_EQ(done.fixture_of_team(13, 0), std::nullopt);
    EXPECT_EQ(done.fixture_of_team(12, 0), (TeamFixture{3, 0, false, 255, 0}));
}

}  // namespace
}  // namespace qz
