/*
 * Checks the lookups behind the coach report by writing fields at their byte offsets into raw
 * records and comparing the structures that come back. The tests on names, reports and youth flags
 * share one small world, built on first use. The others fill a manager, a cup block, a planner or
 * a list of entries of their own. Much of the checking concerns how "nobody", "not taking part"
 * and "not decided yet" are told apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qz_core/world/coach_report.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testkit::put_i16;
using testkit::put_text;
using testkit::put_u16;
using testkit::put_u8;
namespace cr = coach_report;

// The world is built once and handed out as const, so no test can change what another one sees.
// New records added here must leave the expectations of all its users intact.
const World& world() {
    static const World w = [] {
        testkit::WorldBuilder b;
        b.globals.set_human_slots(0x0000'0000'0003'0000ull);  // only slot 1 (human 2) takes part
        put_text(b.managers[1], 0, "Eva");
        put_text(b.managers[1], 10, "Stein");
        put_u8(b.managers[1], 37, 42);
        put_u8(b.managers[0], 37, 41);
        b.names = {"", "Otto", "Rehm", "Ida", "Kurz"};
        put_u16(b.persons[7], 0, 1);
        put_u16(b.persons[7], 2, 2);
        put_u8(b.persons[7], 13, 77);
        // Person 9 gets no first name, so its first index stays 0, the empty name. The report must
        // then show "Kurz" without a leading space.
        put_u16(b.persons[9], 2, 4);
        put_u8(b.persons[9], 13, 99);
        // Country 3 has its first team at record 10 and country 4 has -1, meaning none. Team 11 is
        // therefore the second team of country 3.
        put_i16(b.countries, 952 + 2 * 3, 10);
        put_i16(b.countries, 952 + 2 * 4, -1);
        put_u16(b.teams[11], 2130, 0x1234);
        return b.world();
    }();
    return w;
}

TEST(CoachReport, HumanManagerName) {
    EXPECT_EQ(cr::human_manager_name(world(), 2), "Eva Stein");
    // Manager numbers start at 1, so number 2 is record 1. Number 1 has a record too, but its slot
    // takes no part and it gets no name.
    for (std::uint8_t n : {0, 1, 3, 5}) EXPECT_EQ(cr::human_manager_name(world(), n), std::nullopt) << int(n);
}

TEST(CoachReport, LinesFromManagersAndCoaches) {
    struct Row { std::uint16_t slot; std::array<std::uint16_t, 3> refs; cr::CoachReport report; };
    const std::vector<Row> rows{
        {0, {0, 7, 9}, {"Otto Rehm", "Kurz", true, 77}},
        {0, {0, 7, 0}, {"Otto Rehm", "", true, 77}},
        {0, {0, 0, 0}, {"", "", false, 0}},
        {2, {0, 0, 0}, {"Eva Stein", "", true, 42}},
        {1, {0, 0, 0}, {std::nullopt, "", true, 41}},     // record 0 exists, its slot is out
        {0x0201, {9, 7, 0}, {std::nullopt, "Kurz", true, 99}},  // p keeps line 1, replaces 2
        {0x0200, {0, 0, 0}, {"", "Eva Stein", false, 0}},
        {0, {0, 1500, 9}, {"", "Kurz", false, 0}},        // no such person: the flag is clear
    };
    for (const Row& r : rows) {
        Team t;
        put_u16(t, 136, r.slot);
        for (int i = 0; i < 3; ++i) put_u16(t, 124 + 2 * static_cast<std::size_t>(i), r.refs[static_cast<std::size_t>(i)]);
        EXPECT_EQ(cr::coach_report(world(), t), r.report) << r.slot << " " << r.refs[0] << " " << r.refs[1];
    }
}

TEST(CoachReport, HumanManagerEntry) {
    Manager m;
    put_text(m, 0, "Eva");
    put_text(m, 10, "Stein");
    put_u8(m, 34, 3);
    put_u16(m, 30, 40);
    put_u16(m, 32, 6);
    put_text(m, 752 + 54, "Termin");
    // Calendar entries are 54 bytes long, a text of 10 bytes and then 22 words, so this is the
    // last word of entry 1. Training entries are 51 bytes, 30 of text and 21 values, and the test
    // again sets the last one.
    put_u16(m, 762 + 54 + 42, 0xABCD);
    put_text(m, 1238 + 51 * 17, "Kondition");
    put_u8(m, 1268 + 51 * 17 + 20, 5);
    put_i16(m, 8050, -4);
    put_u8(m, 35, 9);
    put_i16(m, 388, 90);
    put_u8(m, 390, 20);
    put_u8(m, 392, 0xF0);  // -16
    // 0x1C2 sets bits 1, 6, 7 and 8. Bit 1 makes the low option bits true, bits 6 and 7 together
    // give choice 3, and bit 8 is reported by itself.
    testkit::put_u32(m, 8492, 0x1C0 | 0x2);
    put_u8(m, 5288, 3);
    put_u8(m, 5291, 8);
    BaseData base;
    // Nation 40 belongs to no country in the empty base data, so the manager has no club yet. Once
    // country 4 carries that nation the same record has one.
    const cr::HumanManagerEntry none = cr::human_manager_entry(m, base);
    EXPECT_FALSE(none.has_club);
    base.data_files.countries[4].emplace().nation_id = 40;
    const cr::HumanManagerEntry e = cr::human_manager_entry(m, base);
    EXPECT_TRUE(e.has_club);
    EXPECT_EQ(e.country, 4u);
    EXPECT_EQ(e.club_number, 6);
    EXPECT_EQ(e.first_name + " " + e.last_name, "Eva Stein");
    EXPECT_EQ(e.calendar[1].text, "Termin");
    EXPECT_EQ(e.calendar[1].value[21], 0xABCD);
    EXPECT_EQ(e.training[17].text, "Kondition");
    EXPECT_EQ(e.training[17].value[20], 5);
    EXPECT_EQ(e.plans[49], m.week_plan(49));
    EXPECT_EQ(e.state, 2);
    EXPECT_EQ(e.value_8050, -4);
    EXPECT_FALSE(e.value_8050_positive);
    EXPECT_EQ(e.level, 9);
    // 90 + 20 - 16 = 94: the last byte, 0xF0, has to be read as signed.
    EXPECT_EQ(e.standing, 94);
    EXPECT_TRUE(e.low_option_bits);
    EXPECT_EQ(e.option_choice, 3u);
    EXPECT_TRUE(e.option_bit8);
    EXPECT_EQ(e.individual_byte, 3);
    EXPECT_EQ(e.individual_triple, (std::array<std::uint8_t, 3>{0, 8, 0}));
    put_u8(m, 34, 2);
    EXPECT_FALSE(cr::human_manager_entry(m, base).has_club);
}

TEST(CoachReport, YouthFlagsAndHumanSlots) {
    // The range excludes its end, so 0 to 3 covers teams 10, 11 and 12. Only the low byte of
    // 0x1234 is returned.
    EXPECT_EQ(cr::youth_flag_bytes(world(), 3, 0, 3), (Bytes{0, 0x34, 0}));
    EXPECT_EQ(cr::youth_flag_bytes(world(), 4, 0, 2), (Bytes{255, 255}));  // no Team records
    EXPECT_EQ(cr::youth_flag_bytes(world(), 3, 5, 5), Bytes{});
    const std::vector<std::pair<std::uint64_t, std::int32_t>> pairs{{0, 7}, {1, -3}};
    EXPECT_EQ(cr::human_slots_of(world(), pairs),
              (std::vector<cr::HumanSlotOf>{{true, 1, 7}, {false, 0, -3}}));
}

TEST(CoachReport, CupRoundWinners) {
    // A header of 12 bytes and four fixtures of 14 bytes each.
    Bytes block(12 + 14 * 4);
    const auto fixture = [&](int f, std::uint8_t home, std::uint8_t away, std::uint8_t flags, std::uint8_t away_through) {
        std::uint8_t* p = block.data() + 12 + 14 * f;
        p[0] = home;
        p[2] = 1;
        p[4] = away;
        p[6] = 2;
        p[12] = flags;
        p[13] = away_through;
    };
    fixture(0, 14, 16, 0x08, 1);
    fixture(1, 0, 0, 0, 0);       // no fixture
    fixture(2, 20, 24, 0x08, 0);
    fixture(3, 30, 31, 0x01, 0);  // played, not decided
    bool unfinished = false;
    using W = cr::CupWinner;
    // Flag 0x08 marks a decided fixture, and byte 13 then picks the side whose four key bytes are
    // copied: away for fixture 0, home for fixture 2. The empty fixture keeps its place in the
    // list, so positions still match the bracket, and it does not count as unfinished.
    const auto first = cr::cup_round_winners(block, 0, 3, unfinished);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], (W{true, {16, 0, 2, 0}}));
    EXPECT_FALSE(first[1].decided);  // its key means nothing
    EXPECT_EQ(first[2], (W{true, {20, 0, 1, 0}}));
    EXPECT_FALSE(unfinished);
    // Fixture 3 is undecided: it adds no entry and raises the flag, so only the winner of fixture
    // 2 is returned. The test lowers the flag by hand before the next call.
    EXPECT_EQ(cr::cup_round_winners(block, 2, 6, unfinished).size(), 1u);
    EXPECT_TRUE(unfinished);
    unfinished = false;
    EXPECT_TRUE(cr::cup_round_winners(block, 3, 4, unfinished).empty());
    EXPECT_TRUE(unfinished);
    unfinished = false;
    EXPECT_TRUE(cr::cup_round_winners(block, 2, 2, unfinished).empty());
    EXPECT_FALSE(unfinished);
}

TEST(CoachReport, PlannerSpans) {
    Bytes kinds(60);
    // A kind takes 5 bytes, with its length in days at byte 2, so kind 1 lasts two days. Starting
    // at 376 it covers 376 and 377 and fits; starting at 377 it would run past the planner's last
    // day. A length of 0 occupies nothing and is free even at day 500.
    kinds[2 + 5 * 1] = 2;
    kinds[2 + 5 * 2] = 0;
    Planner p;
    EXPECT_TRUE(p.span_is_free(kinds, 376, 1));
    EXPECT_FALSE(p.span_is_free(kinds, 377, 1));
    EXPECT_FALSE(p.span_is_free(kinds, -1, 1));
    EXPECT_TRUE(p.span_is_free(kinds, 500, 2));  // length 0
    EXPECT_TRUE(p.span_is_free(kinds, 10, 12));  // past the table: length 0
    // With day 11 taken, a two-day span from 10 collides on its second day, while one from 12
    // starts just after it.
    p.set_entry_head(11, std::uint64_t{3} << 32);
    EXPECT_FALSE(p.span_is_free(kinds, 10, 1));
    EXPECT_TRUE(p.span_is_free(kinds, 12, 1));
}

TEST(CoachReport, SameGroupEntries) {
    std::vector<YearTableEntry> entries(8);
    for (std::size_t i : {1u, 2u, 4u, 5u, 7u}) entries[i].word_f = 3;
    entries[6].word_f = 0xFFFD;  // -3
    // Entry 2 itself is left out and the list ends after three others, so entry 7 is dropped
    // although it has the same number. Entries 0 and 3 share 0, which is no group, and an index
    // past the end gives an empty list.
    EXPECT_EQ(cr::same_group_entries(entries, 2), (std::vector<std::size_t>{1, 4, 5}));
    EXPECT_EQ(cr::same_group_entries(entries, 7), (std::vector<std::size_t>{1, 2, 4}));
    EXPECT_TRUE(cr::same_group_entries(entries, 0).empty());
    EXPECT_TRUE(cr::same_group_entries(entries, 6).empty());
    EXPECT_TRUE(cr::same_group_entries(entries, 8).empty());
}

}  // namespace
}  // namespace qz
