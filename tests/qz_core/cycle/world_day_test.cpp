#include "qz_core/cycle/world_day.hpp"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "support/week_fixture.hpp"

namespace qz {
namespace {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

constexpr std::size_t kClub = 3;
constexpr std::uint16_t kFirstPlayer = kClub * 20 + 1;  // of the human club's squad

struct WorldDayTest : ::testing::Test {
    testkit::WorldBuilder b = testkit::fixture_world();
    std::vector<std::pair<int, int>> mood_calls;
    world_day::MoodStep mood = [this](Player&, int c, int delta) { mood_calls.emplace_back(c, delta); };

    void SetUp() override {
        put_u16(b.globals, 84, 13);  // a month past the table: weather target 0
        for (std::size_t p = 1; p < 400; ++p) {
            for (std::size_t c = 0; c < 7; ++c) put_u8(b.players[p], 623 + c, 100);
        }
    }
    World world() { return World::from_save(b.build()).value(); }
    std::vector<std::uint32_t> bounds() {
        std::vector<std::uint32_t> out;
        for (const auto& e : DrawLog::take()) out.push_back(e.n);
        return out;
    }
    void TearDown() override { DrawLog::set_recording(false); }
};

TEST_F(WorldDayTest, CountersOfTheHumanSquadsByStaffLevel) {
    struct Row {
        std::uint16_t manager_mark;  // the team's manager slot word
        std::uint16_t option;
        std::int16_t gain;
    };
    // A word with only its low byte set names a trainer; no human runs that club (staff level 3).
    for (const Row& r : {Row{0, 0, 70}, Row{0x0101, 0, 89}, Row{0x0101, 2, 81}, Row{0x0101, 7, 64},
                         Row{0x0101, 0x83, 70}, Row{1, 0, 70}}) {
        put_u16(b.teams[testkit::kFixtureFirstTeam + kClub], 136, r.manager_mark);
        put_u16(b.managers[0], 276, r.option);
        put_i16(b.players[kFirstPlayer], 432, 100);
        World w = world();
        GameRng rng = GameRng::from_states(1, 2);
        world_day::run_with(w, 3, rng, mood);
        EXPECT_EQ(w.players[kFirstPlayer].get_at<records::I16>(432, "t"), 100 + r.gain) << r.option;
    }
}

TEST_F(WorldDayTest, CounterLimits) {
    struct Row {
        std::int16_t old430, old432, old436;
        std::int16_t new430, new432;
    };
    for (const Row& r : {Row{40, 9990, 5, 0, 10000}, Row{10080, 0, 7, 10000, 89}, Row{50, -200, 0, 0, -111},
                         Row{-5, 32767, 0, 0, -32680}}) {
        Player& p = b.players[kFirstPlayer];
        put_i16(p, 430, r.old430);
        put_i16(p, 432, r.old432);
        put_i16(p, 436, r.old436);
        testkit::put_human_club(b.teams[testkit::kFixtureFirstTeam + kClub], 1);
        World w = world();
        GameRng rng = GameRng::from_states(1, 2);
        world_day::run_with(w, 4, rng, mood);
        const Player& q = w.players[kFirstPlayer];
        EXPECT_EQ(q.get_at<records::I16>(430, "t"), r.new430);
        EXPECT_EQ(q.get_at<records::I16>(432, "t"), r.new432) << r.old432;
        EXPECT_EQ(q.get_at<records::I16>(434, "t"), r.old436);
        EXPECT_EQ(q.get_at<records::I16>(436, "t"), 0);
    }
}

TEST_F(WorldDayTest, MoodMovesTowardsAHundredOnADrawOfZero) {
    put_u8(b.players[kFirstPlayer], 623 + 0, 50);
    put_u8(b.players[kFirstPlayer], 623 + 5, 120);
    World w = world();
    GameRng rng = GameRng::from_states(77, 99);
    for (int day = 0; day < 60; ++day) world_day::run_with(w, 2, rng, mood);
    ASSERT_FALSE(mood_calls.empty());
    for (auto [c, delta] : mood_calls) {
        EXPECT_TRUE((c == 0 && delta == 1) || (c == 5 && delta == -1)) << c << " " << delta;
    }
}

TEST_F(WorldDayTest, CountryPassDrawsOnWeekdaysZeroAndOneOnly) {
    put_i16(b.globals, 122, 0);  // no human clubs: only the passes and the weather draw
    put_u16(b.globals, 5090, 7);   // a state above 5: no drift, no edge fill
    put_i16(b.globals, 38, 1);
    put_i16(b.globals, 44, testkit::kFixtureNation);
    // A word with only its low byte set names the trainer of a computer club: its squad draws as
    // any computer club's.
    constexpr std::size_t kTrainedClub = (kClub + 1) % testkit::kFixtureClubs;
    put_u16(b.teams[testkit::kFixtureFirstTeam + kTrainedClub], 136, 5);
    World w = world();
    GameRng rng = GameRng::from_states(5, 6);
    DrawLog::set_recording(true);
    world_day::run_with(w, 2, rng, mood);
    EXPECT_EQ(bounds(), std::vector<std::uint32_t>{100});

    for (std::uint64_t weekday : {0u, 1u}) {
        w.globals.put_at<records::I16>(world_day::kWeatherState, 7, "t");  // the weather keeps still
        DrawLog::set_recording(true);
        world_day::run_with(w, weekday, rng, mood);
        const auto entries = DrawLog::take();
        // Club by club: per player 100, and without a human manager 10000 and on 0 or 1 a 7; after
        // a human club's squad a 3. The weather's draw comes last.
        std::vector<std::uint32_t> expected;
        std::size_t i = 0;
        for (std::size_t club = 0; club < testkit::kFixtureClubs; ++club) {
            for (int player = 0; player < 20; ++player) {
                expected.push_back(100);
                ++i;
                if (club != kClub) {
                    expected.push_back(10000);
                    if (entries.at(i++).result <= 1) {
                        expected.push_back(7);
                        ++i;
                    }
                }
            }
            if (club == kClub) {
                expected.push_back(3);
                ++i;
            }
        }
        expected.push_back(100);
        std::vector<std::uint32_t> got;
        for (const auto& e : entries) got.push_back(e.n);
        ASSERT_EQ(got.size(), expected.size()) << "weekday " << weekday;
        for (std::size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], expected[k]) << "draw " << k;
    }
}

TEST_F(WorldDayTest, StateZeroDriftsTheMapTowardColumnZeroAndRefillsTheLastColumn) {
    put_i16(b.globals, 122, 0);
    for (int r = 0; r < 40; ++r) {
        for (int c = 0; c < 40; ++c) put_u8(b.globals, 3490 + 40 * r + c, static_cast<std::uint8_t>((r + c) % 5));
    }
    // A first draw below 100 that keeps state 0.
    GameRng rng = GameRng::scripted({{100, 0}});
    World w = world();
    DrawLog::set_recording(true);
    world_day::run_with(w, 3, rng, mood);
    std::vector<std::uint32_t> expected(1, 100);
    expected.insert(expected.end(), 40, 2);
    EXPECT_EQ(bounds(), expected);
    EXPECT_EQ(w.globals.get_at<records::I16>(world_day::kWeatherState, "t"), 0);
    for (int r = 0; r < 40; ++r) {
        for (int c = 0; c < 39; ++c) {
            ASSERT_EQ(w.globals.get_at<records::U8>(3490 + 40 * r + c, "t"), (r + c + 1) % 5) << r << "," << c;
        }
        EXPECT_LE(w.globals.get_at<records::U8>(3490 + 40 * r + 39, "t"), 1);
    }
}

// A generator whose first draw below 100 lies in lo..hi: its upper end, next to where the
// following range begins.
GameRng first_draw_between(std::uint32_t, std::uint32_t hi) { return GameRng::scripted({{100, hi}}); }

TEST_F(WorldDayTest, WeatherStateMovesTowardTheMonthsTargetOrByChance) {
    struct Row {
        std::uint16_t month;  // targets: 0 or past 12 -> 0, January 5, March 3, July 0, September 1, December 4
        std::int16_t old;
        std::uint32_t lo, hi;  // the range of the weather draw
        std::int16_t state;
    };
    const Row rows[] = {
        {1, 5, 0, 79, 5},   {1, 5, 80, 89, 5}, {1, 5, 90, 99, 4}, {1, 2, 0, 79, 3},   {7, 3, 0, 79, 2},
        {13, 0, 80, 89, 1}, {13, 0, 90, 99, 0}, {3, 1, 80, 89, 2}, {3, 1, 90, 99, 0}, {0, 4, 0, 79, 3},
        {12, 4, 80, 89, 4}, {9, 7, 0, 79, 6},  {9, 7, 80, 89, 7}, {9, 7, 90, 99, 6},
    };
    put_i16(b.globals, 122, 0);
    for (const Row& r : rows) {
        put_u16(b.globals, 84, r.month);
        put_i16(b.globals, 5090, r.old);
        World w = world();
        GameRng rng = first_draw_between(r.lo, r.hi);
        world_day::run_with(w, 4, rng, mood);
        EXPECT_EQ(w.globals.get_at<records::I16>(world_day::kWeatherState, "t"), r.state)
            << "month " << r.month << ", state " << r.old << ", draw " << r.lo << ".." << r.hi;
    }
}

// For each weather state that the day keeps: the map drifts by the state's shift, the cells that
// moved in at the edge are drawn in the state's order and range, and the fives of the new map are
// drawn again, cell by cell. The expected map and bounds follow those rules over the draws of
// the log.
TEST_F(WorldDayTest, EveryStateDriftsTheMapAndFillsItsEdgesInItsOrder) {
    struct EdgeFill {
        bool column;  // a column of rows from..to, else a row of columns from..to
        int line, from, to, add;
        std::uint32_t bound;
    };
    const std::array<std::vector<EdgeFill>, 6> fills{{
        {{true, 39, 0, 39, 0, 2}},
        {{true, 39, 0, 39, 0, 2}, {false, 0, 0, 19, 1, 5}, {false, 0, 20, 39, 1, 3}},
        {{false, 0, 0, 19, 1, 5}, {false, 0, 20, 39, 1, 3}},
        {{false, 0, 0, 19, 0, 4}, {false, 0, 20, 39, 1, 3}, {true, 0, 0, 39, 1, 4}},
        {{true, 0, 0, 39, 1, 4}},
        {{true, 0, 0, 39, 1, 3}, {false, 39, 0, 39, 0, 4}},
    }};
    const std::array<std::pair<int, int>, 6> drift{{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}}};
    const std::array<std::uint16_t, 6> month_of_target{13, 9, 10, 3, 2, 1};  // none of them in summer

