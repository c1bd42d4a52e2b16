/*
 * Checks that planned meetings and planned purchases stay in step in two places: the rows of a
 * data block and the entries of a manager's day planner. The tests build a World from raw blocks,
 * call the appointments functions and compare their answers with the rows, planner heads or block
 * sizes left behind. Calls within a test build on one another, because rows and planner days
 * written earlier decide whether a later call is accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_core/players/appointments.hpp"
#include "qz_files/le.hpp"
#include "support/market_blocks.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace appointments_tests {

using testkit::put_i16;
namespace ap = appointments;

const std::string kMeetings = "0x1ba0438";
const std::string kPurchases = "0x1c53ee8";

World world_with(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> blocks) {
    testkit::WorldBuilder b;
    put_i16(b.globals, 78, 140);  // the week: days 140..146
    for (auto& blk : blocks) b.blocks.push_back(std::move(blk));
    return b.world();
}

// Byte 4 of an entry head is the kind: 20 for a meeting, 12 for a planned purchase, 0 for a free
// day.
std::uint64_t kind_of(const World& w, std::uint16_t m, int day) { return (w.planners[m].entry_head(day) >> 32) & 0xFF; }

TEST(Appointments, TheTwentyNinthSameDayAndBusyDaysAreRefused) {
    World w = world_with({{kMeetings, testkit::appointments_block({})}});
    ASSERT_TRUE(ap::add_planned_meeting(w, 1, 10, 3, 7));
    EXPECT_EQ(w.planners[1].entry_head(10), 20ull << 32 | 1ull << 40 | 7ull << 16 | 3);
    EXPECT_FALSE(ap::add_planned_meeting(w, 1, 10, 4, 8));  // his planner day is taken
    // Clearing the planner day leaves the row in the meetings block, so the next refusal can come
    // only from that row.
    w.planners[1].set_entry_head(10, 0);
    EXPECT_FALSE(ap::add_planned_meeting(w, 1, 10, 4, 8));  // an appointment of his that day
    EXPECT_TRUE(ap::add_planned_meeting(w, 2, 10, 4, 8));   // another manager may
    EXPECT_FALSE(ap::add_planned_meeting(w, 4, 11, 4, 8));  // no such planner
    // Managers 1 and 2 have a row each, so the 26 days from 20 to 45 fill the list to 28. Day 50
    // is still free for manager 0: its refusal comes from the full list, and a refused call leaves
    // the planner untouched.
    for (int day = 20; day < 46; ++day) ASSERT_TRUE(ap::add_planned_meeting(w, 0, static_cast<std::int16_t>(day), 5, 1)) << day;
    EXPECT_EQ(ap::planned_meetings(w).size(), 28u);
    EXPECT_FALSE(ap::add_planned_meeting(w, 0, 50, 5, 1));
    EXPECT_EQ(kind_of(w, 0, 50), 0u);
    // Rows count managers from 1, so manager 1 of the call is stored as 2.
    EXPECT_EQ(ap::planned_meetings(w)[0], (ap::Appointment{3, 7, 2, 10}));
}

TEST(Appointments, TheCurrentWeekEndsAtItsSixthDay) {
    World w = world_with({{kMeetings, testkit::appointments_block({{.manager = 1, .day = 146, .country = 3, .club = 2},
                                                                   {.manager = 2, .day = 147, .country = 4, .club = 1},
                                                                   {.manager = 3, .day = 139, .country = 5, .club = 0}})}});
    // The week starts at 140, so day 146 is its last day, 147 is one too late and 139 one too
    // early.
    EXPECT_TRUE(ap::has_meeting_this_week(w, 0));
    EXPECT_FALSE(ap::has_meeting_this_week(w, 1));
    EXPECT_FALSE(ap::has_meeting_this_week(w, 2));
    EXPECT_TRUE(ap::has_club_meeting_this_week(w, 3, 2));
    EXPECT_FALSE(ap::has_club_meeting_this_week(w, 4, 1));
    // The meeting on day 147 counts here although it lies outside the week.
    EXPECT_TRUE(ap::has_planned_meeting(w, 1, 4, 1));
    EXPECT_FALSE(ap::has_planned_meeting(w, 0, 4, 1));
}

TEST(Appointments, PlannedPurchasesMoveOrAppendUpToThirty) {
    World w = world_with({{kPurchases, testkit::planned_purchases_block({{.day = 5, .player = 77}})}});
    ASSERT_TRUE(ap::plan_player_entry(w, 0, 77, 3, 1, 9));  // moves to day 9
    EXPECT_EQ(ap::planned_purchases(w), (std::vector<ap::PlannedPurchase>{{9, 77, 0, 0}}));
    EXPECT_EQ(w.planners[0].entry_head(9), 12ull << 32 | 1ull << 40 | 77);
    // The moved row and players 1 to 29 make 30. A purchase is accepted without a planner, whereas
    // a meeting is refused.
    for (std::uint16_t p = 1; p < 30; ++p) ASSERT_TRUE(ap::plan_player_entry(w, 7, p, 3, 1, 20)) << p;  // no planner 7
    EXPECT_EQ(ap::planned_purchases(w).size(), 30u);
    EXPECT_FALSE(ap::plan_player_entry(w, 0, 500, 3, 1, 21));  // the 31st
    EXPECT_FALSE(ap::plan_player_entry(w, 0, 77, 3, 1, 21));   // even a move, once 30 are there
}

TEST(Appointments, ShortOrMissingBlocksRefuseAndReadEmpty) {
    // The meetings block has a two-byte count, one ten-byte row and a spare byte. Blocks are not
    // grown to fit a new row. The purchases block counts one row but holds none.
    World w = world_with({{kMeetings, std::vector<std::uint8_t>(2 + 10 + 1)}, {kPurchases, std::vector<std::uint8_t>{1, 0}}});
    EXPECT_TRUE(ap::add_planned_meeting(w, 0, 1, 1, 1));
    EXPECT_FALSE(ap::add_planned_meeting(w, 0, 2, 1, 1));  // no room for row 1
    EXPECT_EQ(w.block(kMeetings)->size(), 13u);
    EXPECT_EQ(ap::planned_purchases(w), (std::vector<ap::PlannedPurchase>{{}}));  // row 0 past the end reads zeros
    EXPECT_FALSE(ap::plan_player_entry(w, 0, 5, 1, 1, 3));
    EXPECT_EQ(w.block(kPurchases)->size(), 2u);

    World none = world_with({});
    EXPECT_TRUE(ap::planned_meetings(none).empty());
    EXPECT_FALSE(ap::add_planned_meeting(none, 0, 1, 1, 1));
    EXPECT_FALSE(ap::has_meeting_this_week(none, 0));
    EXPECT_FALSE(ap::plan_player_entry(none, 0, 5, 1, 1, 3));

    // The little-endian count is 0x8005, which is negative as a signed 16-bit number.
    World top = world_with({{kMeetings, std::vector<std::uint8_t>{0x05, 0x80, 1, 0, 140, 0}}});
    EXPECT_TRUE(ap::planned_meetings(top).empty());  // a count with the top bit set
}

TEST(Appointments, PlayerFreeForOfferWhateverTheBids) {
    World w = world_with({{"0x1c54000", testkit::offers_block({{.player = 40, .bids = {{1, 1, 0}}}})},
                          {"0x1c53d98", testkit::pending_transfers_block({41})}});
    EXPECT_FALSE(ap::player_free_for_offer(w, 40));
    EXPECT_FALSE(ap::player_free_for_offer(w, 41));
    EXPECT_TRUE(ap::player_free_for_offer(w, 42));
}

}  // namespace
}  // namespace qz
