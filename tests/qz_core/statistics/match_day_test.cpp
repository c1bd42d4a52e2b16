/*
 * Checks how the match-day statistics are found and updated: the slot a league maps to, the scorer
 * lists and the attendance figures. The tests build a world from two simulated countries plus raw
 * blocks, call the function under test on a country and level or on plain indices, and then read
 * the bytes back at fixed offsets. The scorer functions pick their list by slot, so the slot tests
 * set out the mapping the scorer tests rely on. The expected values therefore pin both the block
 * layout and the behaviour on short, missing or full data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qz_core/statistics/match_day.hpp"
#include "qz_core/statistics/store.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::ScorerEntry;

// Eight levels reach past level 5, the last one with a slot, so the tests can ask for a level the
// country has but that gets no list.
constexpr testkit::StatsCountry kMatchDayMain{.country = 3, .first_team = 10, .clubs = 30, .block_base = 20, .levels = 8};
// A further country's slot comes after the main country's 0 to 5: with .slot = 1 it is 5 + 1 = 6,
// whatever level is asked for.
constexpr testkit::StatsCountry kMatchDayFurther{.country = 7, .first_team = 50, .clubs = 20, .block_base = 40, .slot = 1, .main = false};

// An empty `attendance` adds no block at all, so it stands for a world without attendance data and
// not for a block of length zero.
World world_with(std::vector<std::uint8_t> statistics, std::vector<std::uint8_t> attendance = {}) {
    testkit::WorldBuilder b;
    kMatchDayMain.set_up(b);
    kMatchDayFurther.set_up(b);
    b.blocks.push_back({testkit::statistics_block_name(), std::move(statistics)});
    if (!attendance.empty()) b.blocks.push_back({single_block_name(statistics::kAttendanceAddress), std::move(attendance)});
    return b.world();
}

// This is a view into the world's block, not a copy: it shows later updates and must not outlive
// `w`.
std::span<const std::uint8_t> stats(const World& w) { return testkit::block_of(w, testkit::statistics_block_name()); }

TEST(StatisticsSlot, MainLevelsAndFurtherCountries) {
    testkit::WorldBuilder b;
    kMatchDayMain.set_up(b);
    kMatchDayFurther.set_up(b);
    testkit::StatsCountry{.country = 9, .first_team = 80, .clubs = 4, .slot = 2, .main = false}.set_up(b);
    const World w = b.world();
    struct Case {
        std::int16_t country;
        std::uint8_t level;
        std::optional<std::uint8_t> slot;
    };
    for (const Case c : {Case{3, 0, 0}, Case{3, 5, 5}, Case{3, 6, std::nullopt}, Case{7, 0, 6}, Case{9, 0, 7},
                         Case{9, 3, 7}, Case{4, 0, std::nullopt}, Case{-3, 0, std::nullopt}}) {
        EXPECT_EQ(statistics::slot_of(w, c.country, c.level), c.slot) << c.country << " " << int(c.level);
    }
    // The further-country count limits the search: with none, only the main country has slots.
    testkit::WorldBuilder none;
    kMatchDayMain.set_up(none);
    EXPECT_EQ(statistics::slot_of(none.world(), 7, 0), std::nullopt);
}

TEST(StatisticsSlot, SlotBlockEntriesUpToTheFirstEmpty) {
    testkit::WorldBuilder b;
    kMatchDayMain.set_up(b);
    kMatchDayFurther.set_up(b);
    std::vector<std::uint8_t> block(212);
    // An entry is four 16-bit words, 8 bytes in all. Only the first two are set here, and the
    // all-zero fourth entry ends the list.
    for (std::size_t i = 0; i < 3; ++i) {
        le::put_u16(&block[8 * i], static_cast<std::uint16_t>(3));
        le::put_u16(&block[8 * i + 2], static_cast<std::uint16_t>(10 + i));
    }
    // Country 7 has slot 6, so the filled block [6] must be read. An index one too high would land
    // in this zeroed block and give no entries.
    b.blocks.push_back({"0xaec9b8[7]", std::vector<std::uint8_t>(212)});
    b.blocks.push_back({"0xaec9b8[6]", block});
    std::vector<std::uint8_t> cut(block.begin(), block.begin() + 20);  // the third entry does not fit
    b.blocks.push_back({"0xaec9b8[1]", cut});
    const World w = b.world();
    EXPECT_EQ(group_block_name(0xaec9b8, 7), "0xaec9b8[7]");
    const auto entries = statistics::slot_block(w, 7, 2, 0xaec9b8);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2], (std::array<std::uint16_t, 4>{3, 12, 0, 0}));
    EXPECT_EQ(statistics::slot_block(w, 3, 1, 0xaec9b8).size(), 2u);
    EXPECT_TRUE(statistics::slot_block(w, 3, 0, 0xaec9b8).empty());  // no such block
    EXPECT_TRUE(statistics::slot_block(w, 3, 7, 0xaec9b8).empty());  // no slot
}

TEST(TopScorers, NewScorerTakesTheFirstFreeEntryBelowTheOthers) {
    auto block = testkit::statistics_block();
    for (int i = 0; i < 5; ++i) testkit::put_scorer(block, 1, i, {static_cast<std::uint16_t>(100 + i), 0, 0, 4, 1});
    World w = world_with(block);
    // Level 1 of country 3 is slot 1. The newcomer also has one goal, yet the five entries that
    // had one before him keep their places.
    statistics::add_scorer(w, 3, 1, 200, 11, 12, 9);
    EXPECT_EQ(testkit::scorer_at(stats(w), 1, 5), (ScorerEntry{200, 11, 12, 9, 1}));
    EXPECT_EQ(testkit::scorer_at(stats(w), 1, 4).player, 104);
}

TEST(TopScorers, FourthGoalMovesAboveEveryEntryWithThree) {
    auto block = testkit::statistics_block();
    const std::vector<std::uint8_t> goals{5, 3, 3, 3, 2};
    for (int i = 0; i < 5; ++i) testkit::put_scorer(block, 6, i, {static_cast<std::uint16_t>(100 + i), 0, 0, 0, goals[i]});
    World w = world_with(block);
    // Reaching 3 goals keeps him below the entries that had 3 first.
    statistics::add_scorer(w, 7, 2, 104, 0, 0, 0);
    EXPECT_EQ(testkit::scorer_at(stats(w), 6, 4).player, 104);
    // His fourth goal lifts him from index 4 past the three entries with 3 goals to index 1, below
    // the 5. The passed entries each move down one place in unchanged order.
    statistics::add_scorer(w, 7, 2, 104, 0, 0, 0);
    std::vector<std::uint16_t> order;
    for (int i = 0; i < 5; ++i) order.push_back(testkit::scorer_at(stats(w), 6, i).player);
    EXPECT_EQ(order, (std::vector<std::uint16_t>{100, 104, 101, 102, 103}));
    EXPECT_EQ(testkit::scorer_at(stats(w), 6, 1).goals, 4);
}

TEST(TopScorers, FullListSaturationAndLeaguesWithoutSlot) {
    auto block = testkit::statistics_block();
    for (int i = 0; i < 100; ++i) testkit::put_scorer(block, 0, i, {static_cast<std::uint16_t>(1000 + i), 0, 0, 0, 1});
    testkit::put_scorer(block, 0, 0, {1000, 0, 0, 0, 255});
    World w = world_with(block);
    // A real copy is needed, because `stats` would show the changed bytes on both sides of the
    // comparison.
    const std::vector<std::uint8_t> before(stats(w).begin(), stats(w).end());
    statistics::add_scorer(w, 3, 0, 5000, 1, 1, 1);  // the 101st scorer is not counted
    statistics::add_scorer(w, 3, 6, 1050, 1, 1, 1);  // level 6 has no slot
    statistics::add_scorer(w, 4, 0, 1050, 1, 1, 1);  // nor has an unsimulated country
    statistics::add_scorer(w, 3, 0, 1000, 1, 1, 1);  // 255 stays 255
    EXPECT_TRUE(std::equal(before.begin(), before.end(), stats(w).begin()));
    // The last entry goes from 1 to 2 goals and climbs from index 99 to 1, stopping below the
    // entry with 255.
    statistics::add_scorer(w, 3, 0, 1099, 0, 0, 0);
    EXPECT_EQ(testkit::scorer_at(stats(w), 0, 1).player, 1099);
    EXPECT_EQ(testkit::scorer_at(stats(w), 0, 1).goals, 2);
}

TEST(TopScorers, ShortOrMissingBlockChangesNothing) {
    auto block = testkit::statistics_block();
    block.resize(1660 + 1600 * 2 - 1);  // one byte short of slot 2's list
    World w = world_with(block);
    statistics::add_scorer(w, 3, 2, 7, 1, 1, 1);
    // The block started out all zero, so a full count of zeros proves that nothing was written.
    EXPECT_EQ(std::count(stats(w).begin(), stats(w).end(), 0), static_cast<long>(stats(w).size()));
    // Slot 1's list lies before the cut and still takes a scorer: the length check is per slot,
    // not for the whole block.
    statistics::add_scorer(w, 3, 1, 7, 1, 1, 1);
    EXPECT_EQ(testkit::scorer_at(stats(w), 1, 0).player, 7);

    testkit::WorldBuilder b;
    kMatchDayMain.set_up(b);
    World bare = b.world();
    statistics::add_scorer(bare, 3, 0, 7, 1, 1, 1);
    // A missing block must not be created by the update.
    EXPECT_EQ(bare.block(testkit::statistics_block_name()), nullptr);
}

TEST(Attendance, AverageUseOverAllHomeMatches) {
    const std::string name = single_block_name(statistics::kAttendanceAddress);
    World w = world_with(testkit::statistics_block(), std::vector<std::uint8_t>(1920));
    // A record takes 192 bytes: 32-bit spectator totals from 0, 16-bit match counts from 96 and
    // 16-bit percentages from 144. Index 5 thus lies at 20, 96 + 10 and 144 + 10.
    const std::size_t base = 192 * 3;
    statistics::attendance(w, 3, 5, 20000, 25000);
    EXPECT_EQ(testkit::block_i16(w, name, base + 144 + 10), 80);
    statistics::attendance(w, 3, 5, 25000, 25000);
    EXPECT_EQ(testkit::block_i32(w, name, base + 20), 45000);
    EXPECT_EQ(testkit::block_u16(w, name, base + 96 + 10), 2);
    // The average is taken before the capacity: 45000 / 2 = 22500 spectators, and 22500 of 25000
    // is 90 %.
    EXPECT_EQ(testkit::block_i16(w, name, base + 144 + 10), 90);
    // Capacity 0: no percentage, but the match and its spectators count.
    statistics::attendance(w, 3, 5, 1000, 0);
    EXPECT_EQ(testkit::block_i32(w, name, base + 20), 46000);
    EXPECT_EQ(testkit::block_u16(w, name, base + 96 + 10), 3);
    // The earlier 90 is overwritten with 0, not kept.
    EXPECT_EQ(testkit::block_i16(w, name, base + 144 + 10), 0);
}

TEST(Attendance, DamagedCountsAndOverflowingPercentages) {
    const std::string name = single_block_name(statistics::kAttendanceAddress);
    struct Case {
        std::uint16_t count;
        std::int32_t total;
        std::int32_t spectators;
        std::int32_t capacity;
        std::int16_t percent;
    };
    // A percentage that cannot be computed is stored as 0, one that does not fit as 32767 whatever
    // its sign. The last case, 40000 of 20000, shows that values above 100 are kept.
    const std::vector<Case> cases{
        {0xFFFF, 0, 500, 100, 0},        // the count wraps to 0: no division
        {0x7FFF, 0, 500, 100, 0},        // 32768 reads as -32768: no division
        {0, 2000000000, 0, 1, 32767},    // 2e11 % does not fit 16 bits
        {0, -2000000000, 0, 1, 32767},   // nor a large negative quotient
        {0, 0, 40000, 20000, 200},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> block(192);
        le::put_u16(&block[96], c.count);
        le::put_u32(&block[0], static_cast<std::uint32_t>(c.total));
        World w = world_with(testkit::statistics_block(), block);
        statistics::attendance(w, 0, 0, c.spectators, c.capacity);
        EXPECT_EQ(testkit::block_i16(w, name, 144), c.percent) << c.count << " " << c.total;
        // The raised count is stored even when it wraps, so 0xFFFF becomes 0.
        EXPECT_EQ(testkit::block_u16(w, name, 96), static_cast<std::uint16_t>(c.count + 1));
    }
    // Fields past the block's end are skipped one by one.
    World w = world_with(testkit::statistics_block(), std::vector<std::uint8_t>(100));
    // In 100 bytes the total at 4 and the count at 98 just fit, while the percentage at 146 does
    // not.
    statistics::attendance(w, 0, 1, 300, 600);
    EXPECT_EQ(testkit::block_i32(w, name, 4), 300);
    EXPECT_EQ(testkit::block_u16(w, name, 98), 1);
    statistics::attendance(w, 9, 23, 300, 600);
    // Multiplying these indices by the field sizes wraps around, and even then no write may land
    // inside the block.
    statistics::attendance(w, ~0ull, ~0ull, 300, 600);
    EXPECT_EQ(testkit::block_i32(w, name, 4), 300);
}

}  // namespace
}  // namespace qz
