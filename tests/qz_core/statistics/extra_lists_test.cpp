// The counted lists and the person list of a human club's Extra record.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "qz_core/statistics/extra_lists.hpp"
#include "support/extra_lists.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace extra_lists_test {

// Team 0 is a computer club, Team 1 owns the last Extra record, Team 2 points past the records.
struct ExtraListsWorld {
    World world;
    ExtraListsWorld() {
        testkit::WorldBuilder b;
        // Byte 149 counts records from 1 and leaves 0 for a computer club. The number of records
        // is thus the highest valid value, and one more points past the end.
        const auto last = static_cast<std::uint8_t>(b.extras.size());
        testkit::put_u8(b.teams[1], 149, last);
        testkit::put_u8(b.teams[2], 149, static_cast<std::uint8_t>(last + 1));
        world = b.world();
    }
    Extra& extra() { return world.extras.back(); }
    const Team& club() const { return world.teams[1]; }
};

std::vector<std::uint8_t> extra_lists_bytes(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    // Values start at 1, so an entry that was never read or written cannot pass as a zero. They
    // stay distinct up to 255 bytes.
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i + 1);
    return v;
}

TEST(ExtraLists, CountsAreClampedToTheListsRoom) {
    struct Case {
        std::int16_t count;
        std::size_t entries;
    };
    // The count is stored apart from the data, and all fifty entries are supplied each time. An
    // empty result for -4 thus comes from the count, and 73 stops at the 50 entries a list has
    // room for.
    for (const Case& c : {Case{-4, 0}, Case{0, 0}, Case{3, 3}, Case{50, 50}, Case{73, 50}, Case{-32768, 0}}) {
        SCOPED_TRACE(c.count);
        ExtraListsWorld w;
        const auto bytes = extra_lists_bytes(50);
        std::vector<std::array<std::uint8_t, 7>> sevens(50);
        std::vector<std::array<std::uint8_t, 3>> triples(50);
        for (std::size_t i = 0; i < 50; ++i) {
            sevens[i] = {static_cast<std::uint8_t>(i), 1, 2, 3, 4, 5, static_cast<std::uint8_t>(200 + i % 50)};
            // The last two bytes form a little-endian number, so 0x34, 0x12 must come back as
            // 0x1234.
            triples[i] = {static_cast<std::uint8_t>(i), 0x34, 0x12};
        }
        testkit::put_extra_byte_list(w.extra(), c.count, bytes);
        testkit::put_extra_seven_list(w.extra(), c.count, sevens);
        testkit::put_extra_triple_list(w.extra(), c.count, triples);
        const auto first = statistics::manager_entries_first(w.world, w.club());
        const auto rows = statistics::manager_entries_rows(w.world, w.club());
        const auto three = statistics::manager_entries_triples(w.world, w.club());
        // The sizes are asserted, not just expected, because the loop below indexes all three
        // lists up to this number.
        ASSERT_EQ(first.size(), c.entries);
        ASSERT_EQ(rows.size(), c.entries);
        ASSERT_EQ(three.size(), c.entries);
        for (std::size_t i = 0; i < c.entries; ++i) {
            EXPECT_EQ(first[i], bytes[i]);
            EXPECT_EQ(rows[i], sevens[i]);
            EXPECT_EQ(three[i].first(), i);
            EXPECT_EQ(three[i].second(), 0x1234);
        }
    }
}

TEST(ExtraLists, TheListsSitWhereTheRecordKeepsThem) {
    // The lists end where the next one starts: a neighbour's bytes never leak into an entry.
    ExtraListsWorld w;
    Extra& x = w.extra();
    // With a filler other than zero, an entry read from a wrong offset shows up as 0xEE instead of
    // a plausible empty value.
    x.bytes.fill(0xEE);
    testkit::put_i16(x, 2876, 2);
    testkit::put_u8(x, 2878, 7);
    testkit::put_u8(x, 2879, 8);
    // Each count directly follows the room of the list before it: 2878 + 50 = 2928 and 2930 + 50 *
    // 7 = 3280.
    testkit::put_i16(x, 2928, 1);
    for (int k = 0; k < 7; ++k) testkit::put_u8(x, 2930 + k, static_cast<std::uint8_t>(10 + k));
    testkit::put_i16(x, 3280, 1);
    testkit::put_u8(x, 3282, 9);
    // The number lies at an odd offset because the entries are packed in 3 bytes, so it has to be
    // read bytewise or unaligned.
    testkit::put_u16(x, 3283, 0xBEEF);
    EXPECT_EQ(statistics::manager_entries_first(w.world, w.club()), (std::vector<std::uint8_t>{7, 8}));
    EXPECT_EQ(statistics::manager_entries_rows(w.world, w.club()),
              (std::vector<statistics::ExtraSeven>{{10, 11, 12, 13, 14, 15, 16}}));
    const auto three = statistics::manager_entries_triples(w.world, w.club());
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0].first(), 9);
    EXPECT_EQ(three[0].second(), 0xBEEF);
}

TEST(ExtraLists, PersonListCountsEveryKeyButListsOnlyPositiveOnes) {
    ExtraListsWorld w;
    // The arguments after the record are the slot, the key, two numbers and six signed values. The
    // key decides whether a row is listed but is not part of the row.
    testkit::put_extra_person(w.extra(), 0, 5, 11, 12, {1, 2, 3, 4, 5, -6});
    testkit::put_extra_person(w.extra(), 3, -1, 21, 22, {7, 7, 7, 7, 7, 7});  // counts, no row
    testkit::put_extra_person(w.extra(), 4, 0, 31, 32, {9, 9, 9, 9, 9, 9});   // neither
    testkit::put_extra_person(w.extra(), 49, 32767, 41, 42, {0, 0, 0, 0, 0, 32767});
    const auto list = statistics::manager_list_6652(w.world, w.club());
    // Keys 5, -1 and 32767 are counted and 0 is not, while -1 yields no row. The count can
    // therefore exceed the number of rows and must not be used to index them.
    EXPECT_EQ(list.keyed, 3u);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0], (statistics::PersonSixValuesRow{11, 12, {1, 2, 3, 4, 5, -6}}));
    EXPECT_EQ(list.rows[1], (statistics::PersonSixValuesRow{41, 42, {0, 0, 0, 0, 0, 32767}}));
}

TEST(ExtraLists, ClubsWithoutARecordGiveEmptyLists) {
    ExtraListsWorld w;
    // Every record gets data, so the empty results below can only come from the club having no
    // record, not from blank lists.
    for (Extra& x : w.world.extras) {
        testkit::put_extra_byte_list(x, 5, extra_lists_bytes(5));
        testkit::put_extra_person(x, 0, 1, 1, 1, {});
    }
    for (std::size_t t : {0u, 2u}) {
        SCOPED_TRACE(t);
        const Team& club = w.world.teams[t];
        EXPECT_EQ(statistics::club_extra_record(w.world, club), nullptr);
        EXPECT_TRUE(statistics::manager_entries_first(w.world, club).empty());
        EXPECT_TRUE(statistics::manager_entries_rows(w.world, club).empty());
        EXPECT_TRUE(statistics::manager_entries_triples(w.world, club).empty());
        const auto list = statistics::manager_list_6652(w.world, club);
        EXPECT_EQ(list.keyed, 0u);
        EXPECT_TRUE(list.rows.empty());
    }
    // Compares addresses: the lookup returns a pointer to the world's own record, which stays
    // valid only as long as that vector is left in place.
    EXPECT_EQ(statistics::club_extra_record(w.world, w.club()), &w.world.extras.back());
}

}  // namespace extra_lists_test
}  // namespace qz
