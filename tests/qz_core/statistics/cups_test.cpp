#include <gtest/gtest.h>

#include <vector>

#include "qz_core/statistics/cups.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace cups_test {

using statistics::CupMatch;
using statistics::GroupTableRow;
using statistics::Leg;

struct Entry {
    std::uint8_t first_country = 0;
    std::uint16_t first_club = 0;
    std::uint8_t second_country = 0;
    std::uint16_t second_club = 0;
    std::array<std::uint8_t, 4> goals{};
    std::uint8_t flags = 0;
};

void put_match(std::vector<std::uint8_t>& b, std::size_t at, const Entry& e) {
    b[at] = e.first_country;
    b[at + 1] = 0xEE;  // not read
    le::put_u16(&b[at + 2], e.first_club);
    b[at + 4] = e.second_country;
    b[at + 5] = 0xEE;
    le::put_u16(&b[at + 6], e.second_club);
    for (std::size_t i = 0; i < 4; ++i) b[at + 8 + i] = e.goals[i];
    b[at + 12] = e.flags;
    b[at + 13] = 0xEE;
}

// An entry that tells its index: first club = index.
void put_numbered(std::vector<std::uint8_t>& b, std::size_t base, std::size_t i) {
    put_match(b, base + 14 * i, Entry{1, static_cast<std::uint16_t>(i), 2, 0, {}, 0});
}

std::vector<std::uint16_t> numbers(const std::vector<CupMatch>& matches) {
    std::vector<std::uint16_t> out;
    for (const auto& m : matches) out.push_back(m.first_club);
    return out;
}

std::vector<std::uint16_t> range(std::uint16_t from, std::uint16_t to) {
    std::vector<std::uint16_t> out;
    for (std::uint16_t i = from; i < to; ++i) out.push_back(i);
    return out;
}

World world_with(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> blocks,
                 std::uint16_t seasons_played = 0) {
    testkit::WorldBuilder b;
    testkit::put_u16(b.globals, 64, seasons_played);
    for (auto& block : blocks) b.blocks.push_back(std::move(block));
    return b.world();
}

TEST(CupQueries, ReadCupMatch) {
    std::vector<std::uint8_t> e(14);
    put_match(e, 0, Entry{12, 300, 40, 7, {3, 1, 0, 2}, 0x20 | 0x10 | 0x40 | 0x0F});
    const CupMatch m = statistics::read_cup_match(e);
    EXPECT_EQ(m, (CupMatch{300, 7, 12, 40, Leg{3, 1}, Leg{0, 2}, true, false}));
    e[12] = 0x80;
    const CupMatch n = statistics::read_cup_match(e);
    EXPECT_EQ(n.first_leg, std::nullopt);
    EXPECT_EQ(n.second_leg, std::nullopt);
    EXPECT_TRUE(n.mark_1889);
    EXPECT_FALSE(n.mark_1890);
}

std::vector<std::uint8_t> group_cup(std::size_t size = 3916) {
    std::vector<std::uint8_t> b(size);
    for (std::size_t i = 0; 14 * i + 14 <= std::min<std::size_t>(size, 2338); ++i) put_numbered(b, 0, i);
    return b;
}

