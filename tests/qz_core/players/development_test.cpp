#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../matches/draws.hpp"
#include "qz_core/players/development.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/le.hpp"
#include "support/league_builder.hpp"
#include "support/season_fixture.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

namespace development_test {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

// Country 3, main, one league level of four clubs (Team records 10..13, league block 20).
const testkit::StatsCountry kDevCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20, .levels = 1};

// Today is 1 July 1999.
struct DevClub {
    testkit::WorldBuilder b;
    std::uint16_t next_id = 1;
    std::vector<std::uint16_t> squad;

    // DevClub 0 of the country at league level 0, its league with `matchdays`, the managers named by
    // the club's u16 at 136 (trainer in the low byte, rating manager in the high byte).
    explicit DevClub(int matchdays = 34, std::uint16_t managers = 0x0101) {
        kDevCountry.set_up(b);
        const std::uint16_t clubs[] = {0, 1, 2, 3};
        kDevCountry.place(b, 0, clubs);
        testkit::LeagueBlockBuilder league("Liga", {0, 1, 2, 3});
        league.matchday_count(matchdays);
        b.blocks.push_back({kDevCountry.league_name(0), league.bytes});
        put_u16(team(), 136, managers);
        put_u16(b.globals, 82, 1);
        put_u16(b.globals, 84, 7);
        put_u16(b.globals, 86, 1999);
        put_u16(b.globals, 66, 1998);
    }
    Team& team() { return kDevCountry.team(b, 0); }

    // A squad player born on 1 January of `1999 - age`.
    Player& add(int age, std::uint8_t strength, std::uint8_t position, std::uint8_t klass) {
        const std::uint16_t id = next_id++;
        Player& p = b.players[id];
        put_u8(p, 328, 1);
        put_u8(p, 329, 1);
        put_u16(p, 330, static_cast<std::uint16_t>(1999 - age));
        put_u8(p, 508, strength);
        put_u8(p, 509, position);
        put_u8(p, 514, klass);
        squad.push_back(id);
        team().set_squad(squad);
        return p;
    }

    World world() const { return b.world(); }
};

// The executable's bytes before the tables: none of these tests reads them but one.
const std::array<std::uint8_t, development::kHeadSize> dev_head{};

std::uint8_t dev_strength(const World& w, std::uint16_t id) { return w.players[id].get_at<records::U8>(508, "test"); }

std::vector<std::uint32_t> dev_bounds(const std::vector<DrawEntry>& log) {
    std::vector<std::uint32_t> out;
    for (const DrawEntry& e : log) out.push_back(e.n);
    return out;
}

}  // namespace development_test

using namespace development_test;

TEST(HalfWeek, CounterOnWeekdaysZeroAndFour) {
    struct Case {
        std::uint64_t day;
        std::uint16_t counter;  // 777: left as it was
    };
    const Case cases[] = {{0, 777}, {1, 777}, {3, 777}, {5, 777}, {6, 777}, {4, 1}, {7, 2}, {11, 3},
                          {196, 56}, {322, 92}, {229369, 65534}, {229373, 65535}, {229375, 777}, {229376, 777}};
    for (const Case& c : cases) {
        testkit::WorldBuilder b;
        put_u16(b.globals, 74, 777);
        World w = b.world();
        GameRng rng = GameRng::from_seed(1);
        testdraws::Recording log;
        development::half_week_step(w, c.day, rng, dev_head);
        EXPECT_EQ(w.globals.half_week(), c.counter) << c.day;
        EXPECT_TRUE(DrawLog::take().empty()) << c.day;
    }
}

