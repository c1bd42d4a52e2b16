/*
 * Checks the accessors that read and write fields inside the raw bytes of Globals and Luck. Most
 * tests start from a fresh record, plant 16-bit values at fixed byte offsets and compare what the
 * accessors return; others call a setter and read the bytes back by address. An address is the
 * record's base, 0xB5CB88, plus the byte offset, so both ways reach the same field. The country
 * and date tests run tables of cases, each on a record of its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "qz_core/world/globals.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Narrows to 16 bits, so -1 is stored as 0xFFFF.
void set_i16(Globals& g, std::size_t offset, int value) {
    testkit::put_i16(g, offset, static_cast<std::int16_t>(value));
}

Globals with_countries(int main, int count, std::array<int, 4> extras) {
    Globals g;
    set_i16(g, 40, main);
    set_i16(g, 38, count);
    // The further countries lie side by side at bytes 44, 46, 48 and 50.
    for (std::size_t i = 0; i < 4; ++i) set_i16(g, 44 + 2 * i, extras[i]);
    return g;
}

TEST(Globals, FromBytesTakesTheFirst5520Bytes) {
    // One byte too few is an error that names both sizes, while a longer input is cut: byte 5519
    // is the last one kept and the 0x43 after it is dropped.
    EXPECT_EQ(Globals::from_bytes(Bytes(5519)).error(),
              invalid_data("5519 bytes for a Globals of 5520"));
    Bytes big(6000);
    big[5519] = 0x42;
    big[5520] = 0x43;
    const auto g = Globals::from_bytes(big);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->bytes.size(), 5520u);
    EXPECT_EQ(g->bytes[5519], 0x42);
    EXPECT_EQ(Luck::from_bytes(Bytes(59)).error(), invalid_data("59 bytes for a Luck of 60"));
}

TEST(Globals, ClassicAddressesAndFields) {
    Globals g;
    set_i16(g, 66, 1998);
    set_i16(g, 20, -1);
    set_i16(g, 26, 3);
    EXPECT_EQ(g.season_year(), 1998);
    EXPECT_EQ(g.word_at(0xB5CB88 + 66), 1998);
    EXPECT_EQ(g.human_slots(), (records::I16s<4>{-1, 0, 0, 3}));
    // 0xB5CB9C is byte 20, the human slots again, read unsigned this time: the -1 comes back as
    // 0xFFFF.
    EXPECT_EQ(g.quad_at(0xB5CB9C), (records::U16s<4>{0xFFFF, 0, 0, 3}));
    // The lowest 16 bits of the packed value go to the first slot.
    g.set_human_slots(0x0004'0003'0002'0001ull);
    EXPECT_EQ(g.human_slots(), (records::I16s<4>{1, 2, 3, 4}));
    g.set_turn_order(0xFFFF'FFFF'0002'0001ull);
    EXPECT_EQ(g.quad_at(0xB5CB88 + 10), (records::U16s<4>{1, 2, 0xFFFF, 0xFFFF}));
    g.set_word_at(0xB5DF90, 77);  // the last match day's day of the season
    EXPECT_EQ(g.word_at(0xB5CB88 + 5128), 77);
    g.set_option_byte(26);
    EXPECT_EQ(g.word_at(0xB5CB88 + 1556), 26);
}

TEST(Globals, ActiveCountries) {
    struct Case {
        int main, count;
        std::array<int, 4> extras;
        std::vector<int> active;
    };
    // The main country comes first if valid, then as many further ones as the count says. Valid
    // numbers are 1 to 116; others are skipped without ending the list, so 5, 0, -3, 9 gives 5 and
    // 9. A negative count acts as zero.
    const Case cases[] = {
        {0, 4, {5, 0, -3, 9}, {5, 9}},
        {3, 0, {5, 6, 7, 8}, {3}},
        {3, 2, {5, 6, 7, 8}, {3, 5, 6}},
        {3, 7, {5, 6, 7, 8}, {3, 5, 6, 7, 8}},  // at most four further countries
        {3, -2, {5, 6, 7, 8}, {3}},
        {0, 0, {0, 0, 0, 0}, {}},
        {117, 2, {116, 117, 0, 0}, {116}},  // past the country records: no country
        {-1, 1, {300, 0, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        const Globals g = with_countries(c.main, c.count, c.extras);
        EXPECT_EQ(g.active_countries(), c.active);
    }
}

TEST(Globals, IsActiveCountry) {
    struct Case {
        int main, count;
        std::array<int, 4> extras;
        int country;
        bool active;
    };
    // Unlike active_countries, this has no range check: a main country of -1 matches 0xFFFF,
    // though the list leaves it out.
    const Case cases[] = {
        {3, 0, {5, 6, 7, 8}, 3, true},   // only the main country with no further ones
        {3, 0, {5, 6, 7, 8}, 5, false},
        {3, 7, {5, 6, 7, 8}, 8, true},   // all four checked
        {3, 2, {5, 6, 7, 8}, 7, false},  // only the first count
        {3, 2, {5, 6, 7, 8}, 6, true},
        {-1, 0, {0, 0, 0, 0}, 0xFFFF, true},  // compared as 16-bit values
    };
    for (const auto& c : cases) {
        const Globals g = with_countries(c.main, c.count, c.extras);
        EXPECT_EQ(g.is_active_country(c.country), c.active) << c.country;
    }
}

TEST(Globals, DateAfter) {
    struct Case {
        int offset;
        std::int16_t n;
        Date expected;
    };
    // The date is 1 July of the season year plus the offset at byte 80 plus n. Offset 5 and n 200
    // make 205 days: 183 reach 31 December, the other 22 give 22 January 1999.
    const Case cases[] = {
        {0, -1, {1998, 6, 30}},
        {0, 0, {1998, 7, 1}},
        {5, 0, {1998, 7, 6}},
        {5, 200, {1999, 1, 22}},
        {0, -32768, {1908, 10, 13}},
    };
    for (const auto& c : cases) {
        Globals g;
        set_i16(g, 66, 1998);
        set_i16(g, 80, c.offset);
        EXPECT_EQ(g.date_after(c.n), c.expected) << c.offset << " " << c.n;
    }
}

TEST(Globals, SeasonStartCalendar) {
    struct Case {
        int ended_year;
        Date first;
        int day_of_year, year_length;
    };
    // The season starts in July of the year after ended_year. day_of_year counts from 0, so 6 July
    // 1998, the 187th day, is 186. The length is that of the starting year: 366 for 2000.
    const Case cases[] = {
        {1997, {1998, 7, 6}, 186, 365},
        {2001, {2002, 7, 1}, 181, 365},
        {1998, {1999, 7, 4}, 184, 365},
        {1999, {2000, 7, 2}, 183, 366},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(season_first_day(c.ended_year), c.first) << c.ended_year;
        Globals g;
        g.set_season_calendar(c.ended_year);
        // Stored as days after 1 July, the offset date_after adds: 6 July is kept as 5.
        EXPECT_EQ(g.word_at(kGlobalsAddress + 80), c.first.day - 1);
        EXPECT_EQ(g.today(), (records::U16s<3>{c.first.day, 7, static_cast<std::uint16_t>(c.first.year)}));
        EXPECT_EQ(g.day_of_year(), c.day_of_year);
        EXPECT_EQ(g.word_at(kGlobalsAddress + 284), c.year_length);
        // The stored calendar agrees with the day rule.
        set_i16(g, 66, c.first.year);
        EXPECT_EQ(g.date_after(0), c.first);
    }
}

TEST(Globals, MarkedDateEntries) {
    Globals g;
    // Entries are 16 bytes apart from byte 1522; this is the second one.
    const std::uint32_t entry2 = kGlobalsAddress + 1522 + 16;
    g.set_word_at(entry2, 9);        // number 9 at +0
    g.set_word_at(entry2 + 2, 200);  // 200 at +2
    g.set_word_at(kGlobalsAddress + 1522, 4);
    // Number 4 gets 199 where number 9 has 200, and that alone keeps it from being found.
    g.set_word_at(kGlobalsAddress + 1524, 199);
    EXPECT_TRUE(g.tournament_entry_marked(9));
    EXPECT_TRUE(g.has_date_entry(9));
    EXPECT_FALSE(g.has_date_entry(4));
    // The untouched entries hold number 0 too, but without the 200 they do not count.
    EXPECT_FALSE(g.tournament_entry_marked(0));
}

TEST(Luck, ValueForANumberIsTakenModulo30) {
    Luck l;
    records::I16s<30> v{};
    // Each value is 100 plus its index, so a result shows which entry was read: 65535 is 30 * 2184
    // + 15 and gives 115.
    for (int i = 0; i < 30; ++i) v[i] = static_cast<std::int16_t>(100 + i);
    l.set_values(v);
    EXPECT_EQ(l.value_for(31), 101);
    EXPECT_EQ(l.value_for(0), 100);
    EXPECT_EQ(l.value_for(65535), 115);
}

}  // namespace
}  // namespace qz