TEST(CupQueries, RoundsOfTheCupWithGroups) {
    auto b = group_cup();
    le::put_u16(&b[3880], 20);   // qualifying round 0..19
    le::put_u16(&b[3884], 150);  // quarter-finals 150..157
    le::put_u16(&b[3886], 158);  // semi-finals 158..161
    le::put_u16(&b[3888], 162);  // final
    const World w = world_with({{"0x8e91e0", b}});
    EXPECT_EQ(numbers(statistics::cup_rounds(w, 0)), range(0, 20));
    EXPECT_EQ(numbers(statistics::cup_rounds(w, 4)), range(150, 158));
    EXPECT_EQ(numbers(statistics::cup_rounds(w, 5)), range(158, 162));
    EXPECT_EQ(numbers(statistics::cup_rounds(w, 6)), range(162, 163));
    for (std::uint8_t kind : {1, 2, 3, 7, 255}) EXPECT_TRUE(statistics::cup_rounds(w, kind).empty()) << int(kind);

    // A reversed range is empty; a range past the entries stops at the last whole entry.
    auto r = b;
    le::put_u16(&r[3884], 160);
    le::put_u16(&r[3886], 150);
    le::put_u16(&r[3888], 60000);
    const World rw = world_with({{"0x8e91e0", r}});
    EXPECT_TRUE(statistics::cup_rounds(rw, 4).empty());
    EXPECT_EQ(statistics::cup_rounds(rw, 5).size(), r.size() / 14 - 150);
    EXPECT_TRUE(statistics::cup_rounds(rw, 6).empty());

    // Too short for the qualifying round's counter: no qualifying round, the final is entry 0.
    const World short_world = world_with({{"0x8e91e0", group_cup(3881)}});
    EXPECT_TRUE(statistics::cup_rounds(short_world, 0).empty());
    EXPECT_EQ(numbers(statistics::cup_rounds(short_world, 6)), range(0, 1));
    EXPECT_TRUE(statistics::cup_rounds(world_with({}), 0).empty());
}

// The teams of group g of a stage, as (country, club) of team i = (g + 1, 10 i).
void put_group_teams(std::vector<std::uint8_t>& b, std::size_t base, std::size_t groups) {
    for (std::size_t g = 0; g < groups; ++g) {
        for (std::size_t i = 0; i < 4; ++i) {
            b[base + 48 * g + 12 * i] = static_cast<std::uint8_t>(g + 1);
            le::put_u16(&b[base + 48 * g + 12 * i + 2], static_cast<std::uint16_t>(10 * i));
        }
    }
}

Entry group_match(std::size_t g, std::size_t home, std::size_t away, std::uint8_t hg, std::uint8_t ag,
                  bool played = true) {
    const auto c = static_cast<std::uint8_t>(g + 1);
    return Entry{c, static_cast<std::uint16_t>(10 * home), c, static_cast<std::uint16_t>(10 * away), {hg, ag, 0, 0},
                 static_cast<std::uint8_t>(played ? 0x20 : 0)};
}

std::vector<std::uint16_t> clubs_of(const std::array<GroupTableRow, 4>& table) {
    std::vector<std::uint16_t> out;
    for (const auto& r : table) out.push_back(r.club);
    return out;
}

TEST(CupQueries, GroupTablesPointsAndBonus) {
    std::vector<std::uint8_t> b(3916);
    put_group_teams(b, 2338, 8);
    const std::size_t first = 30;
    le::put_u16(&b[3880], first);
    le::put_u16(&b[3908], static_cast<std::uint16_t>(3));
    le::put_u16(&b[3910], static_cast<std::uint16_t>(-1));  // negative: 3
    b[3912] = 0x80;
    // Group 5, round 0: team 0 beats team 1 3:2 at home; team 2 against team 3 2:1 at home.
    const std::size_t g = 5;
    put_match(b, 14 * (first + 2 * g), group_match(g, 0, 1, 3, 2));
    put_match(b, 14 * (first + 2 * g + 1), group_match(g, 2, 3, 2, 1));
    // Round 1: team 3 wins away at team 0 0:4 (bonus for both), team 1 against team 2 unplayed.
    put_match(b, 14 * (first + 2 * (8 + g)), group_match(g, 0, 3, 0, 4));
    put_match(b, 14 * (first + 2 * (8 + g) + 1), group_match(g, 1, 2, 9, 0, false));
    const World w = world_with({{"0x8e91e0", b}});

    const auto groups = statistics::cup_groups(w, 2);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].group, 4);
    const auto& group = groups[1];
    EXPECT_EQ(group.group, 5);
    // Six rounds of two matches; the unplayed match is listed too.
    EXPECT_EQ(group.matches.size(), 12u);
    EXPECT_EQ(group.matches[3].first_leg, std::nullopt);
    // Team 3: away win (3) + bonus 1 = 4, 1:2 and 4:0 -> goals 5:2. Team 0: 3:2 win (3 + 1 bonus),
    // 0:4 loss (+1 bonus) = 5. Team 2: 2:1 win, no bonus = 3. Team 1: 2:3 loss + bonus = 1.
    const std::array<GroupTableRow, 4> expected{{
        {0, 2, 5, 3, 6, 6},
        {30, 2, 4, 5, 2, 6},
        {20, 1, 3, 2, 1, 6},
        {10, 1, 1, 2, 3, 6},
    }};
    EXPECT_EQ(group.table, expected);

    // Kind 1 computes the same eight tables and returns groups 0..3.
    const auto low = statistics::cup_groups(w, 1);
    ASSERT_EQ(low.size(), 4u);
    EXPECT_EQ(low[3].group, 3);
    const auto all = statistics::group_tables(b, 8, first, 96, true);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[5], expected);
    EXPECT_EQ(all[3], low[3].table);

    // Without the bonus rule: 3:2 gives 3 and 0.
    const auto plain = statistics::group_tables(b, 8, first, 96, false);
    for (const GroupTableRow& row : plain[5]) {
        if (row.club == 0) {
            EXPECT_EQ(row.points, 3);
        }
        if (row.club == 10) {
            EXPECT_EQ(row.points, 0);
        }
    }
}

