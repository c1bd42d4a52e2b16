#include "qz_core/players/youth_league.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "../matches/draws.hpp"
#include "qz_core/players/world_steps.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/forged_inputs.hpp"
#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"
#include "support/youth_blocks.hpp"

namespace qz {
namespace youth_league_tests {

using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;
using youth_league::TableMode;
using youth_league::YouthResult;

constexpr int kCountry = testkit::kFixtureNation;  // simulation slot 0
const std::string kBlock = group_block_name(youth_league::kBlockAddress, 0);

std::size_t record_at(int level, int c) { return 2 + 10392 * static_cast<std::size_t>(level) + 3464 * static_cast<std::size_t>(c); }
std::size_t entry_at(int club, int c) { return 31178 + 12 * static_cast<std::size_t>(club) + static_cast<std::size_t>(c); }
std::size_t result_at(int h, int column) { return 1160 + 96 * static_cast<std::size_t>(h) + 4 * static_cast<std::size_t>(column); }

// Writes one league record into a youth-league block.
struct RecordWriter {
    std::vector<std::uint8_t>& block;
    std::size_t at;

    RecordWriter& teams(std::vector<std::uint16_t> clubs) {
        le::put_u16(block.data() + at + 2, static_cast<std::uint16_t>(clubs.size()));
        for (std::size_t i = 0; i < clubs.size(); ++i) le::put_u16(block.data() + at + 8 + 2 * i, clubs[i]);
        return *this;
    }
    RecordWriter& repeat(bool on) {
        le::put_u16(block.data() + at + 6, on ? 1 : 0);
        return *this;
    }
    RecordWriter& last_matchday(std::int16_t m) {
        le::put_u16(block.data() + at + 4, static_cast<std::uint16_t>(m));
        return *this;
    }
    RecordWriter& unplayed() {
        std::fill_n(block.begin() + static_cast<std::ptrdiff_t>(at + 1160), 24 * 96, std::uint8_t{255});
        return *this;
    }
    RecordWriter& pairs(int matchday, std::vector<std::pair<int, int>> ps) {
        for (std::size_t k = 0; k < ps.size(); ++k) {
            block[at + 32 + 24 * static_cast<std::size_t>(matchday) + 2 * k] = static_cast<std::uint8_t>(ps[k].first);
            block[at + 32 + 24 * static_cast<std::size_t>(matchday) + 2 * k + 1] = static_cast<std::uint8_t>(ps[k].second);
        }
        return *this;
    }
    RecordWriter& result(int h, int column, std::uint8_t home, std::uint8_t away) {
        const std::size_t e = at + result_at(h, column);
        block[e] = home;
        block[e + 1] = away;
        block[e + 2] = 0;
        block[e + 3] = 0;
        return *this;
    }
};

RecordWriter record(std::vector<std::uint8_t>& block, int level = 0, int c = 0) { return RecordWriter{block, record_at(level, c)}; }

std::vector<std::uint8_t> empty_block() { return std::vector<std::uint8_t>(youth_league::kBlockSize); }

World world_with(std::vector<std::uint8_t> block, testkit::WorldBuilder b = testkit::fixture_world()) {
    put_u16(b.globals, 66, 1999);
    put_u16(b.globals, 82, 14);
    put_u16(b.globals, 84, 9);
    put_u16(b.globals, 86, 1999);
    put_u16(b.globals, 88, 256);
    put_u16(b.globals, 284, 365);
    b.blocks.emplace_back(kBlock, std::move(block));
    return b.world();
}

std::span<const std::uint8_t> block_of(const World& w) { return *w.block(kBlock); }

youth_league::YouthLeague league_of(const World& w, int level = 0, int c = 0) {
    const auto l = youth_league::youth_league(w, kCountry, level, c);
    if (!l) throw std::runtime_error("no youth league record");
    return *l;
}

// A calendar whose level rows of the fixture nation hold `kinds` on day 3.
CalendarTemplate calendar_with(std::array<std::uint32_t, 3> kinds) {
    CalendarTemplate c;
    c.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
    c.first_row.assign(CalendarTemplate::kNations, 0);
    c.first_row[kCountry] = 4;
    for (std::size_t l = 0; l < 3; ++l) c.rows[4 + l][3] = kinds[l];
    return c;
}

std::vector<std::uint16_t> order_of(const std::vector<youth_league::YouthLeagueRow>& rows) {
    std::vector<std::uint16_t> out;
    for (const auto& r : rows) out.push_back(r.team);
    return out;
}

// Six teams (clubs 20..25). Team 0 and team 1 both reach 6 points, a goal difference of 1 and
// 3 goals; team 1 played four matches, team 0 three.
std::vector<std::uint8_t> table_block() {
    auto block = empty_block();
    record(block)
        .teams({20, 21, 22, 23, 24, 25})
        .unplayed()
        .last_matchday(4)
        .pairs(1, {{0, 2}, {1, 3}, {4, 5}})
        .pairs(2, {{0, 3}, {1, 2}, {4, 5}})
        .pairs(3, {{2, 0}, {1, 4}, {3, 5}})
        .pairs(4, {{1, 5}, {0, 4}, {2, 3}})
        .result(0, 2, 1, 0)
        .result(1, 3, 1, 0)
        .result(0, 3, 2, 1)
        .result(1, 2, 1, 1)
        .result(2, 0, 1, 0)
        .result(1, 4, 0, 0)
        .result(1, 5, 1, 1);
    return block;
}

TEST(YouthLeagueTable, LevelTeamsOrderByMatchesPlayedThenByIndex) {
    const World w = world_with(table_block());
    const auto rows = league_of(w).standings(TableMode::all);
    EXPECT_EQ(order_of(rows), (std::vector<std::uint16_t>{21, 20, 22, 25, 24, 23}));
    EXPECT_EQ(rows[0], (youth_league::YouthLeagueRow{21, 4, 6, 3, 2, 1, 3, 0}));
    EXPECT_EQ(rows[1], (youth_league::YouthLeagueRow{20, 3, 6, 3, 2, 2, 0, 1}));

    // Nothing played: every row equal, the team index order stays.
    auto block = empty_block();
    record(block).teams({30, 31, 32}).unplayed().last_matchday(3).pairs(1, {{2, 1}});
    EXPECT_EQ(order_of(league_of(world_with(block)).standings(TableMode::all)), (std::vector<std::uint16_t>{30, 31, 32}));
}

TEST(YouthLeagueTable, HomeAndAwayModesCountOneSideOnly) {
    const World w = world_with(table_block());
    const auto row_of = [&](TableMode mode, std::uint16_t team) {
        for (const auto& r : league_of(w).standings(mode)) {
            if (r.team == team) return r;
        }
        return youth_league::YouthLeagueRow{};
    };
    EXPECT_EQ(row_of(TableMode::home, 20), (youth_league::YouthLeagueRow{20, 2, 6, 3, 1, 2, 0, 0}));
    EXPECT_EQ(row_of(TableMode::away, 20), (youth_league::YouthLeagueRow{20, 1, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(row_of(TableMode::away, 22), (youth_league::YouthLeagueRow{22, 2, 1, 1, 2, 0, 1, 1}));
}

TEST(YouthLeagueResult, LookupFindsTheFirstPairHoldingTheTeam) {
    const World w = world_with(table_block());
    const auto league = league_of(w);
    EXPECT_EQ(league.result(3, 0), (YouthResult{1, 0, 0, 0}));  // as away team of (2, 0)
    EXPECT_FALSE(league.result(4, 0));  // (0, 4) not played
    EXPECT_FALSE(league.result(0, 0));
    EXPECT_FALSE(league.result(47, 0));
    EXPECT_EQ(league.pairings(0), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{0, 2}, {1, 3}, {4, 5}}));
}

// A matchday row that the schedule left empty reads as pairs of team 0 with itself: no match is
// played, counted or shown, while the row's real pairs still are.
TEST(YouthLeagueDay, ASlotPairingATeamWithItselfIsNoMatch) {
    auto block = empty_block();
    record(block).teams({20, 21, 22, 23}).unplayed().last_matchday(2).pairs(1, {{0, 1}, {2, 3}}).pairs(3, {{1, 2}});
    // Team 0's own result cell holds a score, as a row left empty would find.
    record(block).result(0, 0, 2, 1);
    World w = world_with(block);
    const auto before = league_of(w);
    EXPECT_TRUE(before.pairings(1).empty());
    EXPECT_EQ(before.pairings(2), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{1, 2}}));
    EXPECT_FALSE(before.result(2, 0));
    for (const auto& row : before.standings(TableMode::all)) EXPECT_EQ(row.played, 0) << row.team;