TEST(HalfWeek, DevelopmentAndHonoursOnTheirHalfWeeks) {
    // One player who always draws for a rise (age 19); a champion to record.
    DevClub club;
    club.add(19, 4, 6, 2);
    const std::uint16_t clubs[] = {0, 1, 2, 3};
    testkit::LeagueBlockBuilder league = testkit::ordered_league(kDevCountry.country, clubs, 0, 0);
    club.b.blocks.back().second = league.bytes;
    club.b.blocks.push_back({testkit::statistics_block_name(), testkit::statistics_block()});
    put_u16(club.b.globals, 42, 1);  // calendar kind 1 ends the first half on half-week 54
    const World start = club.world();

    struct Case {
        std::uint64_t day;  // half-week
        bool develops;
        bool leader;
        bool champion;
    };
    const Case cases[] = {{189, false, true, false},   // 54
                          {193, false, false, false},  // 55
                          {196, true, false, false},   // 56
                          {322, false, false, true}};  // 92
    for (const Case& c : cases) {
        World w = start;
        GameRng rng = GameRng::from_seed(3);
        testdraws::Recording log;
        development::half_week_step(w, c.day, rng, dev_head);
        EXPECT_EQ(dev_bounds(DrawLog::take()), c.develops ? std::vector<std::uint32_t>{100} : std::vector<std::uint32_t>{})
            << c.day;
        EXPECT_EQ(dev_strength(w, 1) != 4 || w.players[1].get_at<records::U8>(669, "test") != 0, c.develops) << c.day;
        const auto store = testkit::block_of(w, testkit::statistics_block_name());
        EXPECT_EQ(le::u16(&store[development::kHalfSeasonLeadersList + 19 * 12]), c.leader ? 1998 : 0) << c.day;
        EXPECT_EQ(le::u16(&store[development::kChampionsList + 19 * 12]), c.champion ? 1998 : 0) << c.day;
    }
}

TEST(HalfWeek, HalfSeasonLeaderOnTheKindsHalfWeek) {
    struct Case {
        std::uint16_t kind;
        std::uint16_t half_week;
        bool recorded;
    };
    const Case cases[] = {{0, 48, true}, {0, 54, false}, {1, 54, true}, {2, 48, true}, {3, 56, true},
                          {4, 56, true}, {4, 55, false}, {5, 48, false}, {5, 54, false}};
    for (const Case& c : cases) {
        DevClub club;
        const std::uint16_t clubs[] = {2, 0, 1, 3};
        club.b.blocks.back().second = testkit::ordered_league(kDevCountry.country, clubs, 0, 0).bytes;
        club.b.blocks.push_back({testkit::statistics_block_name(), testkit::statistics_block()});
        put_u16(club.b.globals, 42, c.kind);
        World w = club.world();
        development::record_half_season_leaders(w, c.half_week);
        const auto store = testkit::block_of(w, testkit::statistics_block_name());
        const std::size_t last = development::kHalfSeasonLeadersList + 19 * 12;
        // DevClub 2 won every match: 3 matches x 2 x 3 points, 6 goals for, none against.
        const std::vector<std::uint16_t> want =
            c.recorded ? std::vector<std::uint16_t>{1998, 3, 2, 18, 6, 0} : std::vector<std::uint16_t>{0, 0, 0, 0, 0, 0};
        EXPECT_EQ((std::vector<std::uint16_t>{le::u16(&store[last]), store[last + 2], le::u16(&store[last + 4]),
                                              le::u16(&store[last + 6]), le::u16(&store[last + 8]),
                                              le::u16(&store[last + 10])}),
                  want)
            << c.kind << " " << c.half_week;
    }
}

