// The career record of a human manager: finding it for a club and reading its fields.
#include <gtest/gtest.h>

#include <vector>

#include "qz_core/statistics/manager_record.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace manager_record_test {

namespace ms = statistics;

// The first byte must not be 0, because a record starting with 0 counts as empty. The size check
// allows a length of zero, where there is no first byte to set.
std::vector<std::uint8_t> manager_record_bytes(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    if (!v.empty()) v[0] = 3;
    return v;
}

// Team 1 has human manager 2, whose record block has `size` bytes; Team 0 is a computer club.
World manager_record_world(std::vector<std::uint8_t> record) {
    testkit::WorldBuilder b;
    testkit::put_u8(b.teams[1], 149, 2);
    // Manager numbers start at 1 and block indices at 0, so manager 2 owns block 1.
    b.blocks.push_back({group_block_name(ms::kManagerRecordAddress, 1), std::move(record)});
    return b.world();
}

TEST(ManagerRecord, FoundOnlyForAHumanClubWithAWholeRecord) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        bool found;
    };
    std::vector<std::uint8_t> empty_mark = manager_record_bytes(1556);
    empty_mark[0] = 0;
    // A whole record takes 1556 bytes. The cases stand at that limit, beyond it and one byte short
    // of it; the last has the full length but the empty mark.
    const std::vector<Case> cases = {
        {manager_record_bytes(1556), true},
        {manager_record_bytes(2000), true},
        {manager_record_bytes(1555), false},
        {empty_mark, false},
    };
    for (const Case& c : cases) {
        const World world = manager_record_world(c.bytes);
        const auto stats = ms::manager_stats_of_team(world, world.teams[1]);
        EXPECT_EQ(stats.has_value(), c.found) << c.bytes.size();
        if (stats) {
            // A longer block is handed over in full, with the bytes past 1556 kept.
            EXPECT_EQ(stats->bytes, c.bytes);
        }
        EXPECT_FALSE(ms::manager_stats_of_team(world, world.teams[0]));
    }
    // Human 3 has no block in this save.
    testkit::WorldBuilder b;
    testkit::put_u8(b.teams[1], 149, 3);
    // Manager 3 would need block 2. Block 1 holds a valid record, so finding anything here would
    // mean taking another manager's career.
    b.blocks.push_back({group_block_name(ms::kManagerRecordAddress, 1), manager_record_bytes(1556)});
    const World other = b.world();
    EXPECT_FALSE(ms::manager_stats_of_team(other, other.teams[1]));
}

TEST(ManagerRecord, ListCountsAreClamped) {
    struct Case {
        std::int16_t events, notes;
        std::size_t event_rows, note_rows;
    };
    // Counts are signed and held to 0..30 for events and 0..10 for notes. Read without a sign, -1
    // would become 65535 and give full lists instead of empty ones. With 45 events taken at their
    // word, reading would run past offset 1480, where the notes begin.
    for (const Case c : {Case{-1, -1, 0, 0}, Case{45, 45, 30, 10}, Case{2, 3, 2, 3}, Case{0, 0, 0, 0}}) {
        ms::ManagerStats stats{manager_record_bytes(1556)};
        le::put_u16(stats.bytes.data() + 1176, static_cast<std::uint16_t>(c.events));
        le::put_u16(stats.bytes.data() + 1178, static_cast<std::uint16_t>(c.notes));
        EXPECT_EQ(ms::manager_list_30(stats).size(), c.event_rows) << c.events;
        EXPECT_EQ(ms::manager_list_10(stats).size(), c.note_rows) << c.notes;
    }
}

TEST(ManagerRecord, FieldsDecode) {
    ms::ManagerStats stats{manager_record_bytes(1556)};
    // A reference, so every write below is seen by the next reader called on stats.
    auto& b = stats.bytes;
    // Bit 0x10 of byte 12 says whether the score is present. Its two numbers come out in reverse
    // of their storage: byte 9 first, then byte 8.
    b[12] = 0x10, b[8] = 2, b[9] = 1;
    EXPECT_EQ(ms::manager_flag_12(stats), (ms::SecondScore{true, 1, 2}));
    // All bits but 0x10 are set, so a test for any nonzero flag byte would fail here.
    b[12] = 0xEF;
    EXPECT_FALSE(ms::manager_flag_12(stats).present);

    le::put_u16(b.data() + 0, 7), le::put_u16(b.data() + 2, 8), le::put_u16(b.data() + 4, 9), le::put_u16(b.data() + 6, 10);
    EXPECT_EQ(ms::manager_club_refs(stats), (ms::ClubRefs{7, 8, 9, 10}));
    le::put_u16(b.data() + 14, static_cast<std::uint16_t>(-2)), le::put_u16(b.data() + 16, 5);
    EXPECT_EQ(ms::manager_word_14(stats), (std::pair<std::int16_t, std::int16_t>{-2, 5}));

    // Career pairs: the bytes at 149 and 649 widen without a sign.
    le::put_u16(b.data() + 312, static_cast<std::uint16_t>(-1)), le::put_u16(b.data() + 812, 2);
    le::put_u16(b.data() + 304, 3), le::put_u16(b.data() + 804, 4);
    le::put_u16(b.data() + 310, 5), le::put_u16(b.data() + 810, 6);
    b[149] = 200, b[649] = 255;
    EXPECT_EQ(ms::manager_career_values(stats), (std::array<std::int32_t, 8>{-1, 2, 3, 4, 5, 6, 200, 255}));

    le::put_u32(b.data() + 320, 11), le::put_u32(b.data() + 820, 12);
    le::put_u32(b.data() + 324, 13), le::put_u32(b.data() + 824, 14);
    le::put_u32(b.data() + 328, static_cast<std::uint32_t>(-15)), le::put_u32(b.data() + 828, 16);
    // Only the offset of the first half is passed; the second is read 500 bytes on, so 320 also
    // fetches the 12 at 820.
    EXPECT_EQ(ms::value_pairs({320, 320, 324}, stats)[0], (ms::ValuePair{11, 12}));
    // The pairs come out from the highest offset down: 328, 324, 320.
    EXPECT_EQ(ms::manager_three_values(stats),
              (std::array<ms::ValuePair, 3>{ms::ValuePair{-15, 16}, ms::ValuePair{13, 14}, ms::ValuePair{11, 12}}));

    // One event and one note, decoded field by field.
    le::put_u16(b.data() + 1176, 1), le::put_u16(b.data() + 1178, 1);
    le::put_u16(b.data() + 1180, 77);
    b[1185] = 2, b[1186] = 3, b[1187] = 4, b[1188] = 100;
    // The second field is a little-endian word at the odd offset 1185: low byte 2 and high byte 3
    // give 0x0302.
    EXPECT_EQ(ms::manager_list_30(stats).at(0), (ms::ManagerEvent{77, 0x0302, 4, 100}));
    b[1480] = 5, b[1481] = 6;
    le::put_u16(b.data() + 1482, 3), le::put_u16(b.data() + 1484, 9);
    EXPECT_EQ(ms::manager_list_10(stats).at(0), (ms::ManagerNote{5, 6, 3, 9}));
}

TEST(ManagerRecordDeathTest, AShortRecordEndsTheProgram) {
    // The record is built directly because manager_stats_of_team would refuse 100 bytes. Reading a
    // field past the end must stop the program with a message containing "career record";
    // EXPECT_DEATH runs the call in a child process, so the other tests go on.
    const ms::ManagerStats stats{std::vector<std::uint8_t>(100, 1)};
    EXPECT_DEATH(ms::manager_player_1552(stats), "career record");
}

}  // namespace manager_record_test
}  // namespace qz