    GameRng rng = GameRng::from_seed(3);
    testdraws::Recording on;
    players::play_youth_league_day(w, calendar_with({2, 0, 0}), 3, rng);
    EXPECT_TRUE(testdraws::recorded().empty());
    EXPECT_EQ(league_of(w).last_matchday(), 2);

    // Matchday 3: only the pair (1, 2) plays; the empty slot beside it does not.
    players::play_youth_league_day(w, calendar_with({3, 0, 0}), 3, rng);
    const auto after = league_of(w);
    EXPECT_TRUE(after.result(3, 1));
    EXPECT_FALSE(after.result(3, 0));
    const auto b = block_of(w);
    const std::size_t own = record_at(0, 0) + result_at(0, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + own, b.begin() + own + 4), (std::vector<std::uint8_t>{2, 1, 0, 0}))
        << "team 0's own cell left as it was";
    for (const auto& row : after.standings(TableMode::all)) {
        EXPECT_EQ(row.played, row.team == 21 || row.team == 22 ? 1 : 0) << row.team;
    }
}

// The draws of one match replayed: per minute home then away below 1000, and after a goal one
// draw below 100 per listed scorer until one scores.
struct Replayed {
    YouthResult result;
    std::vector<std::uint16_t> scorers;
    std::size_t draws = 0;
};