// One club's development at the season end: who draws what, in squad order, and what the draws
// give.
TEST(Development, OneClubsDrawsAndResults) {
    DevClub club;
    Manager& trainer = club.b.managers[0];
    put_i16(trainer, 52 + 12, 20);  // trainer value of level 0
    put_u16(trainer, 286, 50);
    // 1: age 19, class 0: a rise draw with chance (20 + 40) x 1.5 = 90.
    club.add(19, 4, 6, 0);
    // 2: strength 12, ratio 140: a performance draw and the trainer's draw below 500; his cap
    // (12) holds him.
    Player& best = club.add(28, 12, 7, 0);
    put_i16(best, 448, 70);
    put_u8(best, 603, 5);
    put_u8(best, 563, 30);
    // 3: a goalkeeper of 25 without appearances: below 2 for the missing appearances, then his
    // rise draw with chance 20.
    club.add(25, 5, 1, 2);
    // 4: a defender of 9 with more second-total goals than row 3's 17: up by the goal rule, a
    // rise draw with chance 30, then the trait draw (and a second one unless the first is below
    // 10).
    Player& scorer = club.add(23, 9, 3, 0);
    put_u8(scorer, 547, 20);
    put_u8(scorer, 563, 30);
    const World start = club.world();

    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        World w = start;
        GameRng rng = GameRng::from_seed(seed);
        testdraws::Recording log;
        development::develop_players(w, false, rng, dev_head);
        const auto draws = DrawLog::take();
        ASSERT_GE(draws.size(), 7u) << seed;
        const auto r = [&](std::size_t i) { return static_cast<int>(draws[i].result); };
        std::vector<std::uint32_t> want{100, 100, 500, 2, 100, 100, 100};
        if (r(6) >= 10) want.push_back(100);
        EXPECT_EQ(dev_bounds(draws), want) << seed;

        const int n1 = r(0) < 90 ? 1 : 0;
        const int n2 = r(1) < 40 ? 1 : 0;
        const int n3 = (r(3) != 0 ? -1 : 0) + (r(4) < 20 ? 1 : 0);
        const int n4 = 1 + (r(5) < 30 ? 1 : 0);
        EXPECT_EQ(dev_strength(w, 1), 4 + n1) << seed;
        EXPECT_EQ(dev_strength(w, 2), 12) << seed;
        EXPECT_EQ(dev_strength(w, 3), 5 + n3) << seed;
        EXPECT_EQ(dev_strength(w, 4), 9 + n4) << seed;
        const std::uint16_t trait = w.players[4].get_at<records::U16>(426, "test");
        EXPECT_EQ(trait, r(6) < 10 ? 0x0040 : r(7) < 5 ? 0x0200 : 0) << seed;
        // The rating takes the deltas before the limits; one young riser at most.
        EXPECT_EQ(w.managers[0].get_at<records::U16>(286, "test"), 50 + n1 + n2 + n3 + n4) << seed;
        EXPECT_EQ(w.managers[0].get_at<records::U32>(508, "test"), n1 > 0 ? 10u : 0u) << seed;
        // Every history starts with the strength before the run.
        EXPECT_EQ(w.players[2].get_at<records::U8>(669, "test"), 12) << seed;
    }
}

TEST(Development, PerformanceRatio) {
    struct Case {
        std::int16_t total;  // i16 at 448
        std::uint8_t rated;  // byte 603
        std::vector<testdraws::Draw> draws;
        int delta;
    };
    // Age 27 and class 2 draw for nothing else in the mid-season run, and no trainer.
    const Case cases[] = {
        {0, 0, {}, 0},             // no rated match: 100
        {50, 5, {}, 0},            // exactly 100
        {75, 5, {{100, 49}}, 1},   // 150: up below 50
        {75, 5, {{100, 50}}, 0},
        {25, 5, {{100, 49}}, -1},  // 50: down below 50
        {25, 5, {{100, 50}}, 0},
        {-5, 5, {{100, 99}}, -1},  // -10: down on any draw
    };
    for (const Case& c : cases) {
        DevClub club(34, 0);
        Player& p = club.add(27, 5, 6, 2);
        put_i16(p, 448, c.total);
        put_u8(p, 603, c.rated);
        World w = club.world();
        GameRng rng = testdraws::rng_drawing(c.draws);
        testdraws::Recording log;
        development::develop_players(w, true, rng, dev_head);
        const auto draws = testdraws::recorded();
        ASSERT_EQ(draws.size(), c.draws.size()) << c.total;
        for (std::size_t i = 0; i < draws.size(); ++i) EXPECT_EQ(draws[i].first, c.draws[i].n);
        EXPECT_EQ(dev_strength(w, 1), 5 + c.delta) << c.total;
    }
}