TEST(CupQueries, GroupOrderTieBreaks) {
    std::vector<std::uint8_t> b(3916);
    put_group_teams(b, 2722, 4);
    le::put_u16(&b[3882], 0);
    // Group 0: 0 and 1 draw 1:1, 2 and 3 draw 2:2: equal points and difference, more goals for
    // first; an unplayed match counts nothing.
    put_match(b, 0, group_match(0, 0, 1, 1, 1));
    put_match(b, 14, group_match(0, 2, 3, 2, 2));
    put_match(b, 28, group_match(0, 0, 3, 5, 0, false));
    const auto tables = statistics::group_tables(b, 4, 0, 48, false);
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(clubs_of(tables[0]), (std::vector<std::uint16_t>{20, 30, 0, 10}));
    // The other groups have no matches and keep their team-list order.
    EXPECT_EQ(clubs_of(tables[1]), (std::vector<std::uint16_t>{0, 10, 20, 30}));

    // Equal points, difference and goals for: more matches played first. A home win is worth 0
    // points here (the block's i16 at 3908 is 0), so team 1 plays three matches for one point.
    std::vector<std::uint8_t> c(3916);
    put_group_teams(c, 2722, 4);
    put_match(c, 0, group_match(0, 0, 2, 2, 2));   // 0: 1 point, 2:2
    put_match(c, 14, group_match(0, 1, 3, 1, 1));  // 1 and 3: 1 point, 1:1
    put_match(c, 28, group_match(0, 1, 2, 1, 0));  // 1: home win, no points
    put_match(c, 42, group_match(0, 3, 1, 1, 0));  // 1: 2:2 after three matches; 3: 2:1
    const auto t = statistics::group_tables(c, 4, 0, 48, false);
    EXPECT_EQ(clubs_of(t[0]), (std::vector<std::uint16_t>{30, 10, 0, 20}));
    EXPECT_EQ(t[0][1].played, 3);
}

TEST(CupQueries, GroupCountersWrapAtSixteenBits) {
    // Two home wins worth 32767 points each wrap to -2.
    std::vector<std::uint8_t> b(3916);
    put_group_teams(b, 2722, 4);
    le::put_u16(&b[3908], static_cast<std::uint16_t>(32767));
    put_match(b, 0, group_match(0, 0, 1, 1, 0));
    put_match(b, 14, group_match(0, 0, 2, 1, 0));
    const auto t = statistics::group_tables(b, 4, 0, 48, false);
    // Team 0's points wrapped below every other team's.
    EXPECT_EQ(t[0][3].club, 0);
    EXPECT_EQ(t[0][3].points, -2);
}

