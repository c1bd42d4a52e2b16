#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "qz_core/world/rng.hpp"

namespace qz {
namespace {

// Every test leaves the process-wide log off again.
struct LogOff {
    ~LogOff() { DrawLog::set_recording(false); }
};

TEST(GameRng, WorkedValuesOfSeedsZeroAndOne) {
    struct Case {
        std::uint64_t seed;
        std::int64_t s1, s2;
        std::vector<std::uint32_t> draws;
    };
    const Case cases[] = {
        {0, 1, 1, {767, 933, 216, 914, 210}},
        {1, 2, 536870913, {729, 645, 88, 893, 608}},
    };
    for (const auto& c : cases) {
        GameRng rng = GameRng::from_seed(c.seed);
        EXPECT_EQ(rng.s1, c.s1);
        EXPECT_EQ(rng.s2, c.s2);
        std::vector<std::uint32_t> got;
        for (int i = 0; i < 5; ++i) got.push_back(rng.below(1000));
        EXPECT_EQ(got, c.draws) << "seed " << c.seed;
    }
}

TEST(GameRng, SeedsLandInRange) {
    for (std::uint64_t seed : {std::uint64_t{2147483561}, std::uint64_t{2147483562}, ~std::uint64_t{0},
                               std::uint64_t{1} << 63}) {
        GameRng rng = GameRng::from_seed(seed);
        EXPECT_GE(rng.s1, 1);
        EXPECT_LE(rng.s1, 2147483562);
        EXPECT_GE(rng.s2, 1);
        EXPECT_LE(rng.s2, 2147483398);
    }
    EXPECT_EQ(GameRng::from_seed(2147483562).s1, 1);
}

TEST(GameRng, BoundsBelowTwoDoNotDraw) {
    LogOff off;
    DrawLog::set_recording(true);
    GameRng rng = GameRng::from_seed(5);
    GameRng before = rng;
    EXPECT_EQ(rng.below(0), 0u);
    EXPECT_EQ(rng.below(1), 0u);
    EXPECT_EQ(rng.s1, before.s1);
    EXPECT_EQ(rng.s2, before.s2);
    EXPECT_TRUE(DrawLog::take().empty());
}

TEST(BelowOrN, SmallBoundsGiveTheBoundLargerOnesDrawAtTheCallersLine) {
    LogOff off;
    DrawLog::set_recording(true);
    GameRng rng = GameRng::from_seed(5);
    GameRng twin = rng;
    EXPECT_EQ(rng::below_or_n(rng, 0), 0u);
    EXPECT_EQ(rng::below_or_n(rng, 1), 1u);
    EXPECT_EQ(rng.s1, twin.s1);
    EXPECT_EQ(rng.s2, twin.s2);
    EXPECT_TRUE(DrawLog::take().empty());

    const std::uint32_t line = __LINE__ + 1;
    const std::uint32_t got = rng::below_or_n(rng, 1000);
    const auto log = DrawLog::take();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].call_site.line, line);
    EXPECT_EQ(log[0].n, 1000u);
    EXPECT_EQ(got, twin.below(1000));
    EXPECT_EQ(rng.s1, twin.s1);
}

// A scripted generator gives the stated draws, logged like any others, leaves bounds below 2
// alone as every generator does, and then goes on as states 1, 1; a copy keeps its own place.
TEST(GameRng, AScriptGivesItsDrawsThenTheGeneratorsOwn) {
    LogOff off;
    DrawLog::set_recording(true);
    GameRng rng = GameRng::scripted({{10, 9}, {2720, 1359}});
    EXPECT_EQ(rng.below(1), 0u);
    EXPECT_EQ(rng.below(10), 9u);
    GameRng copy = rng;
    EXPECT_EQ(rng.below(2720), 1359u);
    EXPECT_EQ(copy.below(2720), 1359u);
    GameRng plain{1, 1};
    EXPECT_EQ(rng.below(1000), plain.below(1000));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> scripted;
    for (const DrawEntry& e : DrawLog::take()) scripted.emplace_back(e.n, e.result);
    ASSERT_EQ(scripted.size(), 5u);  // the plain generator's draw too
    EXPECT_EQ((std::vector(scripted.begin(), scripted.begin() + 3)),
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{10, 9}, {2720, 1359}, {2720, 1359}}));
}