TEST(Development, GoalkeeperWithoutAppearances) {
    struct Case {
        std::uint32_t missing;  // the draw below 2
        std::uint32_t rise;     // the draw below 100 (chance 20)
        int strength;
    };
    const Case cases[] = {{1, 99, 4}, {0, 99, 5}, {1, 19, 5}, {0, 19, 6}};
    for (const Case& c : cases) {
        DevClub club(34, 0x0100);  // appearance rules on, no trainer
        club.add(25, 5, 1, 2);
        World w = club.world();
        GameRng rng = testdraws::rng_drawing({{2, c.missing}, {100, c.rise}});
        testdraws::Recording log;
        development::develop_players(w, false, rng, dev_head);
        EXPECT_EQ(testdraws::recorded(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{2, c.missing}, {100, c.rise}}));
        EXPECT_EQ(dev_strength(w, 1), c.strength) << c.missing << " " << c.rise;
    }
    // Mid-season the missing appearances do not count.
    DevClub club(34, 0x0100);
    club.add(25, 5, 1, 2);
    World w = club.world();
    GameRng rng = GameRng::from_seed(9);
    testdraws::Recording log;
    development::develop_players(w, true, rng, dev_head);
    EXPECT_EQ(dev_bounds(DrawLog::take()), std::vector<std::uint32_t>{100});
}

// Short leagues read their goal thresholds before the tables: the executable's bytes that the
// world carries (row -2) or the fixed bytes before the first row (row -1).
TEST(Development, ShortLeaguesReadBeforeTheTables) {
    struct Case {
        int matchdays;
        std::uint8_t head_byte;  // the world's byte at 0x876D5C (first value of row -2, strength 5)
        std::uint8_t goals;
        int strength;
    };
    const Case cases[] = {
        {14, 3, 3, 5}, {14, 3, 4, 6}, {14, 0, 1, 6}, {13, 7, 7, 5}, {13, 7, 8, 6},
        {18, 0, 100, 5}, {18, 0, 101, 6},  // row -1: 0x876D76 holds 100
        {22, 0, 9, 5}, {22, 0, 10, 6},     // row 0: (9, 9) for strength 5
    };
    for (const Case& c : cases) {
        DevClub club(c.matchdays, 0x0100);
        Player& p = club.add(27, 5, 6, 2);
        put_u8(p, 563, 10);  // played: the missing-appearance rule stays quiet
        put_u8(p, 541, c.goals);
        World w = club.world();
        std::array<std::uint8_t, development::kHeadSize> head{};
        head[0x5C] = c.head_byte;
        head[0x5D] = 255;
        GameRng rng = GameRng::from_seed(1);
        testdraws::Recording log;
        development::develop_players(w, false, rng, head);
        EXPECT_TRUE(DrawLog::take().empty()) << c.matchdays;
        EXPECT_EQ(dev_strength(w, 1), c.strength) << c.matchdays << " " << int{c.goals};
    }
}