Replayed replay(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& log, std::size_t from, int hs, int as,
                const std::vector<std::pair<std::uint16_t, int>>& home_scorers,
                const std::vector<std::pair<std::uint16_t, int>>& away_scorers) {
    Replayed r;
    std::size_t i = from;
    const auto goal = [&](const std::vector<std::pair<std::uint16_t, int>>& list) {
        for (const auto& [id, weight] : list) {
            EXPECT_EQ(log.at(i).first, 100u);
            if (static_cast<int>(log.at(i++).second) < weight) {
                r.scorers.push_back(id);
                return;
            }
        }
    };
    for (int minute = 1; minute <= 90; ++minute) {
        EXPECT_EQ(log.at(i).first, 1000u);
        if (static_cast<int>(log.at(i++).second) < hs) {
            ++r.result.home_goals;
            goal(home_scorers);
        }
        EXPECT_EQ(log.at(i).first, 1000u);
        if (static_cast<int>(log.at(i++).second) < as) {
            ++r.result.away_goals;
            goal(away_scorers);
        }
        if (minute == 46) {
            r.result.home_half_time = r.result.home_goals;
            r.result.away_half_time = r.result.away_goals;
        }
    }
    r.draws = i - from;
    return r;
}

// Club 1 hosts club 2 on matchday 5 in class 2; both teams have 5,000,000 at Team 1024, so the
// strengths are 400 and 350. Players 100 (forward) and 101 (midfielder) play for club 1.
World match_world() {
    auto block = empty_block();
    record(block, 0, 2).teams({1, 2}).unplayed().pairs(5, {{0, 1}});
    testkit::WorldBuilder b = testkit::fixture_world();
    for (int club : {1, 2}) put_i32(b.teams[static_cast<std::size_t>(testkit::kFixtureFirstTeam + club)], 1024, 5'000'000);
    b.blocks.push_back(testkit::youth_squad_block(static_cast<std::size_t>(testkit::kFixtureFirstTeam + 1), {100, 101}));
    for (std::uint16_t id : {100, 101}) {
        put_u16(b.players[id], 330, 1980);  // class 2
        put_u8(b.players[id], 329, 3);
        put_u8(b.players[id], 508, 3);      // adds nothing
    }
    put_u8(b.players[100], 509, 10);
    put_u8(b.players[101], 509, 7);
    put_i16(b.players[100], 498, 2);
    put_u16(b.players[100], 20 + 12, 4);  // the second career entry's goals
    put_u8(b.players[100], 818, 255);
    return world_with(block, b);
}

