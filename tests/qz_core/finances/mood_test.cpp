/*
 * Runs the mood functions on players whose seven component bytes, 623 to 629, start out equal, so
 * a stray write to a neighbour shows. adjust_component also rewrites the overall value at byte
 * 630, from the components and the doping byte. shift_triple needs no player and is checked on
 * packed 32-bit numbers alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qz_core/finances/mood.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

Player with_values(std::uint8_t value, std::uint8_t doping_byte = 0) {
    Player p;
    for (int c = 0; c < 7; ++c) testkit::put_u8(p, 623 + static_cast<std::size_t>(c), value);
    testkit::put_u8(p, 589, doping_byte);
    return p;
}

std::uint8_t component(const Player& p, int c) { return p.get_at<records::U8>(623 + c, "test"); }

TEST(Mood, AdjustComponentKeepsValuesInRange) {
    struct Case {
        int c;
        std::uint8_t value;
        int delta;
        std::uint8_t want;
    };
    // The sum is held to 0..120 before it is narrowed to a byte: 10 + 300 = 310 gives 120, where a
    // plain cast would leave 54.
    for (const Case k : std::vector<Case>{{0, 119, 5, 120}, {3, 3, -5, 0}, {6, 50, 1, 51}, {2, 120, 1, 120}, {5, 0, -1, 0},
                                          {4, 10, 300, 120}}) {
        Player p = with_values(100);
        testkit::put_u8(p, 623 + static_cast<std::size_t>(k.c), k.value);
        mood::adjust_component(p, k.c, k.delta);
        EXPECT_EQ(component(p, k.c), k.want) << k.c;
        for (int other = 0; other < 7; ++other) {
            if (other != k.c) {
                EXPECT_EQ(component(p, other), 100);
            }
        }
    }
}

TEST(Mood, AdjustComponentRecomputesTheOverallValue) {
    struct Case {
        std::uint8_t value;
        std::uint8_t doping_byte;
        std::uint8_t overall;
    };
    // The nibble is the low four bits of byte 589: 0xF6 counts as 6.
    for (const Case k : std::vector<Case>{{100, 0, 100}, {100, 6, 110}, {100, 0xF6, 110}, {100, 7, 110},
                                          {100, 5, 105}, {100, 8, 100}, {80, 0, 0}, {120, 0, 120}}) {
        Player p = with_values(k.value, k.doping_byte);
        // 77 is none of the expected results, so a step of 0 must still write the overall value.
        testkit::put_u8(p, 630, 77);
        mood::adjust_component(p, 1, 0);
        EXPECT_EQ(p.value_630(), k.overall) << int(k.value) << " " << int(k.doping_byte);
    }
    // One step more on one value moves the overall value with it.
    Player p = with_values(100);
    // The overall value moves by the full 3, not by a seventh of it as an average would.
    mood::adjust_component(p, 6, 3);
    EXPECT_EQ(p.value_630(), 103);
}

TEST(MoodDeathTest, ComponentOutsideTheSevenEndsTheProgram) {
    Player p = with_values(100);
    // Index 7 would land on byte 630, the overall value, and -1 on byte 622.
    EXPECT_DEATH(mood::adjust_component(p, 7, 1), "mood component 7");
    EXPECT_DEATH(mood::adjust_component(p, -1, 1), "mood component -1");
}

TEST(Mood, ShiftTriple) {
    const auto triple = [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d = 0) {
        return a | (b << 8) | (c << 16) | (d << 24);
    };
    EXPECT_EQ(mood::shift_triple(triple(95, 10, 50), 10), triple(100, 20, 60));
    EXPECT_EQ(mood::shift_triple(triple(95, 10, 50), -15), triple(80, 0, 35));
    // A shift of 0 still lowers values above 100 and clears the top byte.
    EXPECT_EQ(mood::shift_triple(triple(200, 255, 0, 9), 0), triple(100, 100, 0));
    EXPECT_EQ(mood::shift_triple(triple(1, 2, 3, 0xFF), -8), 0u);
}

}  // namespace
}  // namespace qz
