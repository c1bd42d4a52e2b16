/*
 * Checks how records reach their bytes. The accessors of Player, Team and Globals take offsets
 * that count from a base, 32 for the first two and kGlobalsAddress for the third, and turn them
 * into positions in the stored bytes. An access that does not fit ends the process with a message
 * naming the accessor, which the death tests match. The functions in records do the same work on
 * plain byte ranges, for texts, arrays and slots. At the end the field tables are compared with
 * themselves to find fields that share bytes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/world/globals.hpp"
#include "qz_core/world/player.hpp"
#include "qz_core/world/records.hpp"
#include "qz_core/world/small_records.hpp"
#include "qz_core/world/team.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A Player stores 820 bytes, so offsets 32 to 851 are its whole range: 32 is byte 0 and 851 is
// byte 819.
TEST(RecordAccess, GenericPlayerAccessTakesClassicOffsets) {
    Player p;
    p.bytes[0] = 0x11;
    p.bytes[819] = 0x99;
    EXPECT_EQ(p.byte_at(32), 0x11);
    EXPECT_EQ(p.byte_at(851), 0x99);
    p.set_word_at(32 + 304, 0xBEEF);
    EXPECT_EQ(p.value_thousands(), 0xBEEF);
    EXPECT_EQ(p.word_at(336), 0xBEEF);
    // The year is in the upper half (0x07CF = 1999), then the month (0x0C = 12) and the day (0x1F
    // = 31) in one byte each.
    p.set_dword_at(32 + 340, 0x07CF'0C1F);  // 31 December 1999
    EXPECT_EQ(p.dword_bytes_at(372), 0x07CF'0C1Fu);
    EXPECT_EQ(p.bytes20_at(32)[0], 0x11);
}

TEST(RecordAccess, GenericTeamAccessTakesClassicOffsets) {
    Team t;
    t.bytes[0] = 0x21;
    t.bytes[2415] = 0x7F;
    EXPECT_EQ(t.byte_at(32), 0x21);
    EXPECT_EQ(t.byte_at(2447), 0x7F);
    t.set_dword_at(32 + 100, 0x8765'4321u);
    EXPECT_EQ(t.dword_at(132), 0x8765'4321u);
    // The four bytes are 21 43 65 87 from stored offset 100 on, so the word two bytes further is
    // made of 65 87, which is 0x8765.
    EXPECT_EQ(t.word_at(134), 0x8765);
    EXPECT_EQ(t.bytes[100], 0x21);
    t.set_byte_at(32 + 7, 0xAB);
    EXPECT_EQ(t.bytes[7], 0xAB);
    const records::I16s<10> words = {-1, 2, -3, 4, -32768, 32767, 0, 9, -9, 1};
    t.set_ten_words_at(32 + 200, words);
    EXPECT_EQ(t.ten_words_at(232), words);
    EXPECT_EQ(t.bytes[200], 0xFF);
    EXPECT_EQ(t.bytes[201], 0xFF);
    // Word 4 of the list is -32768, stored at 200 + 2 * 4 = 208 with its low byte first.
    EXPECT_EQ(t.bytes[208], 0x00);
    EXPECT_EQ(t.bytes[209], 0x80);
}

// The whole width has to fit, not just the first byte: a word at 851 would need stored bytes 819
// and 820, and the last is 819. The offset in the message is signed, so 31 shows as -1 and not as
// a huge number.
TEST(RecordAccessDeath, AccessOutsideARecordNamesTheAccessorAndOffset) {
    Player p;
    EXPECT_DEATH((void)p.byte_at(852), "Player::byte_at: 1-byte access at stored offset 820");
    EXPECT_DEATH((void)p.word_at(851), "Player::word_at: 2-byte access at stored offset 819");
    EXPECT_DEATH((void)p.byte_at(31), "Player::byte_at: 1-byte access at stored offset -1");
    EXPECT_DEATH((void)p.eight_words_at(840), "Player::eight_words_at: 16-byte access");
    Globals g;
    EXPECT_DEATH((void)g.word_at(kGlobalsAddress + 5519), "Globals::word_at: 2-byte access at stored offset 5519");
    EXPECT_DEATH((void)g.byte_at(kGlobalsAddress - 1), "Globals::byte_at");
    Team t;
    EXPECT_DEATH((void)t.dword_at(2445), "Team::dword_at: 4-byte access at stored offset 2413");
    EXPECT_DEATH((void)t.ten_words_at(2430), "Team::ten_words_at: 20-byte access");
}

TEST(RecordAccess, SignedFieldsReinterpretTheUnsignedValue) {
    Player p;
    p.set_word_at(32 + 498, 0xFFFF);
    EXPECT_EQ(p.figure_498(), -1);
    EXPECT_EQ(p.word_at(32 + 498), 65535);
}

TEST(RecordAccess, ElevenEntryTableElementIsLowHalfThenHighHalf) {
    std::array<std::uint8_t, 44> rec{};
    records::U32s<11> table{};
    table[0] = (3u << 16) | 2u;
    // Eleven values of four bytes fill the 44-byte record exactly.
    records::write_array<std::uint32_t, 11>(rec, table);
    EXPECT_EQ(Bytes(rec.begin(), rec.begin() + 4), (Bytes{0x02, 0x00, 0x03, 0x00}));
    EXPECT_EQ((records::read_array<std::uint32_t, 11>(rec)[0]), 0x0003'0002u);
}

TEST(RecordAccess, TextFields) {
    // The text ends at whichever comes first: a NUL, max bytes or the end of the record. The bytes
    // taken are then converted to UTF-8, so 0xC4 becomes two bytes.
    struct Case {
        Bytes rec;
        std::size_t start, max;
        std::string expected;
    };
    const Case cases[] = {
        {{'A', 'B', 'C', 'D'}, 0, 3, "ABC"},         // no NUL within the maximum
        {{0, 'B', 'C', 'D'}, 0, 3, ""},              // NUL at the first byte
        {{'A', 0, 'C', 'D'}, 0, 4, "A"},
        {{'A', 'B', 'C', 'D'}, 2, 10, "CD"},         // never past the record's end
        {{'A', 'B', 'C', 'D'}, 4, 10, ""},           // a start at the end is empty
        {{0xC4, 'r', 'g', 'e', 'r'}, 0, 5, "\xC3\x84rger"},  // Windows-1252
    };
    for (const auto& c : cases) {
        EXPECT_EQ(records::text(c.rec, c.start, c.max, "Test", "text"), c.expected);
    }
}

// Only a start beyond the end is a fault. A start equal to the size, 4 of 4 bytes, gives an empty
// text in the cases above.
TEST(RecordAccessDeath, TextStartingPastTheRecordIsAFault) {
    Bytes rec(4);
    EXPECT_DEATH((void)records::text(rec, 5, 1, "Note", "text"), "Note::text");
}

// What counts is the number of bytes left after the start: 1319 - 500 = 819 is one too few, while
// surplus bytes, as in 852, are ignored.
TEST(RecordAccess, SizeCheckWhenTakingARecordFromABlock) {
    struct Case {
        std::size_t block, start;
        std::string error;
    };
    const Case cases[] = {
        {820, 0, ""},
        {852, 0, ""},
        {1319, 500, "819 bytes for a Player of 820"},
        {500, 0, "500 bytes for a Player of 820"},
        {0, 0, "0 bytes for a Player of 820"},
        {1640, 820, ""},
    };
    for (const auto& c : cases) {
        Bytes block(c.block);
        // The step of 7 makes a copy from a wrong start show: byte 820 holds 5740 mod 256 = 108,
        // while byte 0 holds 0.
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 7);
        auto r = Player::from_bytes(block, c.start);
        if (c.error.empty()) {
            ASSERT_TRUE(r) << r.error().message;
            EXPECT_TRUE(std::equal(r->bytes.begin(), r->bytes.end(), block.begin() + c.start));
        } else {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error(), invalid_data(c.error));
        }
    }
    EXPECT_EQ(Team::from_bytes(Bytes(2415)).error().message, "2415 bytes for a Team of 2416");
    EXPECT_TRUE(Team::from_bytes(Bytes(2416)));
}

// The entry ends exactly with the record, as 8483 + 21 = 8504. One byte later it no longer fits,
// which the death test after this one uses.
TEST(RecordAccess, ManagerEntryIsTwentyOneBytesAtTheGivenOffset) {
    Bytes rec(8504);
    for (std::size_t i = 0; i < 21; ++i) rec[8483 + i] = static_cast<std::uint8_t>(i + 1);
    const auto e = records::manager_entry(rec, 8483);
    EXPECT_EQ(e[0], 1);
    EXPECT_EQ(e[20], 21);
}

TEST(RecordAccessDeath, ManagerEntryPastTheRecordIsAFault) {
    Bytes rec(8504);
    EXPECT_DEATH((void)records::manager_entry(rec, 8484), "Manager::manager_entry: 21-byte access at stored offset 8484");
}

TEST(RecordAccess, SeasonRecordSlot) {
    Bytes slot(64);
    slot[0] = 'X';
    EXPECT_FALSE(records::season_record(slot));  // i32 at 52 is 0: empty slot
    le::put_u32(&slot[52], 1998);
    slot[56] = 3;
    le::put_u16(&slot[58], 0xFFFE);
    slot[60] = 4;
    slot[61] = 5;
    le::put_u16(&slot[62], 7);
    const auto r = records::season_record(slot);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (records::SeasonRecord{"X", 1998, 3, 0xFFFE, 4, 5, 7}));
    // This is -1 as an i32, and the slot counts as empty although its other fields are still
    // filled.
    le::put_u32(&slot[52], 0xFFFFFFFF);
    EXPECT_FALSE(records::season_record(slot));
    EXPECT_DEATH((void)records::season_record(Bytes(63)), "SeasonRecord::season_record");
}

// The field tables are the one source of names, offsets and widths. Fields may share bytes
// only where the table means it (a group and its parts, a reader and writer of different
// shape); any other overlap is an offset typo.
template <class R>
std::set<std::pair<std::string, std::string>> overlaps() {
    std::set<std::pair<std::string, std::string>> out;
    for (const auto& a : R::kFields) {
        EXPECT_LE(a.offset + a.width, R::kSize) << a.name;
        for (const auto& b : R::kFields) {
            // Comparing the names puts each pair in the set once and keeps a field from being
            // paired with itself. The ranges are half open, so neighbours do not count: offsets 0
            // and 2, both two bytes wide, fail 2 < 0 + 2.
            if (a.name < b.name && a.offset < b.offset + b.width && b.offset < a.offset + a.width) {
                out.emplace(std::string(a.name), std::string(b.name));
            }
        }
    }
    return out;
}

// The sets must be equal, so an intended overlap that disappears fails as well as a new one. In
// each pair the name that sorts first has to stand first, as overlaps() builds them that way.
TEST(RecordAccess, FieldTablesOverlapOnlyWhereMeant) {
    using P = std::set<std::pair<std::string, std::string>>;
    EXPECT_EQ(overlaps<Player>(),
              (P{{"career_count", "figure_498"},
                 {"further_positions", "position"},
                 {"stat_column_c", "stat_column_c_bytes"},
                 {"components", "value_628"},
                 {"copy_block_649", "yearly_history"},
                 {"info_block", "info_values"}}));
    EXPECT_EQ(overlaps<Globals>(),
              (P{{"human_slots", "set_human_slots"},
                 {"stored_date", "today"},
                 {"day_of_year", "stored_day_of_year"},
                 {"option_mode", "options"}}));
}

}  // namespace
}  // namespace qz