// A step that asks for another bound than the script states, or a script whose number is not
// below its bound, is a broken test: it stops with the draw named, never gives a wrong draw.
TEST(GameRng, AScriptThatDoesNotFitStops) {
    EXPECT_DEATH(GameRng::scripted({{10, 3}}).below(100), "scripted draw 0: a draw below 100");
    EXPECT_DEATH(GameRng::scripted({{4, 4}}).below(4), "the script states 4 below 4");
}

TEST(GameRng, LargeBoundsNeverPass32767) {
    GameRng rng = GameRng::from_seed(0);
    EXPECT_EQ(rng.below(65536), 32767u);  // the first draw from (1, 1) is the top value
    for (int i = 0; i < 10000; ++i) EXPECT_LE(rng.below(65536), 32767u);
    GameRng big = GameRng::from_seed(12345);
    for (int i = 0; i < 1000; ++i) EXPECT_LE(big.below(0xFFFFFFFFu), 32767u);
}

TEST(GameRng, StatesOutsideTheRangeDoNotOverflow) {
    GameRng rng = GameRng::from_states(INT64_MAX, INT64_MIN);
    (void)rng.below(100);
    GameRng zero = GameRng::from_states(0, 0);
    EXPECT_EQ(zero.below(10), (2147483562u >> 16) % 10);
    EXPECT_EQ(zero.s1, 0);
}

TEST(DrawLog, RecordsStartsStopsAndRestarts) {
    LogOff off;
    GameRng rng = GameRng::from_seed(0);
    rng.below(1000);
    EXPECT_TRUE(DrawLog::take().empty());  // off: nothing kept

    DrawLog::set_recording(true);
    std::uint32_t first = rng.below(1000);
    std::uint32_t line = __LINE__ - 1;
    rng.below(7);
    auto entries = DrawLog::take();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].n, 1000u);
    EXPECT_EQ(entries[0].result, first);
    EXPECT_EQ(entries[0].call_site.line, line);
    EXPECT_EQ(entries[0].call_site.file, __FILE__);
    EXPECT_EQ(DrawLog::take().size(), 2u);  // take leaves the record as it is

    // A generator made from two states restarts the record and keeps recording.
    GameRng other = GameRng::from_states(1, 1);
    EXPECT_TRUE(DrawLog::take().empty());
    other.below(1000);
    EXPECT_EQ(DrawLog::take().size(), 1u);

    // Switching on again drops the first record.
    DrawLog::set_recording(true);
    EXPECT_TRUE(DrawLog::take().empty());
    other.below(3);
    DrawLog::set_recording(false);
    EXPECT_TRUE(DrawLog::take().empty());

    // Made from states while off, the log stays off.
    GameRng third = GameRng::from_states(1, 1);
    third.below(1000);
    EXPECT_TRUE(DrawLog::take().empty());
}

TEST(DrawLog, RecordingDoesNotChangeTheSequence) {
    LogOff off;
    GameRng a = GameRng::from_seed(99), b = GameRng::from_seed(99);
    std::vector<std::uint32_t> plain, recorded;
    for (int i = 0; i < 50; ++i) plain.push_back(a.below(37));
    DrawLog::set_recording(true);
    for (int i = 0; i < 50; ++i) recorded.push_back(b.below(37));
    EXPECT_EQ(plain, recorded);
    auto entries = DrawLog::take();
    ASSERT_EQ(entries.size(), 50u);
    for (std::size_t i = 0; i < 50; ++i) EXPECT_EQ(entries[i].result, recorded[i]);
}

TEST(DrawLog, DrawsOfSeveralThreadsAreAllRecorded) {
    LogOff off;
    DrawLog::set_recording(true);
    std::vector<std::thread> threads;
    for (std::uint64_t t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            GameRng rng = GameRng::from_seed(t);
            for (int i = 0; i < 5000; ++i) rng.below(100);
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(DrawLog::take().size(), 20000u);
}

TEST(DrawLog, TextHasOneLinePerDraw) {
    std::vector<DrawEntry> entries = {
        {{"src/qz_core/season.cpp", 120, 9}, 1000, 767},
        {{"a.cpp", 1, 1}, 2, 0},
    };
    EXPECT_EQ(DrawLog::to_text(entries), "1000\t767\tsrc/qz_core/season.cpp:120\n2\t0\ta.cpp:1\n");
    EXPECT_EQ(DrawLog::to_text({}), "");
}

}  // namespace
}  // namespace qz