// Whatever the draws, a player ends at strength 1 or more, moves at most two, and nobody passes
// 12 by development (a 13 can only stay or fall).
TEST(Development, LimitsHoldForEveryone) {
    DevClub club;
    for (int c = 1; c < 4; ++c) {
        put_u8(kDevCountry.team(club.b, c), 270, static_cast<std::uint8_t>(c - 1));
        put_u16(kDevCountry.team(club.b, c), 136, static_cast<std::uint16_t>(c == 2 ? 0x0001 : 0x0100));
    }
    put_i16(club.b.managers[0], 52 + 12, 60);
    std::mt19937 gen(7);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    for (int c = 0; c < 4; ++c) {
        std::vector<std::uint16_t> ids;
        for (int k = 0; k < 40; ++k) {
            const auto id = static_cast<std::uint16_t>(club.next_id++);
            Player& p = club.b.players[id];
            put_u8(p, 328, 1);
            put_u8(p, 329, 1);
            put_u16(p, 330, static_cast<std::uint16_t>(1999 - pick(15, 42)));
            put_u8(p, 508, static_cast<std::uint8_t>(k < 6 ? 0 : k < 12 ? 13 : pick(0, 13)));
            put_u8(p, 509, static_cast<std::uint8_t>(pick(1, 10)));
            put_u8(p, 514, static_cast<std::uint8_t>(pick(0, 6)));
            put_i16(p, 448, static_cast<std::int16_t>(pick(-50, 400)));
            put_u8(p, 603, static_cast<std::uint8_t>(pick(0, 20)));
            for (const int at : {541, 542, 547, 548, 549, 551, 563, 564, 565, 574, 580, 596}) {
                put_u8(p, static_cast<std::size_t>(at), static_cast<std::uint8_t>(pick(0, 40)));
            }
            ids.push_back(id);
        }
        kDevCountry.team(club.b, c).set_squad(ids);
        put_u8(kDevCountry.team(club.b, c), 202, static_cast<std::uint8_t>(pick(0, 200)));
        put_u8(kDevCountry.team(club.b, c), 203, static_cast<std::uint8_t>(pick(0, 60)));
    }
    const World start = club.world();
    for (const bool mid : {false, true}) {
        for (const std::uint64_t seed : {11u, 12u, 13u}) {
            World w = start;
            GameRng rng = GameRng::from_seed(seed);
            development::develop_players(w, mid, rng, dev_head);
            for (std::uint16_t id = 1; id < club.next_id; ++id) {
                const int before = dev_strength(start, id);
                const int after = dev_strength(w, id);
                EXPECT_GE(after, 1) << id;
                EXPECT_LE(after, before >= 13 ? before : 12) << id;
                EXPECT_LE(std::abs(after - before), 2) << id;
            }
        }
    }
}

TEST(Development, LeftOutPlayersAndFallMark) {
    DevClub club(34, 0);
    Player& left = club.add(40, 9, 6, 2);
    put_u8(left, 593, 0x40);  // bits 6-7 read 1: left out
    Player& fallen = club.add(27, 5, 6, 2);
    put_u8(fallen, 669, 0x99);  // a 9 in the history: 5 + 2 is below it
    Player& near = club.add(27, 5, 6, 2);
    put_u8(near, 669, 0x77);
    Player& marked = club.add(40, 9, 6, 2);
    put_u8(marked, 593, 0xC0);  // bits 6-7 read 3: developed
    const World start = club.world();
    World w = start;
    GameRng rng = GameRng::from_seed(4);
    testdraws::Recording log;
    development::develop_players(w, true, rng, dev_head);
    EXPECT_EQ(dev_bounds(DrawLog::take()), std::vector<std::uint32_t>{100});  // only player 4's fall draw
    EXPECT_EQ(w.players[1], start.players[1]);
    EXPECT_EQ(w.players[2].get_at<records::U8>(607, "test") & 0x40, 0x40);
    EXPECT_EQ(w.players[3].get_at<records::U8>(607, "test") & 0x40, 0);
}

