/*
 * Checks rules that work on single player records, namely abilities, doping marks and injury
 * treatment, then the planning of effects over a whole world, and finally the order of rows in the
 * squad list. The player rules change packed bytes in place, so the tests compare whole bytes to
 * show that neighbouring bits survive. The squad list tests work on row indices and expect the
 * order in which rows are shown.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "qz_core/season/doping.hpp"
#include "qz_core/season/medical.hpp"
#include "qz_core/world/rng.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace medical_tests {

using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

TEST(PlayerRules, ConditionFlagsLowerAndBoostsRaiseTheFirstValue) {
    struct Case {
        std::uint32_t flags;
        std::uint8_t stored;
        std::int32_t expected;
    };
    // The two low flags together take 20 off and bit 19 adds 10, so 80 becomes 60, or 70 with
    // both. The boost stops at 100 but does not pull down a stored value that is already higher,
    // as 105 shows.
    const Case cases[] = {{0x3, 80, 60}, {0x3 | (1u << 19), 80, 70}, {1u << 19, 95, 100}, {1u << 19, 100, 100},
                          {1u << 19, 105, 105}};
    for (const Case& c : cases) {
        Player p;
        for (std::size_t i = 0; i < 4; ++i) put_u8(p, 623 + i, c.stored);
        p.set_flags_400(c.flags);
        EXPECT_EQ(p.effective_abilities()[0], c.expected) << c.flags;
    }
}

TEST(PlayerRules, DopingCostSteps) {
    struct Case {
        std::int64_t amount;
        std::uint32_t level;
        std::int64_t cost;
    };
    // Above 1,000,000 each full 50,000 costs 2: 1,950,000 has 19 steps and costs 38, and the cost
    // stops growing at 40. Exactly 1,000,000 is a special point that costs 2, although one more
    // costs nothing. Level 2 turns 40 into 160.
    const Case cases[] = {{1'000'000, 0, 2},  {1'000'001, 0, 0},  {1'049'999, 0, 0}, {1'050'000, 0, 2},
                          {1'950'000, 0, 38}, {2'000'000, 0, 40}, {9'000'000, 0, 40}, {2'000'000, 2, 160}};
    for (const Case& c : cases) EXPECT_EQ(doping::cost(c.amount, c.level), c.cost) << c.amount;
}

TEST(PlayerRules, DopingMarks) {
    Player p;
    put_u8(p, 589, 0x30);
    p.put_at<records::I16>(430, 9500, "test");
    doping::set_doping(p, 1, 3, 5);
    // The second argument is stored less one in bits 2 and 3, so 3 becomes 2, and the later 9 is
    // held to 3. The bits of 0x30 belong to something else and must survive each call.
    EXPECT_EQ(p.get_at<records::U8>(589, "test"), 2 | (2 << 2) | 0x30);
    EXPECT_EQ(p.get_at<records::I16>(430, "test"), 10000);
    EXPECT_TRUE(doping::has_doping_kind(p));
    p.put_at<records::I16>(430, -2000, "test");
    doping::set_doping(p, 5, 9, 5);
    EXPECT_EQ(p.get_at<records::U8>(589, "test"), 130 | (3 << 2) | 0x30);
    // With kind 5 the value at 430 stays untouched, even below zero. With kind 1 it is changed and
    // held between 0 and 10,000, which is why 9,500 ends at 10,000 and -2,000 at 0.
    EXPECT_EQ(p.get_at<records::I16>(430, "test"), -2000);
    doping::set_doping(p, 1, 9, 5);
    EXPECT_EQ(p.get_at<records::I16>(430, "test"), 0);
    // Having a doping kind and being doped are separate marks: setting a kind does not set the
    // second one, only the toggle does.
    EXPECT_FALSE(doping::is_doped(p));
    doping::toggle_doped(p);
    EXPECT_TRUE(doping::is_doped(p));
}

TEST(Medical, ASevereInjuryWithTwoDrawnGivesThreeOnlyFromTen) {
    for (const auto& [n, outcome] : std::vector<std::pair<std::int32_t, std::uint8_t>>{{12, 3}, {10, 3}, {9, 2}}) {
        Player p;
        put_u8(p, 592, 0x85);
        // The script supplies a single draw over 3 with the result 2, so only the count `n` can
        // change the outcome between the cases, with 10 as the first that gives 3.
        GameRng rng = GameRng::scripted({{3, 2}});
        const Treatment t = medical::treat_injured(p, rng, n);
        EXPECT_EQ(t, (Treatment{0, outcome})) << n;
        EXPECT_EQ(p.get_at<records::U8>(592, "test"), 0xC5);  // stage 2 -> 3
    }
}

TEST(Medical, TreatmentMovesTheStageAndACountOfZeroEndsTheInjury) {
    Player p;
    put_u8(p, 592, 0x05);
    put_u16(p, 440, 7);
    put_u16(p, 442, 1999);
    put_u16(p, 444, 40);
    p.set_flags_400(0x100);
    GameRng rng = GameRng::from_seed(2);
    const Treatment first = medical::treat_injured(p, rng, 3);
    EXPECT_EQ(first.flag, 1);
    // The stage sits in the top two bits, so each treatment adds 0x40: 0x05, 0x45, 0x85. The low
    // bits keep their 5 until the injury ends.
    EXPECT_EQ(p.get_at<records::U8>(592, "test"), 0x45);
    EXPECT_EQ(p.flags_400(), 0u);
    EXPECT_EQ(p.get_at<records::U8>(623, "test"), 2);
    medical::treat_injured(p, rng, 3);
    EXPECT_EQ(p.get_at<records::U8>(592, "test"), 0x85);  // bit 7 alone: read as severe from now on
    EXPECT_TRUE(medical::is_long_injured(p));
    // A count of 0 ends the injury whatever its stage, clearing the injury byte and the three
    // words from 440 on together.
    medical::treat_injured(p, rng, 0);
    EXPECT_EQ(p.get_at<records::U8>(592, "test"), 0);
    EXPECT_EQ(p.get_at<records::U16>(440, "test"), 0);
    EXPECT_EQ(p.get_at<records::U16>(442, "test"), 0);
    EXPECT_EQ(p.get_at<records::U16>(444, "test"), 0);
}

TEST(Medical, ALongPlanRunsIntoTheNextYear) {
    testkit::WorldBuilder b;
    put_u16(b.globals, 76, 120);
    put_u16(b.globals, 88, 330);
    put_u16(b.globals, 284, 365);
    put_u16(b.globals, 86, 1998);
    // All three players share bit 0x0800; the upper bit selects the length, 56 days for 0x4000 and
    // 42 for 0x8000.
    put_u16(b.players[5], 504, 0x0800 | 0x4000);
    put_u16(b.players[6], 504, 0x0800 | 0x8000);
    put_u16(b.players[7], 504, 0x0800 | 0x8000);
    World w = b.world();
    const std::vector<std::pair<std::uint16_t, std::int32_t>> asked{{5, 10}, {6, 20}, {7, 42}, {0, 1}};
    const auto started = medical::plan_effects(w, asked);
    // The requested numbers are not the lengths started. Player 7 has the same bits as player 6
    // but asks for 42 instead of 20, so nothing starts and his bits are cleared; the entry for
    // player 0 starts nothing either.
    EXPECT_EQ(started, (std::vector<std::pair<std::uint16_t, std::int32_t>>{{5, 56}, {6, 42}}));
    EXPECT_EQ(w.players[5].get_at<records::U16>(442, "test"), 1999);
    // Day 330 plus 56 is 386, which passes the 365 days of the year and leaves day 21 of 1999.
    // Player 6 reaches 372 and so day 7.
    EXPECT_EQ(w.players[5].get_at<records::U16>(444, "test"), 21);
    EXPECT_EQ(w.players[5].get_at<records::U8>(520, "test"), 65);
    EXPECT_EQ(w.players[6].get_at<records::U16>(444, "test"), 7);
    EXPECT_EQ(w.players[7].bits_504(), 0);
}

}  // namespace medical_tests
}  // namespace qz

#include "qz_core/season/squadlist.hpp"

namespace qz {
namespace squadlist_tests {

squadlist::SquadRow at_position(std::uint8_t position) {
    squadlist::SquadRow row;
    row.position = position;
    return row;
}
squadlist::SortSetting by_column(int column, int sub_kind = 0) {
    squadlist::SortSetting s;
    s.column = column;
    s.sub_kind = sub_kind;
    return s;
}

// Rows that are all alike leave nothing to sort by position, so only the lineup or the field a
// test sets decides the order.
squadlist::Overview same_position(std::size_t n) {
    squadlist::Overview o;
    for (std::size_t i = 0; i < n; ++i) o.rows.push_back(at_position(5));
    return o;
}

TEST(SquadList, ByLineupGivesLineupThenBenchThenTheRestReversed) {
    squadlist::Overview o = same_position(6);
    o.lineup[0] = 3;
    o.lineup[1] = 1;
    o.bench[0] = 4;
    const auto order = squadlist::build(o, {}, {}, Date{1999, 1, 1}, by_column(0, 1));
    // Rows 3 and 1 come from the lineup and 4 from the bench; the remaining 0, 2 and 5 follow from
    // the highest index down. Unset lineup places must not be read as row 0, or it would appear
    // too early.
    EXPECT_EQ(order, (std::vector<std::size_t>{3, 1, 4, 5, 2, 0}));
}

TEST(SquadList, GroupsByPositionAndLeavesOutOtherPositions) {
    squadlist::Overview o;
    for (const std::uint8_t p : {4, 0, 1, 11, 4, 1}) o.rows.push_back(at_position(p));
    // Position 1 is held by rows 2 and 5 and position 4 by rows 0 and 4, each group in index
    // order. Positions 0 and 11 belong to no group, so the result is shorter than the input.
    EXPECT_EQ(squadlist::entries_by_group(o.rows), (std::vector<std::size_t>{2, 5, 0, 4}));
    EXPECT_EQ(squadlist::build(o, {}, {}, Date{1999, 1, 1}, by_column(1)), (std::vector<std::size_t>{2, 5, 0, 4}));
}

TEST(SquadList, YoungestFirstNeverPassesARowWithoutBirthDate) {
    squadlist::Overview o = same_position(3);
    o.rows[0].birth = Date{1975, 1, 1};
    o.rows[2].birth = Date{1980, 1, 1};
    const auto order = squadlist::build(o, {}, {}, Date{1999, 1, 1}, by_column(9));
    EXPECT_EQ(order[0], 1u);  // no birth date: age 0, ahead of all
    // Row 2 is 19 on this date and row 0 is 24, so the younger follows directly after the undated
    // row.
    EXPECT_EQ(order[1], 2u);
}

TEST(SquadList, PlaceStrengthUsesTheOverallFactor) {
    squadlist::SquadRow row;
    row.strength = 10;
    squadlist::Summary s;
    s.overall = 120;
    // Strength 10 counts as 100 here. An overall of 120 leaves it at 100, whereas 110 below scales
    // it to 110, so the two values take different paths.
    EXPECT_EQ(squadlist::place_strength(row, &s), (100 + 10 - 10) * 100 / 100);
    s.overall = 110;
    EXPECT_EQ(squadlist::place_strength(row, &s), 100 * 110 / 100);
    EXPECT_EQ(squadlist::form(nullptr), 10);
}

}  // namespace squadlist_tests
}  // namespace qz
