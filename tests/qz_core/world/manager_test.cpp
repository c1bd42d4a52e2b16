/*
 * Pins the byte layout of a Manager record and the limits its accessors keep. The tests work in
 * two directions: raw setters place bytes at fixed offsets and a typed reader is checked, or a
 * typed writer runs and the raw bytes are checked. Multi-byte numbers lie low byte first. A new
 * Manager reads as zero here, so a test writes only the fields it needs, and a byte next to a
 * field shows whether a write went too far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_core/world/manager.hpp"
#include "qz_files/files.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies n raw bytes out of the record. Nothing checks the range, so offset + n must not exceed
// the size of m.bytes.
Bytes bytes_at(const Manager& m, std::size_t offset, std::size_t n) {
    return Bytes(m.bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 m.bytes.begin() + static_cast<std::ptrdiff_t>(offset + n));
}

TEST(Manager, EffectiveLevel) {
    struct Case {
        std::uint8_t level;
        std::uint32_t qualifications;
        int expected;
    };
    const Case cases[] = {
        {11, 0b0011'1100, 12},  // 11 + 3 + 3 + 3, kept at 12
        {11, 0b0000'0010, 10},  // bit 1 costs a level
        {14, 0b0000'0010, 13},  // from 12 on only bit 1 counts
        {14, 0b1111'1100, 14},
        {0, 0b0000'0010, 0},    // never below 0
        {5, 0, 5},
        {5, 0b0110'0000, 8},    // bits 4..5 = 2, bits 6..7 = 1
        {3, 0b1100'0100, 9},    // 3 + 3 (bit 2) + 3 (bits 6..7)
        {20, 0, 15},            // a level byte past 15 is kept at 15
    };
    for (const auto& c : cases) {
        Manager m;
        m.set_byte_at(35, c.level);
        m.set_dword_at(6601, c.qualifications);  // not aligned
        EXPECT_EQ(m.effective_level(), c.expected)
            << "level " << int(c.level) << " bits " << c.qualifications;
    }
}

TEST(Manager, StandingTotal) {
    struct Case {
        std::int16_t standing;
        std::uint8_t a, b;
        std::int8_t c, d;
        int expected;
    };
    // The sum is limited to 0..100 only at the end: 95 + 10 - 3 = 102 gives 100, and 2 - 10 = -8
    // gives 0. In the last row, reading 200 as a signed byte would make it -56 and pull the total
    // down to 0.
    const Case cases[] = {
        {95, 10, 0, -3, 0, 100},
        {2, 0, 0, 0, -10, 0},
        {50, 5, 3, -2, 4, 60},
        {-20, 0, 0, 0, 0, 0},
        {0, 200, 200, 0, 0, 100},  // the two unsigned components do not wrap
    };
    for (const auto& c : cases) {
        Manager m;
        m.set_standing(c.standing);
        m.set_byte_at(390, c.a);
        m.set_byte_at(391, c.b);
        // c and d are signed: -3 is stored as 0xFD and has to be read back as -3, not 253.
        m.set_byte_at(392, static_cast<std::uint8_t>(c.c));
        m.set_byte_at(393, static_cast<std::uint8_t>(c.d));
        EXPECT_EQ(m.standing_total(), c.expected) << c.standing;
    }
}

TEST(Manager, WeekPlanEntries) {
    struct Case {
        int week;           // as passed
        std::size_t entry;  // where it lands
    };
    // Weeks outside 0..49 go to the nearest end, so week 60 lands in entry 49 at 2156 + 58 * 49 =
    // 4998.
    const Case cases[] = {{0, 0}, {17, 17}, {49, 49}, {60, 49}, {-3, 0}};
    for (const auto& c : cases) {
        Manager m;
        const Manager::WeekPlan e{true, {1, 2, 3}, -5, 300, "Kondition", "hart"};
        m.set_week_plan(c.week, e);
        const std::size_t at = 2156 + 58 * c.entry;
        // An entry starts with the flag, three single bytes and two signed words: -5 is FB FF and
        // 300 (0x012C) is 2C 01. The name follows at +8 with 30 bytes and the text at +38 with 20,
        // which makes 58.
        EXPECT_EQ(bytes_at(m, at, 8), (Bytes{1, 1, 2, 3, 0xFB, 0xFF, 0x2C, 0x01})) << c.week;
        EXPECT_EQ(m.week_plan(c.week), e) << c.week;
        // Reading by the real entry number shows that the reader and the writer limit the week in
        // the same way.
        EXPECT_EQ(m.week_plan(static_cast<int>(c.entry)), e) << c.week;
    }
}

TEST(Manager, WeekPlanFlagAndTexts) {
    Manager m;
    // Old non-zero bytes make it visible when a shorter text leaves part of its field unwritten.
    std::fill(m.bytes.begin() + 2156, m.bytes.begin() + 2156 + 58, std::uint8_t{0xEE});
    m.set_byte_at(2156, 7);
    EXPECT_TRUE(m.week_plan(0).flag);  // any non-zero byte is set

    Manager::WeekPlan e;
    e.flag = true;
    // 35 letters do not fit the 30-byte field: 29 are kept and the last byte stays 0 as the
    // terminator.
    e.name = std::string(35, 'N');
    e.text = "Ausdauer \xC3\xBC \xE2\x86\x92";  // "ü" has a byte, the arrow has none
    m.set_week_plan(0, e);
    EXPECT_EQ(m.byte_at(2156), 1);  // the writer stores 1
    Bytes name(30, 0);
    std::fill(name.begin(), name.begin() + 29, std::uint8_t{'N'});
    EXPECT_EQ(bytes_at(m, 2156 + 8, 30), name);
    Bytes text = {'A', 'u', 's', 'd', 'a', 'u', 'e', 'r', ' ', 0xFC, ' ', '?'};
    text.resize(20, 0);  // zero-filled over the old 0xEE bytes
    EXPECT_EQ(bytes_at(m, 2156 + 38, 20), text);
    const auto back = m.week_plan(0);
    EXPECT_EQ(back.name, std::string(29, 'N'));
    // The text is stored one byte per character and returned as UTF-8, so the ü survives the round
    // trip while the arrow stays a question mark.
    EXPECT_EQ(back.text, "Ausdauer \xC3\xBC ?");

    e.flag = false;
    e.text = std::string(25, 'x');
    m.set_week_plan(0, e);
    EXPECT_EQ(m.byte_at(2156), 0);
    EXPECT_EQ(m.week_plan(0).text, std::string(19, 'x'));
    EXPECT_EQ(m.byte_at(2156 + 38 + 19), 0);
}

TEST(Manager, NamesAndPortraitAreText) {
    Manager m;
    const std::string first = "Maximilian";  // exactly 10 bytes, no NUL
    std::copy(first.begin(), first.end(), m.bytes.begin());
    m.bytes[10] = 'M';
    m.bytes[11] = 0xFC;  // ü
    m.bytes[12] = 'l';
    // The first name fills its ten bytes, so the reader has to stop at the field width; looking
    // for a NUL alone would run on into the last name at offset 10.
    EXPECT_EQ(m.first_name(), first);
    EXPECT_EQ(m.last_name(), "M\xC3\xBCl");

    const std::string portrait = "../../secret.jpg";
    std::copy(portrait.begin(), portrait.end(), m.bytes.begin() + 7968);
    EXPECT_EQ(m.portrait(), portrait);
    // What a savegame says is a name only: joining it into a path must refuse it.
    EXPECT_FALSE(files::join_plain("portrait", m.portrait()));
}

TEST(Manager, OptionBits) {
    Manager m;
    m.set_dword_at(8492, 0x13F);  // bits 0..5 and 8 set
    // Replaces bits 6..7 only: 0x13F with the value 2 there gains 0x80 and becomes 0x1BF. Writing
    // 1 next must also clear the old bit 7, which gives 0x17F.
    m.set_option_bits(2);
    EXPECT_EQ(m.dword_at(8492), 0x1BFu);
    EXPECT_EQ(m.option_bits(), 2u);
    m.set_option_bits(1);
    EXPECT_EQ(m.dword_at(8492), 0x17Fu);

    m.set_dword_at(8492, 0xFFFF'FFFF);
    // The low field is four bits wide: F becomes 5 and bit 4 upward stays set.
    m.set_low_option_bits(5);
    EXPECT_EQ(m.dword_at(8492), 0xFFFF'FFF5u);
    m.set_option_bit8(false);
    EXPECT_EQ(m.dword_at(8492), 0xFFFF'FEF5u);
    m.set_option_bit8(true);
    EXPECT_EQ(m.dword_at(8492), 0xFFFF'FFF5u);
}

TEST(Manager, TrainingPlanIsWrittenOnlyWhole) {
    Manager m;
    // One byte too few or too many leaves the record untouched. The plan covers 1238..2155,
    // directly before the first week plan entry at 2156.
    m.set_training_plan(Bytes(917, 0xAB));
    m.set_training_plan(Bytes(919, 0xAB));
    EXPECT_EQ(m, Manager{});
    m.set_training_plan(Bytes(918, 0xAB));
    EXPECT_EQ(m.byte_at(1237), 0);
    EXPECT_EQ(m.byte_at(1238), 0xAB);
    EXPECT_EQ(m.byte_at(2155), 0xAB);
    EXPECT_EQ(m.byte_at(2156), 0);
}

TEST(Manager, CalendarEntryKeepsItsLastTenBytes) {
    Manager m;
    const std::size_t at = 762 + 54 * 2;
    std::fill(m.bytes.begin() + at, m.bytes.begin() + at + 54, std::uint8_t{0x77});
    records::U16s<22> value{};
    for (std::size_t i = 0; i < value.size(); ++i) value[i] = static_cast<std::uint16_t>(i + 1);
    // 22 words fill 44 of the entry's 54 bytes, the last word at +42, so the 0x77 bytes from +44
    // on must remain.
    m.set_calendar_entry(2, value);
    EXPECT_EQ(m.word_at(at), 1);
    EXPECT_EQ(m.word_at(at + 42), 22);
    EXPECT_EQ(bytes_at(m, at + 44, 10), Bytes(10, 0x77));
    EXPECT_EQ(m.byte_at(at - 1), 0);
}

TEST(ManagerDeath, NegativeCalendarEntryIsAFault) {
    Manager m;
    // Unlike a week number, a negative entry number is not moved into range: the process ends with
    // a message naming the method.
    EXPECT_DEATH(m.set_calendar_entry(-1, {}), "Manager::set_calendar_entry");
}

TEST(Manager, PackedAndPairedFields) {
    Manager m;
    m.set_byte_at(297, 0x99);
    // A three-byte field: writing it as a whole dword would overwrite the 0x99 at 297.
    m.set_talk_values(0x123456);
    EXPECT_EQ(bytes_at(m, 294, 4), (Bytes{0x56, 0x34, 0x12, 0x99}));
    EXPECT_EQ(m.talk_values(), 0x123456u);
    EXPECT_EQ(m.triple_at(294), 0x123456u);

    m.set_career_training_state(0xABCDEF);
    EXPECT_EQ(bytes_at(m, 39, 3), (Bytes{0xEF, 0xCD, 0xAB}));
    m.set_individual_triple(0x010203);
    EXPECT_EQ(bytes_at(m, 5290, 3), (Bytes{3, 2, 1}));

    m.set_deal_pair(0xFFFE'0001);
    EXPECT_EQ(m.word_at(438), 1);
    EXPECT_EQ(m.word_at(440), 0xFFFE);
    EXPECT_EQ(m.deal_pair(), static_cast<std::int32_t>(0xFFFE'0001));

    m.set_dword_at(46, 0x07B2'0C1F);  // 31 December 1970
    EXPECT_EQ(m.birth_day(), 31);
    EXPECT_EQ(m.birth_month(), 12);
    EXPECT_EQ(m.birth_year(), 1970);
    m.set_word_at(50, 0x0605);
    // The word at 50 supplies bits 32..47, above the dword at 46.
    EXPECT_EQ(m.six_bytes_at(46), 0x0605'07B2'0C1Full);

    m.set_share_a(0.25f);
    EXPECT_EQ(m.dword_at(416), 0x3E80'0000u);
    EXPECT_EQ(m.share_a(), 0.25f);
}

TEST(Manager, AbilityTableRowsFollowTheLevel) {
    Manager m;
    // Rows are 14 bytes, seven signed words each, starting at 52; row 3, column 6 is therefore at
    // 52 + 42 + 12 = 106.
    m.set_word_at(52 + 14 * 3 + 2 * 6, static_cast<std::uint16_t>(-4));
    m.set_word_at(52 + 14 * 15, 9);
    const auto table = m.ability_table();
    EXPECT_EQ(table[3][6], -4);
    EXPECT_EQ(table[15][0], 9);
    EXPECT_EQ(table[0][0], 0);

    m.set_dword_at(394, 0x0403'0201);
    m.set_word_at(398, 0x0605);
    m.set_dword_at(400, static_cast<std::uint32_t>(-2));
    EXPECT_EQ(m.trophies(), (Manager::Trophies{{1, 2, 3, 4, 5, 6}, -2}));
}

}  // namespace
}  // namespace qz
