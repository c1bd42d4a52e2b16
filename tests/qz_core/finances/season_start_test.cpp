/*
 * Runs the bookings made at the start of a season and checks what they leave in the Extra record
 * of each manager slot. A slot leads through its country and club number to a Team record, 1,000
 * bytes of that record's accounts are copied, and a computed total replaces one figure in the
 * copy. The tests share one builder with two humans and change a single field of it before
 * building the world.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qz_core/finances/finances.hpp"
#include "qz_core/finances/payments.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace season_start_test {

constexpr std::uint8_t kCountry = 4;
constexpr std::int16_t kFirst = 30;

// Humans in slots 0 and 2 (slot 1 not taking part), managing clubs 1 and 6 of country 4.
testkit::WorldBuilder humans(std::uint16_t seasons_played) {
    testkit::WorldBuilder b;
    testkit::put_i16(b.countries, 952 + 2 * kCountry, kFirst);
    testkit::put_i16(b.globals, 20, 1);
    testkit::put_i16(b.globals, 22, 0);
    testkit::put_i16(b.globals, 24, 1);
    testkit::put_u16(b.globals, 70, 2);
    testkit::put_u16(b.globals, 64, seasons_played);
    const std::array<std::pair<std::size_t, std::uint16_t>, 3> clubs = {{{0, 1}, {1, 3}, {2, 6}}};
    for (const auto& [slot, club] : clubs) {
        testkit::put_u16(b.managers[slot], 30, kCountry);
        testkit::put_u16(b.managers[slot], 32, club);
        Team& t = b.teams[static_cast<std::size_t>(kFirst + club)];
        // Each word depends on its offset and its club, so a shifted copy or one from the wrong
        // team would show. The service levels must be set after this loop, because 2105 and 2106
        // lie inside the stretch it fills.
        for (std::size_t i = 1128; i < 2128; i += 4) testkit::put_u32(t, i, static_cast<std::uint32_t>(i * 3 + club));
        testkit::put_u8(t, 2105, 1);  // service levels: 20,000 + 200,000
        testkit::put_u8(t, 2106, 1);
        // These amounts lie at 1028 to 1120, below the copied stretch, and are seen through the
        // total at 1344.
        for (const int f : {140, 144, 152, 160, 232}) testkit::put_i32(t, 888 + f, 1'000 + f);
    }
    return b;
}

TEST(SeasonStartBookings, CopiesTheAccountsOfEachHumanSlot) {
    World w = humans(2).world();
    finances::season_start_bookings(w);
    for (const std::size_t slot : {0, 2}) {
        const Team& t = w.teams[static_cast<std::size_t>(kFirst) + (slot == 0 ? 1 : 6)];
        const Extra& e = w.extras[slot];
        for (std::size_t i = 0; i < 1000; ++i) {
            // Extra offset 1344 holds the total, not a copy of team offset 1304, so i jumps from
            // 176 to 180.
            if (1168 + i == 1344) i += 4;
            ASSERT_EQ(e.bytes[1168 + i], t.bytes[1128 + i]) << slot << " " << i;
        }
        // 220,000 for the service levels, 5,000 and 828 make 225,828.
        EXPECT_EQ(e.get_at<records::I32>(1344, "test"), 220'000 + 5 * 1'000 + 140 + 144 + 152 + 160 + 232);
        EXPECT_EQ(e.get_at<records::U16>(2168, "test"), 1);
    }
    EXPECT_EQ(w.extras[1].bytes, Extra{}.bytes);
}

TEST(SeasonStartBookings, FirstSeasonCopiesWithoutMarking) {
    World w = humans(1).world();
    finances::season_start_bookings(w);
    EXPECT_NE(w.extras[0].get_at<records::I32>(1344, "test"), 0);
    // With one season played the mark behind the copy, at 1168 + 1000, stays 0, and the sheet is
    // reported as not kept although its figures are there.
    EXPECT_EQ(w.extras[0].get_at<records::U16>(2168, "test"), 0);
    EXPECT_FALSE(finances::last_season_sheet_if_kept(w.extras[0].bytes).has_value());
}

TEST(SeasonStartBookings, NoCopyWithoutAClubOrWithoutHumans) {
    {
        testkit::WorldBuilder b = humans(2);
        testkit::put_i16(b.countries, 952 + 2 * kCountry, -1);
        World w = b.world();
        finances::season_start_bookings(w);
        EXPECT_EQ(w.extras[0].bytes, Extra{}.bytes);
        EXPECT_EQ(w.extras[2].bytes, Extra{}.bytes);
    }
    {
        testkit::WorldBuilder b = humans(2);
        testkit::put_u16(b.globals, 70, 0);
        World w = b.world();
        finances::season_start_bookings(w);
        EXPECT_EQ(w.extras[0].bytes, Extra{}.bytes);
    }
    {
        // A club number past the team list.
        testkit::WorldBuilder b = humans(2);
        testkit::put_u16(b.managers[0], 32, 1'000);
        World w = b.world();
        finances::season_start_bookings(w);
        EXPECT_EQ(w.extras[0].bytes, Extra{}.bytes);
        EXPECT_NE(w.extras[2].bytes, Extra{}.bytes);
    }
}

}  // namespace season_start_test
}  // namespace qz
