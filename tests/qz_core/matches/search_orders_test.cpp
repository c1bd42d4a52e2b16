/*
 * Checks the weekly step over the managers' search orders and the listing of human slots. Both
 * rest on one 16-bit value per slot in the Globals, at byte 20 + 2 * slot, where only a value
 * above zero marks a human. The step reads that value first and then changes the order inside the
 * Manager record of the same slot.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qz_core/matches/search_orders.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

TEST(SearchOrders, TheWeeklyStepMovesOrdersOn) {
    struct Case {
        std::int16_t human;  // the Globals human-slot value of the slot
        std::uint16_t kind;
        std::uint16_t kind_after;
        bool cleared;
    };
    const Case cases[] = {
        {1, 1, 2, true},    // newly placed: starts running
        {1, 2, 0, false},   // running: done
        {3, 7, 0, false},   // any other kind: none
        {0, 1, 1, false},   // not a human's slot: left alone
        {-1, 2, 2, false},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b;
        testkit::put_i16(b.globals, 20 + 2 * 2, c.human);
        Manager& m = b.managers[2];
        testkit::put_u16(m, dremlor::kSearchOrderAt, c.kind);
        // Non-zero markers make clearing visible: only the change from kind 1 to 2 zeroes this
        // byte and the word at 676, while an order that ends keeps both.
        testkit::put_u8(m, dremlor::kSearchOrderAt + 4, 9);
        testkit::put_u16(m, dremlor::kSearchOrderAt + 676, 0x1234);
        testkit::put_u16(m, dremlor::kSearchOrderAt + 6, 0x5555);  // the dialogs' part stays
        World w = b.world();
        dremlor::advance_search_orders(w);
        const Manager& after = w.managers[2];
        const auto at = static_cast<std::int64_t>(dremlor::kSearchOrderAt);
        EXPECT_EQ(after.get_at<records::U16>(at, "test"), c.kind_after) << c.human << " " << c.kind;
        EXPECT_EQ(after.get_at<records::U8>(at + 4, "test"), c.cleared ? 0 : 9);
        EXPECT_EQ(after.get_at<records::U16>(at + 676, "test"), c.cleared ? 0 : 0x1234);
        EXPECT_EQ(after.get_at<records::U16>(at + 6, "test"), 0x5555);
    }
}

TEST(SearchOrders, HumanSlotsInARange) {
    testkit::WorldBuilder b;
    for (const auto& [slot, v] : {std::pair{0, 2}, {1, 0}, {2, -4}, {3, 1}}) testkit::put_i16(b.globals, 20 + 2 * slot, static_cast<std::int16_t>(v));
    const World w = b.world();
    EXPECT_EQ(human_slots_in(w, 0, 4), (std::vector<std::size_t>{0, 3}));
    // Slot 1 holds 0 and slot 2 a negative value; slot 3 is human but is the excluded end.
    EXPECT_EQ(human_slots_in(w, 1, 3), std::vector<std::size_t>{});
    EXPECT_EQ(human_slots_in(w, 0, 99), (std::vector<std::size_t>{0, 3}));
}

}  // namespace
}  // namespace qz