TEST(YouthLeagueDay, MatchDrawsEveryMinuteHomeThenAwayAndWalksTheScorers) {
    // 400 + 350 = 750 > 55: both divided by 13, giving 30 and 26. The first minute's draws (29
    // home, a goal that player 100 scores, then 26 away, no goal) tell the divided strengths from
    // others.
    GameRng rng = testdraws::rng_drawing({{1000, 29}, {100, 0}, {1000, 26}});
    World w = match_world();
    testdraws::Recording on;
    players::play_youth_league_day(w, calendar_with({5, 0, 0}), 3, rng);
    const auto log = testdraws::recorded();

    const Replayed r = replay(log, 0, 30, 26, {{100, 20}, {101, 12}}, {});
    EXPECT_EQ(r.draws, log.size());
    EXPECT_GE(r.result.home_goals, 1);
    const auto league = league_of(w, 0, 2);
    EXPECT_EQ(league.result(5, 0), r.result);
    EXPECT_EQ(league.last_matchday(), 5);
    const auto goals_of = [&](std::uint16_t id) {
        return static_cast<long>(std::count(r.scorers.begin(), r.scorers.end(), id));
    };
    EXPECT_EQ(w.players[100].get_at<records::U8>(818, "test"), static_cast<std::uint8_t>(255 + goals_of(100)));
    EXPECT_EQ(w.players[100].get_at<records::U16>(32, "test"), 4 + goals_of(100));
    EXPECT_EQ(w.players[101].get_at<records::U8>(818, "test"), goals_of(101));
    // The other classes and levels have no teams: nothing else was drawn.
}

TEST(YouthLeagueDay, RepeatedScheduleStoresBesideTheFirstRunsResults) {
    // Ten teams: matchday 19 of the repeated run is stored in columns 10..19 of matchday 1's pairs.
    auto block = empty_block();
    std::vector<std::uint16_t> ten(10);
    for (std::uint16_t i = 0; i < 10; ++i) ten[i] = i;
    const std::vector<std::pair<int, int>> round = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}};
    record(block).teams(ten).repeat(true).unplayed().pairs(1, round).pairs(19, round);
    World w = world_with(block);
    GameRng rng = GameRng::from_seed(7);
    players::play_youth_league_day(w, calendar_with({19, 0, 0}), 3, rng);
    const auto b = block_of(w);
    for (int h : {0, 2, 4, 6, 8}) {
        EXPECT_NE(b[record_at(0, 0) + result_at(h, h + 1 + 10)], 255) << h;
        EXPECT_EQ(b[record_at(0, 0) + result_at(h, h + 1)], 255) << h;
    }
    EXPECT_TRUE(league_of(w).result(19, 9));
    EXPECT_FALSE(league_of(w).result(1, 9));

    // Fourteen teams: matchday 27 uses row 1 with 14 columns further right, so the pair (0, 13)
    // would land at column 27, past its row, in the next team's results: it is neither written
    // nor read.
    auto block14 = empty_block();
    std::vector<std::uint16_t> fourteen(14);
    for (std::uint16_t i = 0; i < 14; ++i) fourteen[i] = i;
    record(block14).teams(fourteen).repeat(true).unplayed().pairs(1, {{0, 13}, {2, 3}}).pairs(27, {{0, 13}, {2, 3}});
    World w14 = world_with(block14);
    players::play_youth_league_day(w14, calendar_with({27, 0, 0}), 3, rng);
    const auto b14 = block_of(w14);
    EXPECT_NE(b14[record_at(0, 0) + result_at(2, 3 + 14)], 255);
    EXPECT_TRUE(league_of(w14).result(27, 2));
    EXPECT_FALSE(league_of(w14).result(27, 0));
    EXPECT_EQ(b14[record_at(0, 0) + result_at(1, 3)], 255);  // where column 27 of row 0 would be
}