// Forged counts cannot make the development run longer than its bound: every country names all
// 492 Team records, every squad is full, the leagues have 32767 match days or none.
TEST(Development, ForgedWorldStaysWithinItsBound) {
    testkit::WorldBuilder b;
    const std::int16_t countries[] = {14, 2, 7, 11, 16};
    put_i16(b.globals, 40, countries[0]);
    put_i16(b.globals, 38, 4);
    for (std::size_t i = 0; i < 5; ++i) {
        if (i > 0) put_i16(b.globals, 44 + 2 * (i - 1), countries[i]);
        put_i16(b.countries, 718 + 2 * static_cast<std::size_t>(countries[i]), 32767);
        put_i16(b.countries, 952 + 2 * static_cast<std::size_t>(countries[i]), 0);
        put_i16(b.countries, 1420 + 2 * static_cast<std::size_t>(countries[i]), 1);
    }
    testkit::LeagueBlockBuilder league;
    league.matchday_count(32767);
    b.blocks.push_back({testkit::league_block_name(0), league.bytes});
    std::vector<std::uint16_t> squad;
    for (std::uint16_t id = 1; id <= 50; ++id) {
        squad.push_back(id);
        put_u8(b.players[id], 508, static_cast<std::uint8_t>(id % 14));
        put_u8(b.players[id], 509, static_cast<std::uint8_t>(id % 11));
        put_u8(b.players[id], 563, 255);
    }
    for (std::size_t t = 0; t < b.teams.size(); ++t) {
        b.teams[t].set_squad(squad);
        put_u16(b.teams[t], 136, 0x0101);
        put_u8(b.teams[t], 202, 255);
    }
    World w = b.world();
    GameRng rng = GameRng::from_seed(5);
    testdraws::Recording log;
    development::develop_players(w, false, rng, dev_head);
    development::half_week_step(w, 322, rng, dev_head);
    // The work is the players developed, about one draw each: every country's clubs are held to
    // the Team records and the match-day count only scales the rules, so the draws stay within
    // five countries' visits of every record's squad.
    EXPECT_LE(DrawLog::take().size(), 2u * 5u * b.teams.size() * squad.size());
    for (std::uint16_t id = 1; id <= 50; ++id) EXPECT_GE(dev_strength(w, id), 1) << id;
}

TEST(Honours, ChampionsRaiseTheirCounters) {
    struct Case {
        std::int16_t titles;             // count in the title years entry
        std::vector<std::uint16_t> years;  // the five years after the run
        std::int16_t count;
    };
    const Case cases[] = {
        {0, {1999, 1991, 1992, 1993, 1994}, 1},
        {2, {1990, 1991, 1999, 0, 0}, 3},
        {5, {1991, 1992, 1993, 1994, 1999}, 6},
        {9, {1991, 1992, 1993, 1994, 1999}, 10},
        {-3, {1999, 1991, 1992, 1993, 1994}, -2},
    };
    for (const Case& c : cases) {
        DevClub club;
        const std::uint16_t clubs[] = {2, 0, 1, 3};
        club.b.blocks.back().second = testkit::ordered_league(kDevCountry.country, clubs, 0, 0).bytes;
        auto store = testkit::statistics_block();
        le::put_u16(&store[development::kTitleCounters + 2 * 2], 4);
        club.b.blocks.push_back({testkit::statistics_block_name(), store});
        std::vector<std::uint8_t> years(128 * kTeamCount);
        const std::size_t entry = 128 * (kDevCountry.first_team + 2);
        le::put_u16(&years[entry], static_cast<std::uint16_t>(c.titles));
        const int shown = c.titles == 2 ? 2 : 5;
        for (int i = 0; i < shown; ++i) le::put_u16(&years[entry + 2 + 2 * i], static_cast<std::uint16_t>(1990 + i));
        club.b.blocks.push_back({single_block_name(development::kTitleYearsAddress), years});
        Team& champion = kDevCountry.team(club.b, 2);
        const std::uint16_t squad[] = {5, 6};
        champion.set_squad(squad);
        put_u8(club.b.players[5], 633, 7);
        put_u8(club.b.players[6], 633, 255);
        put_u8(champion, 2250, 0x05);
        put_u8(champion, 254, 0xF2);
        put_u16(champion, 136, 0x0001);
        put_u16(champion, 124, 40);
        put_u16(club.b.persons[40], 28, 3);
        World w = club.world();
        development::record_champions(w);

        const auto s = testkit::block_of(w, testkit::statistics_block_name());
        const std::size_t last = development::kChampionsList + 19 * 12;
        EXPECT_EQ((std::vector<std::uint16_t>{le::u16(&s[last]), s[last + 2], s[last + 3], le::u16(&s[last + 4]),
                                              le::u16(&s[last + 6]), le::u16(&s[last + 8]), le::u16(&s[last + 10])}),
                  (std::vector<std::uint16_t>{1998, 3, 0, 2, 18, 6, 0}));
        EXPECT_EQ(le::u16(&s[development::kTitleCounters + 4]), 5);
        const auto y = testkit::block_of(w, single_block_name(development::kTitleYearsAddress));
        std::vector<std::uint16_t> got;
        for (int i = 0; i < 5; ++i) got.push_back(le::u16(&y[entry + 2 + 2 * i]));
        EXPECT_EQ(got, c.years) << c.titles;
        EXPECT_EQ(static_cast<std::int16_t>(le::u16(&y[entry])), c.count) << c.titles;
        EXPECT_EQ(w.players[5].get_at<records::U8>(633, "test"), 8);
        EXPECT_EQ(w.players[6].get_at<records::U8>(633, "test"), 0);
        const Team& t = w.teams[static_cast<std::size_t>(kDevCountry.first_team + 2)];
        EXPECT_EQ(t.get_at<records::U8>(2250, "test"), 0x85);
        EXPECT_EQ(t.get_at<records::U8>(254, "test"), 0xF3);
        EXPECT_EQ(w.persons[40].get_at<records::U16>(28, "test"), 4);
    }
}

