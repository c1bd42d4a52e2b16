/*
 * Builds worlds from hand-written bytes and checks what the statistics queries read out of them. A
 * test fills byte vectors at fixed offsets, has slot_records_world store them under block names,
 * or edits the finished world directly, and then compares the returned rows. The offsets written
 * here and those the queries read must agree, so a layout change has to be made on both sides. The
 * two all-time sorts are the exception: they work on rows built in memory, without a world.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "qz_core/statistics/slot_records.hpp"
#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace slot_records_test {

using testkit::kStatsMain;

// One block to place in a world. With per_slot set, the name is made from address and slot;
// otherwise from the address alone, and slot has no effect. The defaults let a shared block be
// written as just {address, bytes}.
struct SlotRecordsBlock {
    std::uint32_t address;
    std::vector<std::uint8_t> bytes;
    bool per_slot = false;
    std::size_t slot = 0;
};

// Takes the blocks by value so that their bytes can be moved into the builder. Only the main
// country is set up, which is why a query for country 9 finds no slot.
World slot_records_world(std::vector<SlotRecordsBlock> blocks) {
    testkit::WorldBuilder b;
    kStatsMain.set_up(b);
    for (auto& block : blocks) {
        b.blocks.push_back({block.per_slot ? group_block_name(block.address, block.slot) : single_block_name(block.address),
                            std::move(block.bytes)});
    }
    return b.world();
}

// A counter entry of country 3 and the club, its first group summing to `first`, second to `second`.
void slot_records_counter(std::vector<std::uint8_t>& b, std::size_t i, std::uint16_t club, std::uint8_t first,
                          std::uint8_t second) {
    // An entry is 16 bytes: country at 0, club at 2, then six one-byte counters from 4 and six
    // from 10. Only the first counter of each group is set, so the sums hold only while the other
    // ten are zero.
    le::put_u16(&b[16 * i], 3);
    le::put_u16(&b[16 * i + 2], club);
    b[16 * i + 4] = first;
    b[16 * i + 10] = second;
}

TEST(SlotRecords, CounterListsEndAtTheMarkAndRankByTheChosenGroup) {
    struct Case {
        std::vector<std::uint8_t> keys;
        std::vector<std::uint16_t> clubs;  // in the order expected
    };
    // The tied keys fix the exact sort. In the first case clubs 0 and 1 tie at 1 and come out
    // reversed; in the second, clubs 1 and 2 tie at 7 and keep their order. A stable sort would
    // give 2, 0, 1 for the first case and fail.
    const std::vector<Case> cases = {
        {{1, 1, 2}, {2, 1, 0}},
        {{5, 7, 7, 2}, {1, 2, 0, 3}},
    };
    for (const Case& c : cases) {
        // Room for 24 entries of 16 bytes; the zeros after the last written one end the list.
        std::vector<std::uint8_t> block(384);
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            slot_records_counter(block, i, static_cast<std::uint16_t>(i), c.keys[i], 0);
        }
        const World w = slot_records_world({{0xaed340, block, true, 0}});
        const auto rows = statistics::slot_list_aed340(w, 3, 0, false);
        ASSERT_EQ(rows.size(), c.clubs.size());
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].club, c.clubs[i]) << i;
    }
    // The third entry starts with 0: two rows, though the fourth is filled.
    std::vector<std::uint8_t> block(384);
    // Club 4 sums to 1 and 9, club 5 to 2 and 1, so each group puts a different club first.
    slot_records_counter(block, 0, 4, 1, 9);
    slot_records_counter(block, 1, 5, 2, 1);
    slot_records_counter(block, 3, 6, 3, 3);
    const World w = slot_records_world({{0xaed340, block, true, 1}});
    EXPECT_EQ(statistics::slot_list_aed340(w, 3, 1, false).size(), 2u);
    EXPECT_EQ(statistics::slot_list_aed340(w, 3, 1, false)[0].club, 5);
    EXPECT_EQ(statistics::slot_list_aed340(w, 3, 1, true)[0].club, 4);  // the other group, the other order
    EXPECT_TRUE(statistics::slot_list_aed340(w, 3, 0, false).empty());  // no block of slot 0
    EXPECT_TRUE(statistics::slot_list_aed340(w, 9, 0, false).empty());  // no slot

    // Six counters of 255 total 1530; an entry the block's end cuts is not read.
    std::vector<std::uint8_t> full(16 + 10);
    le::put_u16(&full[0], 3);
    for (std::size_t k = 0; k < 6; ++k) full[4 + k] = 255;
    // The country is filled in so that the missing bytes, not a zero mark, end the list: this
    // entry has 10 of its 16 bytes.
    le::put_u16(&full[16], 3);
    const World cut = slot_records_world({{0xaed340, full, true, 0}});
    const auto rows = statistics::slot_list_aed340(cut, 3, 0, false);
    ASSERT_EQ(rows.size(), 1u);
    // 6 * 255 = 1530 does not fit in a byte, so the total has to be added up in a wider type.
    EXPECT_EQ(statistics::counter_total(rows[0], false), 1530);
}

TEST(SlotRecords, NamedListsAndTheSeasonTeam) {
    std::vector<std::uint8_t> list(260);
    for (std::size_t i = 0; i < 3; ++i) {
        le::put_u16(&list[12 * i], 1);
        le::put_u16(&list[12 * i + 4], static_cast<std::uint16_t>(10 + i));
        le::put_u16(&list[12 * i + 6], static_cast<std::uint16_t>(100 - i));
        list[12 * i + 8] = 3;
        le::put_u16(&list[12 * i + 10], static_cast<std::uint16_t>(i));
    }
    auto stats = testkit::statistics_block();
    // Records are 44 bytes per slot, here slot 1. The u16 clubs come first and the one-byte values
    // start 22 bytes in, so place 4 has its club at 8 and its value at 26 of the record.
    le::put_u16(&stats[31060 + 44 * 1 + 2 * 4], 77);
    stats[31060 + 44 * 1 + 22 + 4] = 9;
    const World w = slot_records_world({{0xaeeee8, list, true, 0}, {0xaee380, {1, 0}, true, 0},
                                        {0xb0b6b8, stats}});
    // The last argument picks the block: true reads 0xaeeee8, false 0xaee380.
    const auto second = statistics::slot_lists_ee380(w, 3, 0, true);
    ASSERT_EQ(second.size(), 3u);
    // Entry 2 shows the field order: 12 from offset 4, 2 from offset 10, 98 from offset 6 and 3
    // from offset 8.
    EXPECT_EQ(second[2], (statistics::NamedEntry{12, 2, 98, 3}));
    // A block of 2 bytes with a first u16 not 0: one entry of zeros.
    EXPECT_EQ(statistics::slot_lists_ee380(w, 3, 0, false), (std::vector<statistics::NamedEntry>{{0, 0, 0, 0}}));
    const auto team = statistics::slot_season_records(w, 3, 1);
    EXPECT_EQ(team[4], (statistics::SeasonPlace{77, 9}));
    EXPECT_EQ(team[0], (statistics::SeasonPlace{}));
}

TEST(SlotRecords, TitleHoldersClubRankingAndValueTables) {
    std::vector<std::uint8_t> holders(240);
    // Used entries with gaps between them: the list closes the gaps. Entry 0 has a title count of
    // 0 and is still listed, because the u16 at 0 marks use.
    for (const std::size_t e : {0u, 3u, 7u}) {
        le::put_u16(&holders[12 * e], 1);
        le::put_u16(&holders[12 * e + 10], static_cast<std::uint16_t>(e));
    }
    std::vector<std::uint8_t> first(8 * 108), second(10 * 108);
    // Club 1 has a first value of 0 and is left out, although its value at offset 6 is 2.
    for (const auto& [club, value] : std::vector<std::pair<std::size_t, std::int16_t>>{{0, 50}, {1, 0}, {2, 50}, {3, 20}}) {
        le::put_u16(&first[8 * club], static_cast<std::uint16_t>(value));
        le::put_u16(&first[8 * club + 6], static_cast<std::uint16_t>(club + 1));
    }
    for (const auto& [club, value] : std::vector<std::pair<std::size_t, std::int16_t>>{{0, 10}, {1, 10}, {2, 30}}) {
        le::put_u16(&second[10 * club], static_cast<std::uint16_t>(value));
    }
    std::vector<std::uint8_t> ranking(50);
    ranking[0] = 3;
    le::put_u16(&ranking[22], 6);
    const World w = slot_records_world({{0xb06bb4, holders}, {0xb06a90, std::vector<std::uint8_t>(239)},
                                        {0xb06cd8, first}, {0xb07558, second}, {0xb080d8, ranking}});
    const auto list = statistics::title_holders(w, false);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].titles, 3);
    EXPECT_EQ(list[2].titles, 7);
    EXPECT_TRUE(statistics::title_holders(w, true).empty());  // shorter than 20 entries

    // Clubs 0 and 2 tie at 50 and come in stored order, then club 3 with 20.
    const auto a = statistics::team_ranking_order(w, false);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], (statistics::ClubValues{0, {50, 0, 0, 1}}));
    EXPECT_EQ(a[1].club, 2u);
    EXPECT_EQ(a[2].club, 3u);
    // Here the tie at 10 comes out reversed, club 1 before club 0, as with the keys 1, 1, 2 of the
    // counter lists.
    const auto b = statistics::team_ranking_order(w, true);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].club, 2u);
    EXPECT_EQ(b[1].club, 1u);
    EXPECT_EQ(b[2].club, 0u);
    EXPECT_EQ(b[0].values.size(), 5u);

    const auto rows = statistics::rows_b080d8(w);
    // The 50 bytes give two rows: byte 0 is the country of the first, the u16 at 22 the club of
    // the second.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].country, 3);
    EXPECT_EQ(rows[1].club, 6);
}

TEST(SlotRecords, CoefficientRowsKeepTheirStoredOrder) {
    testkit::WorldBuilder b;
    kStatsMain.set_up(b);
    World w = b.world();
    // The smaller value is stored first, so sorting by value in descending order would swap the
    // rows and fail.
    const float values[] = {3.5f, 12.5f};
    for (int i = 0; i < 2; ++i) {
        le::put_u16(w.globals.bytes.data() + 1568 + 36 * i, static_cast<std::uint16_t>(20 + i));
        std::memcpy(w.globals.bytes.data() + 1568 + 36 * i + 4, &values[i], 4);
        // The two floats are crossed over, so row 1 has 12.5 at offset 4 and 3.5 at 32. The one at
        // 32 is read as values[6], so the indexes do not simply follow the offsets in steps of 4.
        std::memcpy(w.globals.bytes.data() + 1568 + 36 * i + 32, &values[1 - i], 4);
    }
    const auto rows = statistics::country_coefficients(w);
    // Rows that were never filled are returned too.
    ASSERT_EQ(rows.size(), 37u);
    EXPECT_EQ(rows[0].nation, 20);
    EXPECT_EQ(rows[0].values[0], 3.5f);
    EXPECT_EQ(rows[1].values[0], 12.5f);
    EXPECT_EQ(rows[1].values[6], 3.5f);
}

statistics::AlltimeRow slot_records_alltime(std::int32_t played, std::int32_t points, std::int32_t gf, std::int32_t ga,
                                            std::uint16_t club) {
    return {played, points, gf, ga, club};
}

TEST(SlotRecords, AlltimeOrders) {
    std::vector<statistics::AlltimeRow> rows = {slot_records_alltime(10, 20, 5, 5, 0), slot_records_alltime(10, 20, 9, 9, 1),
                                                slot_records_alltime(12, 20, 9, 9, 2), slot_records_alltime(10, 25, 1, 9, 3),
                                                slot_records_alltime(10, 20, 9, 9, 4)};
    // Points come first: club 3 leads with 25 despite goals of 1:9. Club 2 follows because it has
    // 12 matches to the 10 of clubs 1 and 4, with equal points and goals. Club 0 has the same
    // difference of 0 but only 5 goals.
    statistics::sort_alltime_rows(rows);
    std::vector<std::uint16_t> clubs;
    for (const auto& r : rows) clubs.push_back(r.club);
    EXPECT_EQ(clubs, (std::vector<std::uint16_t>{3, 2, 1, 4, 0}));  // equal rows 1 and 4 keep their order

    // 1.50 from 30 games above 1.45 from 200; a club without a match stays below; 40 from 20
    // twice: by goal difference.
    std::vector<statistics::AlltimeRow> per_game = {
        slot_records_alltime(0, 0, 0, 0, 0), slot_records_alltime(200, 290, 0, 0, 1), slot_records_alltime(30, 45, 0, 0, 2),
        slot_records_alltime(20, 40, 10, 9, 3), slot_records_alltime(20, 40, 12, 9, 4)};
    // Clubs 3 and 4 both have 40 / 20 = 2.0 points a game; 12 - 9 = 3 beats 10 - 9 = 1. Club 0 has
    // no matches to divide by.
    statistics::sort_alltime_rows_per_game(per_game);
    clubs.clear();
    for (const auto& r : per_game) clubs.push_back(r.club);
    EXPECT_EQ(clubs, (std::vector<std::uint16_t>{4, 3, 2, 1, 0}));
}

TEST(SlotRecords, AlltimeTableAddsTheRunningSeasonFromItsFirstMatchDay) {
    for (const int played : {0, 1}) {
        testkit::WorldBuilder b = testkit::statistics_world_builder(played, 18, 1);
        World w = b.world();
        auto* stats = w.block(testkit::statistics_block_name());
        ASSERT_NE(stats, nullptr);
        // Club 5: 3 stored matches and 7 points in the full table.
        le::put_u16(stats->data() + 31500 + 24 * 5, 3);
        le::put_u16(stats->data() + 31500 + 24 * 5 + 2, 7);
        const auto rows = statistics::alltime_table(w, 3, 0);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(kStatsMain.clubs));
        EXPECT_EQ(rows[5].played, 3 + played) << played;
        std::int32_t all = 0;
        for (const auto& r : rows) all += r.played;
        // One match day adds a match to each of the 18 league clubs: 3 + 18 = 21 in all.
        EXPECT_EQ(all, 3 + 18 * played);
        EXPECT_TRUE(statistics::alltime_table(w, 4, 0).empty());  // not simulated
    }
    // A damaged club count reads no further than the country's 108 clubs.
    testkit::WorldBuilder b = testkit::statistics_world_builder(0, 18, 1);
    // Taken as it stands, this count would ask for 30000 * 24 = 720000 bytes of rows.
    testkit::put_i16(b.countries, 718 + 2 * kStatsMain.country, 30000);
    EXPECT_EQ(statistics::alltime_table(b.world(), 3, 0).size(), 108u);
}

}  // namespace slot_records_test
}  // namespace qz