// Candidates: clubs 0..3 of class 1 at rank 1 without chance class reach the list (no draw below
// 100 lifts them past 100), so four are on it and three get a new rank below 2.
TEST(YouthLeagueDay, AtMostThreeCandidatesKeepTheTopRanks) {
    auto block = empty_block();
    for (int club = 0; club < 4; ++club) {
        block[entry_at(club, 1)] = youth_league::kCandidate;
        block[entry_at(club, 1) + 3] = 1;
    }
    World w = world_with(block);
    GameRng rng = GameRng::from_seed(99);
    testdraws::Recording on;
    // Day kind 50: no youth matches, but the candidates are handled.
    players::play_youth_league_day(w, calendar_with({50, 0, 0}), 3, rng);
    const auto log = testdraws::recorded();

    ASSERT_GE(log.size(), 4u + 4u + 3u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(log[i].first, 100u);
    for (std::size_t i = 4; i + 3 < log.size(); ++i) EXPECT_EQ(log[i].first, 4u);
    for (std::size_t i = log.size() - 3; i < log.size(); ++i) EXPECT_EQ(log[i].first, 2u);

    int top = 0;
    int two = 0;
    for (int club = 0; club < 4; ++club) {
        const auto e = youth_league::youth_club_entry(w, kCountry, club, 1);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->processed, 1);
        EXPECT_EQ(e->level, youth_league::kCandidate);
        top += e->rank <= 1;
        two += e->rank == 2;
    }
    EXPECT_EQ(top, 3);
    EXPECT_EQ(two, 1);
}

TEST(YouthLeagueDay, CandidateRankMovesByChanceClass) {
    struct Case {
        std::uint8_t chance;
        std::uint8_t rank;
        std::uint32_t draw;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {1, 3, 9, 2},  {1, 3, 10, 3}, {1, 3, 95, 3}, {1, 3, 96, 4}, {2, 3, 7, 2},  {2, 3, 93, 3},
        {2, 3, 94, 4}, {3, 3, 6, 2},  {3, 3, 7, 3},  {3, 3, 92, 4}, {0, 3, 99, 3}, {7, 3, 0, 3},
        {2, 4, 99, 4}, {1, 0, 5, 2},  {1, 2, 5, 2},  {1, 9, 99, 4},
    };
    for (const Case& c : cases) {
        auto block = empty_block();
        block[entry_at(5, 0)] = youth_league::kCandidate;
        block[entry_at(5, 0) + 3] = c.rank;
        block[entry_at(5, 0) + 6] = c.chance;
        World w = world_with(block);
        GameRng rng = testdraws::rng_drawing({{100, c.draw}});
        players::play_youth_league_day(w, calendar_with({47, 0, 0}), 3, rng);
        EXPECT_EQ(youth_league::youth_club_entry(w, kCountry, 5, 0)->rank, c.expected)
            << int(c.chance) << " " << int(c.rank) << " " << c.draw;
    }
}