TEST(Honours, ChampionsCoachAndMarks) {
    struct Case {
        std::uint16_t managers;  // u16 at 136
        std::uint16_t first;     // 124
        std::uint16_t second;    // 126
        std::uint16_t credited;  // person raised, 0: nobody
        std::uint8_t marks;      // byte 254 before
        std::uint8_t after;
    };
    const Case cases[] = {
        {0x00FF, 40, 41, 41, 0x00, 0x01}, {0x0000, 40, 0, 40, 0x03, 0x03}, {0x0100, 40, 41, 0, 0x81, 0x82},
        {0x0000, 1500, 0, 0, 0xFE, 0xFF}, {0x0000, 1499, 0, 1499, 0x02, 0x03},
    };
    for (const Case& c : cases) {
        DevClub club;
        const std::uint16_t clubs[] = {2, 0, 1, 3};
        club.b.blocks.back().second = testkit::ordered_league(kDevCountry.country, clubs, 0, 0).bytes;
        club.b.blocks.push_back({testkit::statistics_block_name(), testkit::statistics_block()});
        Team& champion = kDevCountry.team(club.b, 2);
        put_u16(champion, 136, c.managers);
        put_u16(champion, 124, c.first);
        put_u16(champion, 126, c.second);
        put_u8(champion, 254, c.marks);
        World w = club.world();
        development::record_champions(w);
        for (const std::uint16_t person : {40, 41, 1499}) {
            EXPECT_EQ(w.persons[person].get_at<records::U16>(28, "test"), person == c.credited ? 1 : 0) << c.managers;
        }
        EXPECT_EQ(w.teams[static_cast<std::size_t>(kDevCountry.first_team + 2)].get_at<records::U8>(254, "test"), c.after);
    }
    // Without a statistics store or title years block nothing is recorded and nobody is raised.
    DevClub club;
    const std::uint16_t clubs[] = {2, 0, 1, 3};
    club.b.blocks.back().second = testkit::ordered_league(kDevCountry.country, clubs, 0, 0).bytes;
    put_u16(kDevCountry.team(club.b, 2), 124, 40);
    const World start = club.world();
    World w = start;
    development::record_champions(w);
    EXPECT_EQ(w.persons[40], start.persons[40]);
    EXPECT_EQ(w.teams, start.teams);
}

