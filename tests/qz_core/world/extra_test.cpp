/*
 * Checks the lists and fixed fields kept inside the raw bytes of an Extra record. Tests either
 * write bytes and read them through an accessor, or append through a method and look at the bytes.
 * The lists share one pattern: a signed 16-bit count in front of a fixed number of places, with
 * the count limited on reading. Several lists lie directly behind one another, so an append past
 * the last place would reach the next list's count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qz_core/world/extra.hpp"

namespace qz {
namespace {

void put_i16(Extra& x, std::size_t at, std::int16_t v) {
    le::put_u16(&x.bytes[at], static_cast<std::uint16_t>(v));
}

// The amount, the year and one byte follow from the year, so comparing whole records shows which
// season sits in a place.
SettlementRecord season(int year) {
    return SettlementRecord{year * 1000, static_cast<std::int16_t>(year), -5, 12, 1,
                            static_cast<std::uint8_t>(year % 18), 2};
}

TEST(Extra, TwentyFirstSeasonRecordDropsTheOldest) {
    Extra x;
    for (int y = 1990; y < 2010; ++y) x.add_settlement_record(season(y));
    auto list = x.settlement_records();
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), season(1990));
    EXPECT_EQ(list.back(), season(2009));

    // The list is full at 20, so this append moves the others down one place and the count stays
    // at 20.
    x.add_settlement_record(season(2010));
    list = x.settlement_records();
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), season(1991));
    EXPECT_EQ(list.back(), season(2010));
    EXPECT_EQ(le::i16(&x.bytes[7720]), 20);
}

TEST(Extra, AppendWritesOnlyTheListedBytes) {
    Extra x;
    // The filler covers the whole 24-byte entry, so bytes the append does not write can be told
    // from bytes set to zero.
    std::fill(x.bytes.begin() + 7724, x.bytes.begin() + 7724 + 24, std::uint8_t{0xCC});
    x.add_settlement_record(season(1995));
    const std::uint8_t* e = &x.bytes[7724];
    EXPECT_EQ(le::i16(e + 0), 1995);
    EXPECT_EQ(e[2], 1);
    EXPECT_EQ(e[4], 2);
    EXPECT_EQ(le::i16(e + 5), -5);
    EXPECT_EQ(e[7], 0xCC);  // carried
    EXPECT_EQ(le::i16(e + 8), 12);
    EXPECT_EQ(e[10], 0xCC);
    EXPECT_EQ(e[11], 0xCC);
    EXPECT_EQ(le::i32(e + 12), 1995000);
    EXPECT_EQ(e[16], 0xCC);
    EXPECT_EQ(e[23], 0xCC);

    x.add_team_record({-7, 0x3F80'0000, 0x4000'0000, 2});
    const std::uint8_t* t = &x.bytes[9184];
    EXPECT_EQ(le::i32(t + 0), -7);
    // Byte 12 receives a 1 that comes from no field of the record passed in; the record's last
    // field follows at byte 13.
    EXPECT_EQ(t[12], 1);
    EXPECT_EQ(t[13], 2);
    EXPECT_EQ(x.team_records(), (std::vector<TeamSeasonRecord>{{-7, 0x3F80'0000, 0x4000'0000, 2}}));
}

TEST(Extra, NegativeCountReadsEmptyAndAppendsAtZero) {
    Extra x;
    put_i16(x, 7720, -4);
    EXPECT_TRUE(x.settlement_records().empty());
    // A negative count is taken as 0: the record goes to the first place and the count becomes 1,
    // not -3.
    x.add_settlement_record(season(2001));
    EXPECT_EQ(le::i16(&x.bytes[7720]), 1);
    EXPECT_EQ(x.settlement_records(), (std::vector<SettlementRecord>{season(2001)}));
}

TEST(Extra, BoundedListsClampTheirCounts) {
    struct Case {
        std::size_t count_at;
        std::int16_t count;
        std::size_t expected;
    };
    const Case cases[] = {
        {2928, 70, 50}, {2928, -1, 0}, {2928, 3, 3},
        {7720, 21, 20},
        {8204, 25, 20}, {8368, 51, 50}, {8772, 999, 50}, {8976, 50, 50},
        {9180, 32767, 20}, {9180, -32768, 0},
    };
    for (const auto& c : cases) {
        Extra x;
        put_i16(x, c.count_at, c.count);
        // Only one count is set per case and the others are zero, so the sum of the sizes is the
        // size of that list and also shows that no other list reacts.
        const std::size_t sizes[] = {
            x.training_list().size(),     x.settlement_records().size(),
            x.statistics_list_a().size(), x.statistics_list_b().size(),
            x.statistics_list_c().size(), x.statistics_list_d().size(),
            x.team_records().size()};
        std::size_t total = 0;
        for (auto s : sizes) total += s;
        EXPECT_EQ(total, c.expected) << "count " << c.count << " at " << c.count_at;
    }
}

TEST(Extra, ListEntries) {
    Extra x;
    put_i16(x, 2928, 2);
    // Entries are packed into 7 bytes, a 32-bit value, one byte and a 16-bit value, so entry 1
    // starts at the odd offset 2937.
    le::put_u32(&x.bytes[2930 + 7], static_cast<std::uint32_t>(-9));
    x.bytes[2930 + 7 + 4] = 3;
    le::put_u16(&x.bytes[2930 + 7 + 5], 0xFFFE);  // not aligned
    EXPECT_EQ(x.training_list()[1], (TrainingListEntry{-9, 3, -2}));

    put_i16(x, 8772, 1);
    le::put_u32(&x.bytes[8776], 123456);
    put_i16(x, 8976, 2);
    le::put_u32(&x.bytes[8980 + 4], static_cast<std::uint32_t>(-1));
    EXPECT_EQ(x.statistics_list_c(), (std::vector<std::int32_t>{123456}));
    EXPECT_EQ(x.statistics_list_d(), (std::vector<std::int32_t>{0, -1}));
}

TEST(Extra, SeasonFigureListsHoldTwentyAndFifty) {
    Extra x;
    // Sixty seasons, 1950 to 2009, overfill both lists. List A keeps the last 20, from i = 40 with
    // year 1990 and value 400; list B keeps the last 50, from i = 10 with 1960 and 100.
    for (int i = 0; i < 60; ++i) {
        const SeasonFigure f{static_cast<std::uint16_t>(1950 + i), i * 10};
        x.add_statistics_a(f);
        x.add_statistics_b(f);
    }
    const auto a = x.statistics_list_a();
    const auto b = x.statistics_list_b();
    ASSERT_EQ(a.size(), 20u);
    ASSERT_EQ(b.size(), 50u);
    EXPECT_EQ(a.front(), (SeasonFigure{1990, 400}));
    EXPECT_EQ(a.back(), (SeasonFigure{2009, 590}));
    EXPECT_EQ(b.front(), (SeasonFigure{1960, 100}));
    EXPECT_EQ(b.back(), (SeasonFigure{2009, 590}));
    // List A's last slot ends where list B's count begins.
    EXPECT_EQ(le::i16(&x.bytes[8368]), 50);
}

TEST(Extra, RatingInputsWrapIn16Bits) {
    struct Case {
        std::int16_t v862, v864, v822, v836;
        std::uint16_t v9540;
        std::uint16_t expected;
    };
    // The value at 9540 counts twice: 1 + 2 + 3 + 4 + 2 * 5 = 20. The sum is cut to 16 bits, so
    // 72000 becomes 6464 and twice 0xFFFF becomes 0xFFFE.
    const Case cases[] = {
        {1, 2, 3, 4, 5, 20},
        {30000, 30000, 10000, 0, 1000, static_cast<std::uint16_t>(72000 - 65536)},
        {-1, 0, 0, 0, 0, 0xFFFF},
        {-10, -10, 0, 0, 10, 0},
        {0, 0, 0, 0, 0xFFFF, 0xFFFE},
    };
    for (const auto& c : cases) {
        Extra x;
        put_i16(x, 862, c.v862);
        put_i16(x, 864, c.v864);
        put_i16(x, 822, c.v822);
        put_i16(x, 836, c.v836);
        le::put_u16(&x.bytes[9540], c.v9540);
        EXPECT_EQ(x.rating_inputs(), c.expected) << c.v862 << " " << c.v9540;
        // The 16-bit list starts at 796, so index 13 is byte 822 and index 34 is byte 864.
        EXPECT_EQ(x.long_training_796()[13], c.v822);
        EXPECT_EQ(x.long_training_796()[34], c.v864);
    }
}

TEST(Extra, ClassicOffsetAccessors) {
    Extra x;
    records::I32s<23> values{};
    values[0] = -1;
    values[22] = 77;
    // Offsets passed to set_words_at and struct_at lie 32 above the index into bytes: 1012 writes
    // from byte 980, and struct_at(32) reads from byte 0. The 23 values from 888 end right at 980
    // and must stay zero.
    x.set_words_at(1012, values);  // the second per-match array
    EXPECT_EQ(x.i32_list_980(), values);
    EXPECT_EQ(x.stats_888(), records::I32s<23>{});
    x.bytes[0] = 5;
    x.bytes[21] = 6;
    const auto s = x.struct_at(32);
    EXPECT_EQ(s[0], 5);
    EXPECT_EQ(s[21], 6);

    // Despite its name this call writes: the four 16-bit parts go to 874, 876, 878 and 880, lowest
    // part first.
    x.read_u16s_874(0x0004'0003'0002'0001ull);
    EXPECT_EQ(le::u16(&x.bytes[874]), 1);
    EXPECT_EQ(le::u16(&x.bytes[880]), 4);
    EXPECT_EQ(x.read_874(), 0x0004'0003'0002'0001ull);

    records::I16s<kDutyValues> duties{};
    // A row has 35 values of two bytes, so row 1 begins 70 bytes after the table's start at 172.
    duties[35] = -3;  // row 1, value 0
    x.write_duties(duties);
    EXPECT_EQ(le::i16(&x.bytes[172 + 70]), -3);
    EXPECT_EQ(x.read_duties(), duties);
}

}  // namespace
}  // namespace qz
