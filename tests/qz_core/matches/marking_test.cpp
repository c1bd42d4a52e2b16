#include "qz_core/matches/marking.hpp"

#include <gtest/gtest.h>

#include "qz_core/world/team.hpp"

namespace qz {
namespace marking_test {

using MarkingPair = std::pair<std::int16_t, std::int16_t>;

// Pair i of the table as (marker, marked).
MarkingPair pair_at(const MarkingTable& t, std::size_t i) { return {t[i], t[kMarkingPairs + i]}; }

TEST(Marking, AssignReplacesAMarkersTargetInPlaceAndFillsTheFirstFreeSlot) {
    MarkingTable t{};
    marking::assign(t, 11, 21);
    marking::assign(t, 12, 22);
    marking::assign(t, 11, 23);  // 11 again: his slot 0 keeps him, with the new target
    EXPECT_EQ(pair_at(t, 0), MarkingPair(11, 23));
    EXPECT_EQ(pair_at(t, 1), MarkingPair(12, 22));
    t[0] = 0;
    t[kMarkingPairs] = 0;
    marking::assign(t, 13, 24);  // a freed slot before the others is used first
    EXPECT_EQ(pair_at(t, 0), MarkingPair(13, 24));
}

TEST(Marking, AssignChangesNothingForANumberZeroOrAnEleventhMarker) {
    MarkingTable full{};
    for (std::int16_t i = 0; i < 10; ++i) marking::assign(full, static_cast<std::int16_t>(100 + i), 200);
    const MarkingTable before = full;
    marking::assign(full, 111, 201);  // eleventh marker
    EXPECT_EQ(full, before);
    marking::assign(full, 105, 299);  // one of the ten may still change his target
    EXPECT_EQ(pair_at(full, 5), MarkingPair(105, 299));

    MarkingTable empty{};
    marking::assign(empty, 0, 5);
    marking::assign(empty, 5, 0);
    EXPECT_EQ(empty, MarkingTable{});
}

TEST(Marking, MayMarkByPlaceKinds) {
    struct Case {
        std::uint8_t marker, target;
        bool allowed;
    };
    const Case cases[] = {
        {2, 10, true}, {5, 10, true}, {3, 9, false}, {4, 1, false},  // defenders: forwards only
        {6, 6, true},  {9, 7, true},  {7, 9, true},  {8, 8, false},  // midfielders: 6, 7, 9
        {6, 10, false}, {7, 3, false},                               //   not forwards, defenders
        {1, 10, false}, {10, 6, false}, {0, 10, false}, {15, 6, false},  // nobody else
    };
    for (const Case& c : cases) {
        EXPECT_EQ(marking::may_mark(c.marker, c.target), c.allowed) << int(c.marker) << " on " << int(c.target);
    }
}

TEST(Marking, ValidationDropsPairsThatNoLongerFitAndKeepsTheRest) {
    // Own: keeper 1, defenders 2 and 6 (kinds 3, 4), midfielders 3, 4 and 7 (kinds 6, 7, 9),
    // forward 5 (kind 10).
    const std::vector<PlaceEntry> own = {{1, 1}, {2, 3}, {3, 6}, {4, 7}, {5, 10}, {6, 4}, {7, 9}};
    // Opponent: keeper 31, midfielders 32 (kind 8) and 33 (kind 9), forward 34 (kind 10).
    const std::vector<PlaceEntry> opponent = {{31, 1}, {32, 8}, {33, 9}, {34, 10}};
    MarkingTable t{};
    t[0] = 9;  t[10] = 34;  // marker left the line-up
    t[1] = 2;  t[11] = 34;  // defender on a forward: kept
    t[2] = 3;  t[12] = 32;  // midfielder on kind 8: kept, although `may_mark` refuses it anew
    t[3] = 4;  t[13] = 99;  // target left the opposing line-up
    t[4] = 6;  t[14] = 33;  // defender on a midfielder
    t[5] = 5;  t[15] = 33;  // a forward marks nobody
    t[6] = 7;  t[16] = 34;  // midfielder on a forward
    t[8] = 1;  t[18] = 34;  // the keeper marks nobody
    const auto kept = marking::valid_pairs(t, own, opponent);
    const std::vector<std::pair<std::size_t, std::size_t>> expected = {{1, 3}, {2, 1}};
    EXPECT_EQ(kept, expected);
    MarkingTable left{};
    left[1] = 2;  left[11] = 34;
    left[2] = 3;  left[12] = 32;
    EXPECT_EQ(t, left);
}

TEST(Marking, ValidationWithoutAnOpponentRemovesEveryPair) {
    const std::vector<PlaceEntry> own = {{1, 1}, {2, 3}};
    MarkingTable t{};
    t[0] = 2;  t[10] = 34;
    EXPECT_TRUE(marking::valid_pairs(t, own, {}).empty());
    EXPECT_EQ(t, MarkingTable{});
}

TEST(Marking, WritePairsStoresMarkersThenMarkedAtTheirTeamBytes) {
    MarkingTable t{};
    marking::assign(t, 0x0102, 0x0304);
    marking::assign(t, -2, 7);
    Team team;
    marking::write_pairs(t, team);
    EXPECT_EQ(team.bytes[332], 0x02);
    EXPECT_EQ(team.bytes[333], 0x01);
    EXPECT_EQ(team.bytes[334], 0xFE);
    EXPECT_EQ(team.bytes[335], 0xFF);
    EXPECT_EQ(team.bytes[352], 0x04);
    EXPECT_EQ(team.bytes[353], 0x03);
    EXPECT_EQ(team.bytes[354], 7);
    EXPECT_EQ(team.bytes[371], 0);
    EXPECT_EQ(team.bytes[331], 0);
    EXPECT_EQ(team.bytes[372], 0);
}

TEST(Marking, NormaliseForcesTheKeeperAndClampsTheOthers) {
    ZoneWords zones{};
    zones[0] = ZoneExtents{200, 200, 200, 200}.word();
    zones[1] = ZoneExtents{0, 0, 200, 200}.word();
    zones[2] = ZoneExtents{100, 100, 69, 32}.word();
    zones[10] = ZoneExtents{68, 31, 126, 125}.word();
    PlayerZones::normalise(zones);
    EXPECT_EQ(ZoneExtents::of(zones[0]), (ZoneExtents{49, 12, 49, 12}));
    EXPECT_EQ(zones[0], 0x0C310C31u);
    EXPECT_EQ(ZoneExtents::of(zones[1]), (ZoneExtents{69, 32, 125, 125}));
    EXPECT_EQ(ZoneExtents::of(zones[2]), (ZoneExtents{100, 100, 69, 32}));
    EXPECT_EQ(ZoneExtents::of(zones[3]), (ZoneExtents{69, 32, 69, 32}));  // an all-zero word
    EXPECT_EQ(ZoneExtents::of(zones[10]), (ZoneExtents{69, 32, 125, 125}));
}

}  // namespace marking_test
}  // namespace qz
