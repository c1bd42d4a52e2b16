/*
 * Covers two separate areas: sharing hotel-style rooms among players, and building and storing
 * individual training plans. The room functions link a flat list of 40 beds, two to a room, with
 * the room byte kept in each player's record, so the tests check the World as well as the returned
 * beds. The plan functions work on plain values: a new plan is decoded from a bit mask and a code
 * byte, then stored in a fixed number of entries, where player 0 marks a free one.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "qz_core/players/individual_plan.hpp"
#include "qz_core/players/rooms.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// Reads back the byte that both room_allocation and assign_rooms write, so a test sees the effect
// on the World itself.
std::uint8_t room_of(const World& w, std::uint16_t id) { return w.players[id].get_at<records::U8>(438, "test"); }

TEST(Rooms, StoredRoomsFirstThenTheFirstFreeBeds) {
    testkit::WorldBuilder b;
    for (const std::uint16_t id : {11, 12, 13}) put_u8(b.players[id], 438, 5);
    put_u8(b.players[14], 438, 0);
    put_u8(b.players[15], 438, 20);  // no such room
    World w = b.world();
    const std::vector<std::uint16_t> ids{11, 12, 17001, 13, 14, 0, 15};
    // Room r owns beds 2r and 2r + 1, so room 5 means beds 10 and 11. Players 11, 12 and 14 get
    // their stored rooms first; the others then fill the lowest free beds. 17001 is dropped
    // without using up a bed, which is why 15 lands in bed 3, room 1.
    const players::RoomAllocation a = players::room_allocation(w, ids);
    EXPECT_EQ(a.selected, 0x7FFF);
    EXPECT_EQ(a.beds[10], 11);
    EXPECT_EQ(a.beds[11], 12);
    EXPECT_EQ(a.beds[0], 14);
    // The waiting list in order: 13 (room 5 full), 0 (takes a bed and leaves it 0), 15.
    EXPECT_EQ(a.beds[1], 13);
    EXPECT_EQ(a.beds[2], 0);
    EXPECT_EQ(a.beds[3], 15);
    EXPECT_EQ(std::count(a.beds.begin(), a.beds.end(), 17001), 0);
    EXPECT_EQ(room_of(w, 13), 0);  // rewritten
    EXPECT_EQ(room_of(w, 15), 1);
    EXPECT_EQ(room_of(w, 11), 5);
}

TEST(Rooms, FortyTwoPlayersLeaveTwoWithoutABed) {
    testkit::WorldBuilder b;
    std::vector<std::uint16_t> ids(42);
    std::iota(ids.begin(), ids.end(), std::uint16_t{100});
    // Room 30 does not exist, as rooms run from 0 to 19, so all 42 players wait and are placed in
    // list order. Player 139 gets the last bed, 39, and 39 / 2 is room 19.
    for (const std::uint16_t id : ids) put_u8(b.players[id], 438, 30);
    World w = b.world();
    const players::RoomAllocation a = players::room_allocation(w, ids);
    for (std::size_t bed = 0; bed < a.beds.size(); ++bed) EXPECT_EQ(a.beds[bed], 100 + bed);
    EXPECT_EQ(room_of(w, 139), 19);
    EXPECT_EQ(room_of(w, 140), 30);  // not placed, not rewritten
    EXPECT_EQ(room_of(w, 141), 30);
}

TEST(Rooms, AssignWritesTheRoomOfEveryBed) {
    testkit::WorldBuilder b;
    World w = b.world();
    std::array<std::uint16_t, 40> beds{};
    beds[0] = 7;
    beds[5] = 8;
    beds[39] = 9;
    // Neither this marker nor the first index past the player table may be used to reach a record,
    // so both beds have to be skipped.
    beds[6] = 0x7FFF;
    beds[7] = static_cast<std::uint16_t>(w.players.size());
    // Player 10 is in no bed, so his stored room must survive; assigning does not reset players
    // who are absent from the list.
    put_u8(w.players[10], 438, 4);
    players::assign_rooms(w, beds);
    EXPECT_EQ(room_of(w, 7), 0);
    EXPECT_EQ(room_of(w, 8), 2);
    EXPECT_EQ(room_of(w, 9), 19);
    EXPECT_EQ(room_of(w, 10), 4);
}

TEST(Rooms, PairMarks) {
    testkit::WorldBuilder b;
    const auto set = [&b](std::uint16_t id, std::uint8_t nationality) { put_u8(b.players[id], 517, nationality); };
    set(1, 3);
    set(2, 3);
    set(3, 4);
    set(4, 3);
    put_u16(b.players[1], 484, 2);  // partner, though of the same nationality
    put_u16(b.players[3], 486, 1);
    put_u16(b.players[3], 480, 4);
    put_u32(b.players[5], 404, 0x1000);
    const World w = b.world();
    const std::vector<std::uint8_t> table{0, 0, 0, 7, 7};  // nationality 3: 7, country 1: 0
    // The first player goes in the low half and the second in the high half. The shift is done in
    // int, and 0x7FFF << 16 still fits.
    const auto pair = [](std::uint16_t a, std::uint16_t c) { return static_cast<std::uint32_t>(a) | c << 16; };
    struct Case {
        const char* name;
        std::uint32_t pair;
        std::uint8_t country;
        std::uint32_t expected;
    };
    // Stored links are tested before nationality, and they are read from the first player, so
    // order matters: 1 names 2 as partner and gives 0xFF0000, but 2 names nobody and pair(2, 1)
    // falls back to the nationality rule. That rule marks a shared nationality only when its table
    // entry differs from the club country's: 7 against 0 is marked, 7 against 7 is not.
    const Case cases[] = {
        {"partner with one nationality", pair(1, 2), 1, 0xFF0000},
        {"named at 486", pair(3, 1), 1, 0x0000FF},
        {"one of the three at 478", pair(3, 4), 1, 0x8000FF},
        {"status bit 12 of the second", pair(3, 5), 1, 0x8000FF},
        {"one nationality, entries differ", pair(2, 4), 1, 0x8000FF},
        {"one nationality, same entry", pair(2, 4), 4, 0},
        {"the club country past the table", pair(2, 4), 200, 0x8000FF},
        {"different nationalities", pair(2, 3), 1, 0},
        {"the other way round", pair(2, 1), 1, 0x8000FF},
        {"an empty bed", pair(0, 2), 1, 0},
        {"nothing selected", pair(2, 0x7FFF), 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(players::room_pair_mark(w, c.pair, c.country, table), c.expected) << c.name;
    // Two nationalities past the table count as equal entries.
    EXPECT_EQ(players::room_pair_mark(w, pair(2, 4), 1, {}), 0u);
}

TEST(IndividualPlans, NewPlan) {
    struct Case {
        const char* name;
        bool short_layout;
        std::uint32_t mask;
        std::uint8_t code;
        std::uint16_t focus;
        std::vector<std::pair<std::size_t, std::uint8_t>> slots;  // the slots not 0
    };
    // The code's low five bits hold the focus plus one and its top three bits a level worth 14
    // each: 3 | 2 << 5 gives focus 2 with 28, and level 7 gives 98. Focus 16 means none. Mask bits
    // 0 to 15 set slots to 100; the lowest bit from 16 up names a focus if the code gave none, so
    // 0x00A00000, with bits 21 and 23, gives 5.
    const Case cases[] = {
        {"nothing", false, 0, 0, 16, {}},
        {"focus from the code", false, 0, 3 | 2 << 5, 2, {{2, 28}}},
        {"the focus slot's bit blocks the code", false, 0x4, 3 | 2 << 5, 16, {{2, 100}}},
        {"bits give 100", false, 0x8001, 0, 16, {{0, 100}, {15, 100}}},
        {"the first high bit makes the focus", false, 0x00A0'0000, 0, 5, {}},
        {"a code focus stays", false, 0x0002'0000, 1 | 7 << 5, 0, {{0, 98}}},
        {"short: slots 9..15 stay 0", true, 0x0000'FFFF, 0, 16,
         {{0, 100}, {1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}, {7, 100}, {8, 100}}},
        {"short: a code focus past 9", true, 0, 12 | 1 << 5, 11, {{11, 14}}},
    };
    for (const Case& c : cases) {
        const training::IndividualPlan p = training::new_plan(42, c.short_layout, c.mask, c.code, 3);
        EXPECT_EQ(p.player, 42) << c.name;
        EXPECT_EQ(p.state, 3) << c.name;
        EXPECT_EQ(p.focus, c.focus) << c.name;
        // Starts at zero so that the comparison also catches a slot written by mistake, not just
        // the listed ones.
        std::array<std::uint8_t, 16> expected{};
        for (const auto& [i, v] : c.slots) expected[i] = v;
        EXPECT_EQ(p.slots, expected) << c.name;
    }
}

TEST(IndividualPlans, ReplaceAndClear) {
    std::vector<training::IndividualPlan> plans(3);
    plans[0].player = 5;
    plans[2].player = 6;
    training::IndividualPlan p = training::new_plan(6, false, 1, 0, 0);
    training::replace_plan_slot(plans, p);
    // Entry 1 is free, yet the plan goes to entry 2: a match on the player is looked for before a
    // free entry, which keeps one player from holding two plans.
    EXPECT_EQ(plans[2], p);
    p.player = 9;
    training::replace_plan_slot(plans, p);
    EXPECT_EQ(plans[1], p);
    p.player = 10;
    const auto before = plans;
    training::replace_plan_slot(plans, p);  // no place left
    EXPECT_EQ(plans, before);

    const std::vector<std::uint16_t> squad{6, 7};
    // Players 5 and 9 are not in the squad. Clearing zeroes just the player number, which is
    // enough to make the entry free again.
    training::clear_unknown_slots(plans, squad);
    EXPECT_EQ(plans[0].player, 0);
    EXPECT_EQ(plans[1].player, 0);
    EXPECT_EQ(plans[1].slots[0], 100);  // the rest stays
    EXPECT_EQ(plans[2].player, 6);
}

TEST(IndividualPlans, IntensityClass) {
    struct Case {
        std::uint8_t bits;
        std::int32_t days_out;
        std::uint8_t value;
        bool flag;
        std::int32_t a;
        std::int32_t b;
        std::int32_t expected;
    };
    // The value picks a pair of bits, and h = min(pair, 2) + 2 gives a class from 2 to 4. The
    // figures a and b then adjust it: a low b caps it, while a low a with b from 70 raises it,
    // even to 4 with no bits set. Seven days out gives 0 whatever the bits, but six days still
    // counts.
    const Case cases[] = {
        {0xFF, 7, 80, false, 60, 60, 0},   // 7 days out
        {0xFF, 6, 80, false, 60, 20, 2},   // b below 30
        {0x00, 0, 80, false, 60, 60, 2},   // t = 2
        {0x01, 0, 80, false, 60, 60, 3},
        {0x03, 0, 80, false, 60, 60, 4},   // min(3, 2) + 2
        {0x03, 0, 80, false, 60, 40, 3},   // b 30..49: at most 3
        {0x0C, 0, 50, false, 60, 60, 4},   // value 31..70: bits 2-3
        {0x30, 0, 10, false, 60, 60, 4},   // value 1..30: bits 4-5
        {0xC0, 0, 0, true, 60, 60, 4},     // value 0 with the flag: bits 6-7
        {0xC0, 0, 0, false, 60, 60, 2},    // without it: bits 4-5
        {0x00, 0, 80, false, 20, 80, 4},   // a below 30, b from 70
        {0xFF, 0, 80, false, 20, 60, 1},   // a below 30
        {0x00, 0, 80, false, 40, 75, 3},   // a below 50, b from 70, h below 4
    };
    for (const Case& c : cases) {
        EXPECT_EQ(training::intensity_class(c.bits, c.days_out, c.value, c.flag, c.a, c.b), c.expected)
            << int{c.bits} << " " << c.days_out << " " << int{c.value} << " " << c.a << " " << c.b;
    }
}

}  // namespace
}  // namespace qz