TEST(Honours, TopScorers) {
    namespace d = development;
    struct Case {
        std::vector<testkit::ScorerEntry> season;  // the slot list's first entries
        std::vector<std::uint16_t> records;        // first-name index of the new entry's three records
        std::size_t written;                       // records with the season year
        std::vector<std::uint16_t> raised;         // players whose byte 639 went up
        std::vector<std::uint16_t> best;           // first-name index of the ten best records
        std::vector<std::uint16_t> best_goals;
    };
    const Case cases[] = {
        // A season without scorers: the list still moves; three records with only the year.
        {{}, {0, 0, 0}, 3, {}, {1, 2, 3, 0, 0, 0, 0, 0, 0, 0}, {20, 12, 5, 0, 0, 0, 0, 0, 0, 0}},
        // Four share the lead: three records, every one with a player raised; the new ones go
        // before the earlier records of as many goals.
        {{{7, 100, 200, 5, 12}, {8, 101, 201, 6, 12}, {0, 102, 202, 7, 12}, {9, 103, 203, 8, 12}, {10, 104, 204, 9, 9}},
         {100, 101, 102},
         3,
         {7, 8, 9},
         {1, 103, 102, 101, 100, 2, 104, 3, 0, 0},
         {20, 12, 12, 12, 12, 12, 9, 5, 0, 0}},
        {{{11, 105, 205, 1, 30}, {12, 106, 206, 1, 4}},
         {105, 0, 0},
         1,
         {11},
         {105, 1, 2, 3, 106, 0, 0, 0, 0, 0},
         {30, 20, 12, 5, 4, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        DevClub club;
        auto store = testkit::statistics_block();
        for (std::size_t i = 0; i < 20; ++i) store[d::kTopScorersList + 30 * i] = static_cast<std::uint8_t>(i + 1);
        const std::uint16_t best[][2] = {{1, 20}, {2, 12}, {3, 5}};
        for (std::size_t r = 0; r < 3; ++r) {
            le::put_u16(&store[d::kBestSeasonScorers + 10 * r], best[r][0]);
            le::put_u16(&store[d::kBestSeasonScorers + 10 * r + 6], best[r][1]);
        }
        for (std::size_t i = 0; i < c.season.size(); ++i) testkit::put_scorer(store, 0, static_cast<int>(i), c.season[i]);
        club.b.blocks.push_back({testkit::statistics_block_name(), store});
        const World start = club.world();
        World w = start;
        d::record_top_scorers(w);

        const auto s = testkit::block_of(w, testkit::statistics_block_name());
        for (std::size_t i = 0; i < 19; ++i) EXPECT_EQ(s[d::kTopScorersList + 30 * i], i + 2);
        const std::size_t last = d::kTopScorersList + 30 * 19;
        for (std::size_t r = 0; r < 3; ++r) {
            const std::size_t at = last + 10 * r;
            const testkit::ScorerEntry* e = r < c.written && r < c.season.size() ? &c.season[r] : nullptr;
            EXPECT_EQ(le::u16(&s[at]), c.records[r]);
            EXPECT_EQ(le::u16(&s[at + 2]), e ? e->surname : 0);
            EXPECT_EQ(le::u16(&s[at + 4]), e ? e->club : 0);
            EXPECT_EQ(le::u16(&s[at + 6]), e ? e->goals : 0);
            EXPECT_EQ(le::u16(&s[at + 8]), r < c.written ? 1998 : 0);
        }
        std::vector<std::uint16_t> names;
        std::vector<std::uint16_t> goals;
        for (std::size_t r = 0; r < 10; ++r) {
            names.push_back(le::u16(&s[d::kBestSeasonScorers + 10 * r]));
            goals.push_back(le::u16(&s[d::kBestSeasonScorers + 10 * r + 6]));
        }
        EXPECT_EQ(names, c.best);
        EXPECT_EQ(goals, c.best_goals);
        for (std::uint16_t id = 1; id < 13; ++id) {
            const bool raised = std::find(c.raised.begin(), c.raised.end(), id) != c.raised.end();
            EXPECT_EQ(w.players[id].get_at<records::U8>(639, "test"), raised ? 1 : 0) << id;
        }
    }
}

}  // namespace
}  // namespace qz