TEST(CupQueries, ShortGroupCupBlock) {
    // Fewer than 3882 bytes: groups from entry 0 and no bonus even with the bit set.
    std::vector<std::uint8_t> b(3881);
    put_group_teams(b, 2338, 8);
    put_match(b, 0, group_match(0, 0, 1, 3, 2));
    const World w = world_with({{"0x8e91e0", b}});
    const auto groups = statistics::cup_groups(w, 1);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].table[0].club, 0);
    EXPECT_EQ(groups[0].table[0].points, 0);  // no win points in the block: 0
    EXPECT_EQ(groups[0].table[0].goals_for, 3);
    EXPECT_EQ(groups[0].table[1].points, 0);
    EXPECT_TRUE(statistics::cup_groups(w, 0).empty());
    EXPECT_TRUE(statistics::cup_groups(w, 4).empty());
}

TEST(CupQueries, TournamentRounds) {
    std::vector<std::uint8_t> b(32 + 14 * 80);
    for (std::size_t i = 0; i < 80; ++i) put_numbered(b, 32, i);
    const std::int32_t starts[] = {0, 44, 60, 68, 72, 74, 76, 77};
    for (std::size_t r = 0; r < 8; ++r) le::put_u32(&b[4 * r], static_cast<std::uint32_t>(starts[r]));
    le::put_u32(&b[4 * 2], 10);  // round 1 ends at 10 < 44: empty; round 2 runs 10..68
    for (const std::uint16_t seasons : {0, 1, 2}) {
        const World w = world_with({{"0x8e8940", b}}, seasons);
        // Round 0 has 41 entries in a game's first two seasons and 44 after, whatever the counters.
        EXPECT_EQ(numbers(statistics::tournament_round_matches(w, 0)), range(0, seasons < 2 ? 41 : 44));
        EXPECT_TRUE(statistics::tournament_round_matches(w, 1).empty());
        EXPECT_EQ(numbers(statistics::tournament_round_matches(w, 2)), range(10, 68));
        EXPECT_EQ(numbers(statistics::tournament_round_matches(w, 6)), range(76, 77));
        EXPECT_EQ(numbers(statistics::tournament_round_matches(w, 7)), range(77, 78));
        EXPECT_TRUE(statistics::tournament_round_matches(w, 8).empty());
    }
    // A huge counter reads only the entries inside the block.
    auto huge = b;
    le::put_u32(&huge[4 * 4], 0x7FFFFFFF);
    le::put_u32(&huge[4 * 3], 70);
    const World hw = world_with({{"0x8e8940", huge}});
    EXPECT_EQ(numbers(statistics::tournament_round_matches(hw, 3)), range(70, 80));
}

TEST(CupQueries, SingleMatchAndStageCounts) {
    std::vector<std::uint8_t> b(1800);
    put_match(b, 1786, Entry{3, 4, 5, 6, {1, 2, 0, 0}, 0x20});
    EXPECT_EQ(statistics::europe_match(world_with({{"0x8e7c88", b}})),
              (CupMatch{4, 6, 3, 5, Leg{1, 2}, std::nullopt, false, false}));
    b.resize(1799);
    EXPECT_EQ(statistics::europe_match(world_with({{"0x8e7c88", b}})), std::nullopt);
    EXPECT_EQ(statistics::europe_match(world_with({})), std::nullopt);

    struct Case {
        std::int16_t value;
        std::uint8_t stages;
        std::uint8_t rounds;
    };
    for (const Case c : {Case{-3, 1, 1}, Case{0, 1, 1}, Case{1, 3, 2}, Case{4, 4, 5}, Case{5, 5, 6}, Case{7, 7, 8},
                         Case{9, 7, 8}, Case{12, 7, 8}}) {
        testkit::WorldBuilder wb;
        testkit::put_i16(wb.globals, 1500, c.value);
        testkit::put_i16(wb.globals, 1502, c.value);
        const World w = wb.world();
        EXPECT_EQ(statistics::stage_count(w), c.stages) << c.value;
        EXPECT_EQ(statistics::stage_of_year(w), c.rounds) << c.value;
    }
}

std::vector<std::uint8_t> national_cup(std::uint16_t format, std::size_t entries) {
    std::vector<std::uint8_t> b(12 + 14 * entries);
    le::put_u16(&b[4], format);
    le::put_u16(&b[6], 1);
    le::put_u16(&b[8], 4);
    for (std::size_t i = 0; i < entries; ++i) put_numbered(b, 12, i);
    return b;
}