    put_i16(b.globals, 122, 0);
    using Map = std::array<std::array<int, 40>, 40>;
    Map old{};
    for (int r = 0; r < 40; ++r) {
        for (int c = 0; c < 40; ++c) {
            old[r][c] = (7 * r + 3 * c) % 5;  // 0..4: no five to draw again before the fills
            put_u8(b.globals, 3490 + 40 * static_cast<std::size_t>(r) + static_cast<std::size_t>(c),
                   static_cast<std::uint8_t>(old[r][c]));
        }
    }
    for (int state = 0; state < 6; ++state) {
        put_u16(b.globals, 84, month_of_target[state]);
        put_i16(b.globals, 5090, static_cast<std::int16_t>(state));
        World w = world();
        GameRng rng = first_draw_between(0, 79);  // the state stays at its target
        DrawLog::set_recording(true);
        world_day::run_with(w, 3, rng, mood);
        const auto log = DrawLog::take();
        DrawLog::set_recording(false);

        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0].n, 100u);
        Map expected = old;
        const auto [a, b2] = drift[state];
        for (int r = 0; r < 40; ++r) {
            for (int c = 0; c < 40; ++c) {
                if (r + a >= 0 && r + a <= 39 && c + b2 >= 0 && c + b2 <= 39) expected[r + a][c + b2] = old[r][c];
            }
        }
        std::size_t k = 1;
        for (const EdgeFill& f : fills[state]) {
            for (int i = f.from; i <= f.to; ++i) {
                ASSERT_LT(k, log.size()) << "state " << state;
                ASSERT_EQ(log[k].n, f.bound) << "state " << state << ", draw " << k;
                (f.column ? expected[i][f.line] : expected[f.line][i]) = f.add + static_cast<int>(log[k].result);
                ++k;
            }
        }
        for (auto& row : expected) {
            for (int& cell : row) {
                if (cell != 5) continue;
                ASSERT_LT(k, log.size());
                ASSERT_EQ(log[k].n, 2u) << "state " << state << ", draw " << k;
                cell = 2 + static_cast<int>(log[k].result);
                ++k;
            }
        }
        EXPECT_EQ(k, log.size()) << "state " << state;
        EXPECT_EQ(w.globals.get_at<records::I16>(world_day::kWeatherState, "t"), state);
        for (int r = 0; r < 40; ++r) {
            for (int c = 0; c < 40; ++c) {
                ASSERT_EQ(w.globals.get_at<records::U8>(3490 + 40 * r + c, "t"), expected[r][c])
                    << "state " << state << ", cell " << r << "," << c;
            }
        }
    }
}