TEST(YouthLeagueDay, DamagedBlocksPlayWhatFitsAndSkipCandidates) {
    // The block ends one byte before class 1's record: class 0 plays, the later classes and the
    // candidates are left out.
    auto block = empty_block();
    record(block, 0, 0).teams({1, 2}).unplayed().pairs(5, {{0, 1}});
    record(block, 0, 2).teams({1, 2}).unplayed().pairs(5, {{0, 1}});
    block[entry_at(0, 0)] = youth_league::kCandidate;
    block.resize(record_at(0, 1) + youth_league::kRecordSize - 1);
    World w = world_with(block);
    GameRng rng = GameRng::from_seed(3);
    testdraws::Recording on;
    players::play_youth_league_day(w, calendar_with({5, 0, 0}), 3, rng);
    const auto log = testdraws::recorded();
    EXPECT_EQ(replay(log, 0, 31, 27, {}, {}).draws, log.size());
    EXPECT_TRUE(league_of(w, 0, 0).result(5, 0));
    EXPECT_FALSE(youth_league::youth_league(w, kCountry, 0, 1));
    EXPECT_FALSE(youth_league::youth_club_entry(w, kCountry, 0, 0));

    // A missing block, a negative main country and an unknown day change nothing.
    for (auto edit : {0, 1, 2}) {
        testkit::WorldBuilder b = testkit::fixture_world();
        if (edit == 1) put_i16(b.globals, 40, -1);
        World v = world_with(table_block(), b);
        if (edit == 0) v.block(kBlock)->clear();
        const auto before = *v.block(kBlock);
        GameRng r = GameRng::from_seed(3);
        players::play_youth_league_day(v, calendar_with({1, 1, 1}), edit == 2 ? 5000 : 3, r);
        EXPECT_EQ(*v.block(kBlock), before) << edit;
    }
}

// A forged block of a megabyte: every count at its bound (24 teams, every pair valid, the last
// matchday far past the 46 rows, every club a candidate). The whole season's steps stay cheap.
TEST(YouthLeagueDay, ForgedMegabyteBlockCostsLittle) {
    const std::vector<std::uint8_t> block = testkit::forged_youth_league_block();
    const World start = world_with(block);
    World w = start;
    // Beside a plain pass over the same megabyte, in this process: each run starts from the
    // forged world again.
    const double ratio = testkit::cost_ratio_to_plain_pass(block, [&] {
        w = start;
        GameRng rng = GameRng::from_seed(11);
        w.set_up_youth_leagues(kCountry);
        players::play_youth_league_day(w, calendar_with({5, 5, 5}), 3, rng);
        for (int c = 0; c < 3; ++c) {
            for (int level = 0; level < 3; ++level) EXPECT_EQ(league_of(w, level, c).standings(TableMode::all).size(), 24u);
        }
        w.close_youth_league_season(kCountry);
    });
    EXPECT_LT(ratio, 8.0);  // about 0.3 optimised, 1.4 with the sanitizers
    EXPECT_EQ(w.block(kBlock)->size(), std::size_t{1} << 20);
}