TEST(CupQueries, NationalCupRounds) {
    const World w = world_with({{"0x1ba5390[2]", national_cup(4, 91)}, {"0x1ba7488", national_cup(1, 63)}});
    EXPECT_EQ(statistics::national_cup_round_info(w, 2), (statistics::CupRounds{1, 4}));
    EXPECT_EQ(statistics::national_cup_round_info(w, 3), (statistics::CupRounds{0, 0}));
    EXPECT_EQ(statistics::cup_round_info(w), (statistics::CupRounds{1, 4}));

    EXPECT_EQ(numbers(statistics::cup_round_fixtures(w, 2, 0)), range(0, 35));
    EXPECT_EQ(numbers(statistics::cup_round_fixtures(w, 2, 1)), range(35, 60));
    EXPECT_EQ(numbers(statistics::cup_round_fixtures(w, 2, 6)), range(90, 91));
    EXPECT_TRUE(statistics::cup_round_fixtures(w, 2, 7).empty());
    EXPECT_TRUE(statistics::cup_round_fixtures(w, 2, 65535).empty());
    EXPECT_TRUE(statistics::cup_round_fixtures(w, 3, 1).empty());
    EXPECT_TRUE(statistics::cup_draw_fixtures(w, 1).empty());  // format 1 leaves round 1 empty
    EXPECT_EQ(numbers(statistics::cup_draw_fixtures(w, 2)), range(32, 48));

    // Short blocks: 9 bytes give the first round and last round 0; a block ending inside round 1
    // gives the entries wholly inside it; format 6 gives nothing.
    auto nine = national_cup(0, 0);
    nine.resize(9);
    auto cut = national_cup(0, 40);
    cut.resize(cut.size() - 3);
    const World s = world_with({{"0x1ba5390[0]", nine}, {"0x1ba5390[1]", cut}, {"0x1ba5390[4]", national_cup(6, 91)}});
    EXPECT_EQ(statistics::national_cup_round_info(s, 0), (statistics::CupRounds{1, 0}));
    EXPECT_EQ(numbers(statistics::cup_round_fixtures(s, 1, 1)), range(0, 32));
    EXPECT_EQ(numbers(statistics::cup_round_fixtures(s, 1, 2)), range(32, 39));
    for (std::uint16_t r = 0; r < 7; ++r) EXPECT_TRUE(statistics::cup_round_fixtures(s, 4, r).empty());
}

TEST(CupQueries, ForgedMegabyteBlocksStayQuick) {
    // Every counter at its largest: the queries read no entry outside the blocks and stay fast.
    const std::vector<std::uint8_t> forged(1 << 20, 0xFF);
    testkit::WorldBuilder b;
    testkit::put_i16(b.globals, 1500, 0x7FFF);
    for (const char* name : {"0x8e91e0", "0x8e8940", "0x8e7c88", "0x1ba5390[0]", "0x1ba7488"}) b.blocks.push_back({name, forged});
    const World w = b.world();
    std::size_t matches = 0;
    // Beside a plain pass over one forged megabyte, in this process.
    const double ratio = testkit::cost_ratio_to_plain_pass(forged, [&] {
        matches = 0;
        for (std::uint8_t kind = 0; kind < 8; ++kind) {
            matches += statistics::cup_rounds(w, kind).size();
            matches += statistics::cup_groups(w, kind).size();
            matches += statistics::tournament_round_matches(w, kind).size();
        }
        for (std::uint16_t round = 0; round < 8; ++round) {
            matches += statistics::cup_round_fixtures(w, 0, round).size() + statistics::cup_draw_fixtures(w, round).size();
        }
    });
    EXPECT_LT(ratio, 30.0);  // about 0.4 optimised, 5.2 with the sanitizers
    // The largest lists: a qualifying round of 65535 entries and a round up to the block's end.
    EXPECT_LE(matches, 4u * (1u << 20) / 14);
}

}  // namespace cups_test
}  // namespace qz
