#include "qz_core/cycle/world_day.hpp"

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
    for (const Row& r : {Row{0, 0, 70}, Row{1, 0, 89}, Row{1, 2, 81}, Row{1, 7, 64}, Row{1, 0x83, 70}}) {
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
        put_u16(b.teams[testkit::kFixtureFirstTeam + kClub], 136, 1);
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
    // A generator whose first draw below 100 keeps state 0.
    GameRng rng = GameRng::from_states(1, 1);
    for (std::int64_t s = 1;; ++s) {
        GameRng probe = GameRng::from_states(s, 7);
        if (probe.below(100) < 80) {
            rng = GameRng::from_states(s, 7);
            break;
        }
    }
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