TEST(YouthTeamStrength, CategoriesMoneyFlagAndScorerOrder) {
    testkit::WorldBuilder b = testkit::fixture_world();
    const std::size_t team = testkit::kFixtureFirstTeam + 4;
    put_i32(b.teams[team], 1024, -250'000);
    put_u8(b.teams[team], 2364, 0x02);
    // id, category, position, class 2 (true) or 0
    struct P {
        std::uint16_t id;
        std::uint8_t category;
        std::uint8_t position;
        bool senior;
    };
    const P ps[] = {{200, 0, 10, true}, {201, 4, 7, true},  {202, 2, 3, true}, {203, 6, 10, true},
                    {204, 1, 1, true},  {205, 4, 9, true},  {206, 5, 10, true}, {207, 9, 10, false}};
    std::vector<std::uint16_t> ids;
    for (const P& p : ps) {
        ids.push_back(p.id);
        put_u8(b.players[p.id], 508, p.category);
        put_u8(b.players[p.id], 509, p.position);
        put_u16(b.players[p.id], 330, p.senior ? 1980 : 1990);
    }
    put_u16(b.players[206], 442, 2000);  // absent into next year: no scorer, still counted
    put_u16(b.players[206], 444, 10);
    b.blocks.push_back(testkit::youth_squad_block(team, ids));
    const World w = world_with(empty_block(), b);

    const auto s = youth_league::youth_team_strength(w, kCountry, 2, 4, 350);
    // 2 + 1 + 0 + 3 + 1 + 1 + 2 = 10 points; -250,000 / 100,000 = -2; +5 for the flag.
    EXPECT_EQ(s.strength, 350 + 100 - 2 + 5);
    using S = std::vector<std::pair<std::uint16_t, std::int32_t>>;
    EXPECT_EQ(s.scorers, (S{{203, 20}, {200, 20}, {201, 12}, {205, 12}, {202, 4}}));

    EXPECT_EQ(youth_league::youth_team_strength(w, kCountry, 2, 500, 300), (youth_league::YouthStrength{300, {}}));
    EXPECT_EQ(youth_league::youth_team_strength(w, kCountry, 2, -1, 300), (youth_league::YouthStrength{300, {}}));
}

TEST(YouthLeagueSetUp, ClearsResultsAndRecomputesLevels) {
    auto block = empty_block();
    record(block, 0, 0).teams({0, 1});
    record(block, 1, 0).teams({2, 3});
    record(block, 2, 1).teams({3});
    testkit::WorldBuilder b = testkit::fixture_world();
    put_u16(b.teams[testkit::kFixtureFirstTeam + 4], 2130, 0x80);
    put_i16(b.countries, 718 + 2 * kCountry, 6);  // clubs 0..5
    block[entry_at(6, 0)] = 9;                     // past the club count: left alone
    World w = world_with(block, b);
    w.set_up_youth_leagues(kCountry);

    const auto bytes = block_of(w);
    for (int level = 0; level < 3; ++level) {
        for (int c = 0; c < 3; ++c) {
            const std::size_t r = record_at(level, c) + 1160;
            EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(r), bytes.begin() + static_cast<std::ptrdiff_t>(r + 2304),
                                    [](std::uint8_t x) { return x == 255; }));
        }
    }
    const std::uint8_t expected[6][3] = {{0, 4, 4}, {0, 4, 4}, {1, 4, 4}, {1, 2, 4}, {3, 3, 3}, {4, 4, 4}};
    for (int club = 0; club < 6; ++club) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(bytes[entry_at(club, c)], expected[club][c]) << club << " " << c;
    }
    EXPECT_EQ(bytes[entry_at(6, 0)], 9);

    // A country with one league level looks at level 0 only; a short block is left alone.
    put_i16(b.countries, 1420 + 2 * kCountry, 1);
    World one = world_with(block, b);
    one.set_up_youth_leagues(kCountry);
    EXPECT_EQ(block_of(one)[entry_at(2, 0)], 4);
    EXPECT_EQ(block_of(one)[entry_at(0, 0)], 0);

    auto short_block = block;
    short_block.pop_back();
    World damaged = world_with(short_block);
    damaged.set_up_youth_leagues(kCountry);
    EXPECT_EQ(*damaged.block(kBlock), short_block);
}

std::vector<std::uint16_t> clubs_of(const World& w, int level, int c) { return league_of(w, level, c).clubs(); }