TEST_F(WorldDayTest, MoodDrawsComeSevenAPlayerInTheirComponentOrder) {
    // The human club's first player: components below, at and above 100; the mood step is told
    // which player by his name reference.
    const std::array<int, 7> values{50, 100, 99, 101, 120, 100, 0};
    for (std::size_t c = 0; c < 7; ++c) put_u8(b.players[kFirstPlayer], 623 + c, static_cast<std::uint8_t>(values[c]));
    for (std::uint16_t p = kFirstPlayer; p < kFirstPlayer + 20; ++p) put_u16(b.players[p], 414, p);
    put_u16(b.globals, 5090, 7);  // no drift, no edge fill: one weather draw
    std::vector<std::tuple<int, int, int>> calls;
    const world_day::MoodStep record = [&](Player& p, int c, int delta) {
        calls.emplace_back(p.get_at<records::U16>(414, "t"), c, delta);
    };
    World w = world();
    GameRng rng = GameRng::from_states(21, 22);
    std::vector<std::tuple<int, int, int>> expected;
    for (int day = 0; day < 20; ++day) {
        DrawLog::set_recording(true);
        world_day::run_with(w, 2 + day % 5, rng, record);  // weekdays 2..6: no country pass
        const auto log = DrawLog::take();
        DrawLog::set_recording(false);
        ASSERT_EQ(log.size(), 20u * 7u + 1u);
        std::size_t k = 0;
        for (int p = kFirstPlayer; p < kFirstPlayer + 20; ++p) {
            for (int c : {0, 1, 4, 5, 3, 2, 6}) {
                ASSERT_EQ(log[k].n, 10u);
                const int v = p == kFirstPlayer ? values[static_cast<std::size_t>(c)] : 100;
                if (log[k].result == 0 && v != 100) expected.emplace_back(p, c, v < 100 ? 1 : -1);
                ++k;
            }
        }
        EXPECT_EQ(log[k].n, 100u);
        w.globals.put_at<records::I16>(world_day::kWeatherState, 7, "t");
    }
    EXPECT_EQ(calls, expected);
    // Over twenty days the first player's components were drawn both ways.
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const auto& e) { return std::get<2>(e) == 1; }));
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const auto& e) { return std::get<2>(e) == -1; }));
}

TEST_F(WorldDayTest, AStateAboveFiveStillConvertsFivesAndSummerThrees) {
    put_i16(b.globals, 122, 0);
    put_u16(b.globals, 5090, 9);
    put_u16(b.globals, 84, 7);  // July
    put_u8(b.globals, 3490 + 5, 5);
    put_u8(b.globals, 3490 + 7, 3);
    World w = world();
    GameRng rng = GameRng::from_states(11, 12);
    DrawLog::set_recording(true);
    world_day::run_with(w, 5, rng, mood);
    const auto five = w.globals.get_at<records::U8>(3490 + 5, "t");
    // A five that became a three takes part in the summer step too.
    EXPECT_TRUE(five == 2 || five == 3 || five == 6);
    const std::vector<std::uint32_t> expected =
        five == 2 ? std::vector<std::uint32_t>{100, 2, 100} : std::vector<std::uint32_t>{100, 2, 100, 100};
    EXPECT_EQ(bounds(), expected);
    const auto three = w.globals.get_at<records::U8>(3490 + 7, "t");
    EXPECT_TRUE(three == 3 || three == 6);
}

}  // namespace
}  // namespace qz