TEST(YouthLeagueSeasonChange, OneLevelSwapsItsBottomThreeForCandidates) {
    auto block = empty_block();
    // Six teams; club 15 won its only match and tops the table, club 10 is last.
    record(block, 0, 0).teams({10, 11, 12, 13, 14, 15}).unplayed().last_matchday(1).pairs(1, {{5, 0}, {1, 2}, {3, 4}}).result(5, 0, 3, 0);
    record(block, 0, 1).teams({10, 11, 12, 13, 14}).unplayed();
    record(block, 0, 2).teams({10, 11, 12, 13, 14, 15}).unplayed();
    // Candidates of class 0: rank 2 club 40, rank 0 clubs 50 and 30, rank 4 club 20.
    const std::pair<int, int> candidates[] = {{40, 2}, {50, 0}, {30, 0}, {20, 4}};
    for (auto [club, rank] : candidates) {
        block[entry_at(club, 0)] = youth_league::kCandidate;
        block[entry_at(club, 0) + 3] = static_cast<std::uint8_t>(rank);
        block[entry_at(club, 1)] = youth_league::kCandidate;
    }
    testkit::WorldBuilder b = testkit::fixture_world();
    put_i16(b.globals, 40, 3);  // not the main country: one level moves
    World w = world_with(block, b);
    w.close_youth_league_season(kCountry);

    EXPECT_EQ(clubs_of(w, 0, 0), (std::vector<std::uint16_t>{15, 11, 12, 30, 50, 40}));
    EXPECT_EQ(clubs_of(w, 0, 1), (std::vector<std::uint16_t>{10, 11, 12, 13, 14}));  // five teams stay
    EXPECT_EQ(clubs_of(w, 0, 2), (std::vector<std::uint16_t>{10, 11, 12, 13, 14, 15}));  // no candidates
}

TEST(YouthLeagueSeasonChange, MovedLevelsSwapThreeUpAndThreeDown) {
    auto block = empty_block();
    record(block, 0, 0).teams({1, 2, 3, 4, 5, 6}).unplayed();
    record(block, 1, 0).teams({11, 12, 13, 14, 15, 16, 17}).unplayed();
    record(block, 2, 0).teams({21, 22, 23, 24, 25, 26}).unplayed();  // not moved for country 20
    block[entry_at(90, 0)] = youth_league::kCandidate;
    testkit::WorldBuilder b = testkit::fixture_world();
    put_i16(b.globals, 40, 20);
    put_u8(b.countries, 351 + 20, 0);
    World w = world_with(block, b);
    w.close_youth_league_season(20);

    EXPECT_EQ(clubs_of(w, 0, 0), (std::vector<std::uint16_t>{1, 2, 3, 11, 12, 13}));
    EXPECT_EQ(clubs_of(w, 1, 0), (std::vector<std::uint16_t>{4, 5, 6, 14, 90, 16, 17}));
    EXPECT_EQ(clubs_of(w, 2, 0), (std::vector<std::uint16_t>{21, 22, 23, 24, 25, 26}));

    // The same block for the main country 14: three levels move.
    put_i16(b.globals, 40, 14);
    World three = world_with(block, b);
    three.close_youth_league_season(14);
    EXPECT_EQ(clubs_of(three, 1, 0), (std::vector<std::uint16_t>{4, 5, 6, 14, 21, 22, 23}));
    EXPECT_EQ(clubs_of(three, 2, 0), (std::vector<std::uint16_t>{15, 16, 17, 90, 25, 26}));
}

TEST(YouthClubEntry, ReadsTheClassBytesWithinTheEntries) {
    auto block = empty_block();
    block[entry_at(107, 2)] = 1;
    block[entry_at(107, 2) + 3] = 4;
    block[entry_at(107, 2) + 9] = 1;
    const World w = world_with(block);
    EXPECT_EQ(youth_league::youth_club_entry(w, kCountry, 107, 2), (youth_league::YouthClubEntry{1, 1, 4}));
    EXPECT_FALSE(youth_league::youth_club_entry(w, kCountry, 108, 0));
    EXPECT_TRUE(youth_league::youth_club_entry(w, kCountry, 0, 0).has_value());
    EXPECT_FALSE(youth_league::youth_club_entry(w, 200, 0, 0));
}

}  // namespace youth_league_tests
}  // namespace qz
