/*
 * Checks the training code as conversions between raw bytes and values: a threshold table, the
 * block of training programs, the block of week plan entries, the week schedule and the packed
 * settings of a team. The round-trip tests build values, encode them, compare chosen bytes at
 * their offsets and decode again, so both directions are held to the same layout. The other tests
 * feed hand-made bytes or tables and look at the edges: one byte too few, extra bytes, full-length
 * texts and numbers on a limit. The last test holds the decoders to a small cost on a block far
 * larger than they need.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qz_core/players/training_plans.hpp"
#include "qz_core/world/rules/training.hpp"
#include "qz_core/world/team.hpp"
#include "support/cpu_time.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace training_plans_tests {

using training::TrainingProgram;
using training::WeekPlanEntry;

std::string repeated(char c, std::size_t n) { return std::string(n, c); }

// Units count upwards from first_unit, so each position holds its own number and a shifted or
// swapped unit shows in a comparison.
TrainingProgram program(std::string name, std::uint8_t first_unit) {
    TrainingProgram p;
    p.name = std::move(name);
    for (std::size_t k = 0; k < p.units.size(); ++k) p.units[k] = static_cast<std::uint8_t>(first_unit + k);
    return p;
}

// Row 0 climbs in steps of ten, row 5 holds 50 fourteen times, row 6 is all 0.
TrainingRules rules_with_thresholds(std::size_t bytes = 98) {
    TrainingRules t;
    // The 98 bytes are 7 rows of 14 thresholds, so row r starts at 14 * r. Row 5 covers bytes 70
    // to 83 and row 6 bytes 84 to 97.
    t.program_choice.assign(98, 0);
    const std::uint8_t row0[14] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 96, 97, 98, 99};
    std::copy(std::begin(row0), std::end(row0), t.program_choice.begin());
    std::fill_n(t.program_choice.begin() + 14 * 5, 14, 50);
    // Cutting happens last and from the end: 97 bytes leave row 6 with 13 thresholds and rows 0 to
    // 5 whole, while 0 bytes leave no row at all.
    t.program_choice.resize(bytes);
    return t;
}

TEST(TrainingRules, LevelForPicksTheFirstThresholdAboveTheValue) {
    struct Case {
        std::size_t table;
        std::uint8_t row, value, level;
    };
    // The level is the index of the first threshold strictly above the value. In row 0 the value
    // 55 passes 10 to 50 and stops at 60, index 5, while 10 is not above 10 and gives 1. With no
    // higher threshold the level is 14. A row that does not lie wholly in the table gives 0, but a
    // value above 99 gives 1 even then.
    const Case cases[] = {
        {98, 0, 5, 0},    {98, 0, 10, 1},  {98, 0, 55, 5},  {98, 0, 97, 12},
        {98, 0, 99, 14},  // no threshold above
        {98, 6, 0, 14},   // every threshold at the value
        {98, 5, 49, 0},   {98, 5, 50, 14},
        {98, 7, 3, 0},    // past the table
        {97, 6, 0, 0},    // the last row is one byte short
        {97, 5, 49, 0},   {97, 5, 60, 14},
        {98, 0, 100, 1},  {98, 6, 109, 1}, {98, 7, 104, 1}, {0, 3, 100, 1},  // above 99, whatever the row
        {98, 0, 255, 1},
    };
    for (const Case& c : cases) {
        const TrainingRules t = rules_with_thresholds(c.table);
        EXPECT_EQ(training::level_for(t, c.row, c.value), c.level) << "table " << c.table << " row " << int(c.row) << " value "
                                                         << int(c.value);
    }
}

TEST(TrainingPrograms, NameOfThirtyBytesDecodesWholeAndEncodesTo29) {
    // A record is 51 bytes: 30 for the name, then 21 units of one byte each. Eighteen records make
    // the 918 bytes of a block.
    std::vector<std::uint8_t> block(training::kProgramBlockSize, 0);
    std::fill_n(block.begin(), 30, std::uint8_t{'A'});
    block[29] = 0xFC;  // u-umlaut
    block[30] = 7;
    const auto programs = training::decode_programs(block);
    ASSERT_EQ(programs.size(), 18u);
    // The single byte 0xFC becomes two bytes of UTF-8, so the decoded name is 31 bytes long
    // although its field has 30.
    EXPECT_EQ(programs[0].name, repeated('A', 29) + "\xC3\xBC");
    EXPECT_EQ(programs[0].units[0], 7);

    const auto encoded = training::encode_programs(programs);
    ASSERT_EQ(encoded.size(), 918u);
    EXPECT_TRUE(std::all_of(encoded.begin(), encoded.begin() + 29, [](std::uint8_t b) { return b == 'A'; }));
    EXPECT_EQ(encoded[29], 0);  // the 30th character is cut, a NUL ends the name
    EXPECT_EQ(encoded[30], 7);
    EXPECT_EQ(training::decode_programs(encoded)[0].name, repeated('A', 29));
}

TEST(TrainingPrograms, EncodingKeepsEighteenAndZeroesTheRest) {
    std::vector<TrainingProgram> twenty;
    // Two programs more than a block can hold. The names and first units both follow i, so a
    // dropped or reordered program would be noticed.
    for (int i = 0; i < 20; ++i) twenty.push_back(program("P" + std::to_string(i), static_cast<std::uint8_t>(i)));
    const auto all = training::decode_programs(training::encode_programs(twenty));
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(all, std::vector<TrainingProgram>(twenty.begin(), twenty.begin() + 18));

    const auto three = training::encode_programs(std::vector<TrainingProgram>(twenty.begin(), twenty.begin() + 3));
    ASSERT_EQ(three.size(), 918u);
    // Three records fill bytes 0 to 152, and the 15 unused ones behind them must be zero rather
    // than left out.
    EXPECT_TRUE(std::all_of(three.begin() + 3 * 51, three.end(), [](std::uint8_t b) { return b == 0; }));
    // Program 2 starts at byte 102, its units at 132, and the last of the 21 at 152. Its units run
    // from 2, so that one is 2 + 20 = 22.
    EXPECT_EQ(three[2 * 51 + 30 + 20], 22);  // program 2's last unit
}

TEST(TrainingPrograms, DefaultProgramsAreTheRulesBlockDecoded) {
    std::vector<TrainingProgram> programs;
    for (int i = 0; i < 18; ++i) programs.push_back(program("Default " + std::to_string(i), static_cast<std::uint8_t>(i)));
    TrainingRules rules;
    // The rules keep the default programs in the same encoded form. The names here are short
    // enough to come back uncut, which makes the plain comparison valid.
    rules.default_program_bytes = training::encode_programs(programs);
    EXPECT_EQ(training::default_programs(rules), programs);
}

TEST(TrainingPrograms, DecodingStopsAtTheFirstRecordThatDoesNotFit) {
    const std::vector<std::uint8_t> block(918, 1);
    const std::span<const std::uint8_t> all(block);
    struct Case {
        std::size_t bytes, programs;
    };
    // Only whole records count. With 152 bytes two records end at 102 and the third would need
    // 153; with 917 bytes the eighteenth is one byte short.
    for (const Case c : {Case{0, 0}, Case{50, 0}, Case{51, 1}, Case{152, 2}, Case{917, 17}, Case{918, 18}}) {
        EXPECT_EQ(training::decode_programs(all.first(c.bytes)).size(), c.programs) << c.bytes;
    }
    // There is room for 39 records in 2000 bytes, so here the limit of 18 decides and not the
    // length.
    const std::vector<std::uint8_t> longer(2000, 1);
    EXPECT_EQ(training::decode_programs(longer).size(), 18u);
}

TEST(TrainingPrograms, SanitizeTakesOnlyWholeBlocksAndCapsUnits) {
    // Unlike decoding, this needs exactly 918 bytes. One whole record (51) and two whole blocks
    // (1836) are refused just like lengths that are off by one.
    for (const std::size_t n : {0u, 51u, 917u, 919u, 1836u}) {
        EXPECT_FALSE(training::sanitize_programs(std::vector<std::uint8_t>(n, 0)).has_value()) << n;
    }
    // The changed bytes sit on the field borders: 29 is the last name byte, 30 the first unit and
    // 50 the last unit of record 0. Capping one byte too early or too late would alter a name or
    // miss a unit.
    std::vector<std::uint8_t> block(918, 0);
    block[0] = 200;               // a name byte stays as it is
    block[29] = 255;
    block[30] = 39;               // units above 38 become 38
    block[50] = 255;
    block[17 * 51 + 30] = 38;     // 38 and below stay
    block[17 * 51 + 31] = 11;
    const auto clean = training::sanitize_programs(block);
    ASSERT_TRUE(clean.has_value());
    std::vector<std::uint8_t> expected = block;
    expected[30] = 38;
    expected[50] = 38;
    EXPECT_EQ(*clean, expected);
}

TEST(TrainingPlans, PlanBlocksOfAtLeast2900BytesDecode) {
    // An encoded block has 50 entries of 58 bytes, so the last two of these 52 must be dropped.
    std::vector<WeekPlanEntry> entries(52);
    for (std::size_t j = 0; j < entries.size(); ++j) {
        WeekPlanEntry& e = entries[j];
        e.name = "Week " + std::to_string(j);
        e.note = "n" + std::to_string(j);
        e.word_a = static_cast<std::uint16_t>(0x1234 + j);
        e.word_b = static_cast<std::uint16_t>(0xFE00 + j);
        e.byte_a = static_cast<std::uint8_t>(j);
        e.byte_b = 1;
        e.byte_c = 2;
        e.byte_d = 255;
    }
    std::vector<std::uint8_t> block = training::encode_plan_entries(entries);
    ASSERT_EQ(block.size(), 2900u);
    // Entry 3 has word_a = 0x1234 + 3 = 0x1237, stored low byte first at offset 4 of the entry.
    EXPECT_EQ(block[58 * 3 + 4], 0x37);  // word_a little-endian
    EXPECT_EQ(block[58 * 3 + 5], 0x12);

    block.resize(3000, 0xAB);  // bytes past 2900 are not read
    const auto decoded = training::decode_plan_entries(block);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, std::vector<WeekPlanEntry>(entries.begin(), entries.begin() + 50));

    // One missing byte refuses the whole block. No shorter list of 49 entries comes back, as it
    // would with programs.
    block.resize(2899);
    EXPECT_FALSE(training::decode_plan_entries(block).has_value());
    EXPECT_FALSE(training::decode_plan_entries({}).has_value());
}

TEST(TrainingPlans, TextsAreCutTo29And19Bytes) {
    WeekPlanEntry e;
    e.name = repeated('n', 40);
    e.note = repeated('o', 25);
    const auto block = training::encode_plan_entries(std::vector<WeekPlanEntry>{e});
    // Within an entry the name takes 30 bytes from offset 8 and the note 20 bytes from offset 38,
    // which ends the entry at 58. The last byte of each field is kept for the NUL.
    EXPECT_EQ(block[8 + 28], 'n');
    EXPECT_EQ(block[8 + 29], 0);
    EXPECT_EQ(block[38 + 18], 'o');
    EXPECT_EQ(block[38 + 19], 0);
    EXPECT_TRUE(std::all_of(block.begin() + 58, block.end(), [](std::uint8_t b) { return b == 0; }));
    const auto back = training::decode_plan_entries(block);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)[0].name, repeated('n', 29));
    EXPECT_EQ((*back)[0].note, repeated('o', 19));

    // Stored without a NUL, a field is read whole (30 and 20 bytes).
    std::vector<std::uint8_t> raw(2900, 'x');
    const auto full = training::decode_plan_entries(raw);
    ASSERT_TRUE(full.has_value());
    // Entry 49 is the last one, and its note ends exactly at byte 2900, so a text without a NUL
    // must stop at its field's width.
    EXPECT_EQ((*full)[49].name, repeated('x', 30));
    EXPECT_EQ((*full)[49].note, repeated('x', 20));
}

TEST(TrainingPlans, SetWeekSlotsKeepsThePastDaysOfTheRunningWeek) {
    training::WeekSlots week{};
    for (std::size_t d = 0; d < 7; ++d) week[d] = {static_cast<std::uint8_t>(d), 11, static_cast<std::uint8_t>(30 + d)};
    training::WeekSchedule before{};
    // No slot of the week holds 99, so a cell that still reads 99 was not written.
    for (auto& row : before) row.fill(99);

    struct Case {
        std::size_t row;
        std::uint32_t start;
        std::size_t first_copied;  // 7: nothing copied
    };
    // Row 0 is the running week and is copied from the start day on; a start of 7 or more copies
    // nothing. Rows 1 to 5 ignore the start and take all seven days. Row 6 does not exist and must
    // leave the schedule unchanged.
    for (const Case c : {Case{0, 4, 4}, Case{0, 0, 0}, Case{0, 6, 6}, Case{0, 7, 7}, Case{0, 200, 7}, Case{2, 4, 0},
                         Case{5, 6, 0}, Case{6, 0, 7}}) {
        training::WeekSchedule s = before;
        training::set_week_slots(s, c.row, week, c.start);
        training::WeekSchedule expected = before;
        for (std::size_t d = c.first_copied; d < 7 && c.row < 6; ++d) {
            // A day takes three bytes of its row, so a start on day 4 leaves bytes 0 to 11 as they
            // were.
            std::copy(week[d].begin(), week[d].end(), expected[c.row].begin() + 3 * d);
        }
        EXPECT_EQ(s, expected) << "row " << c.row << " start " << c.start;
    }
}

TEST(TrainingPlans, CostClassByAmountAndFlags) {
    struct Case {
        std::int32_t amount;
        bool first, second;
        std::uint8_t cls;
    };
    // The second flag decides first and gives 0 whatever else is set, then the first flag gives 4.
    // Only without both does the amount count, with steps at 50,000, 100,000 and 150,000 that
    // belong to the higher class.
    const Case cases[] = {
        {-5, false, false, 1},      {0, false, false, 1},       {49'999, false, false, 1},
        {50'000, false, false, 2},  {99'999, false, false, 2},  {100'000, false, false, 3},
        {149'999, false, false, 3}, {150'000, false, false, 4}, {2'000'000'000, false, false, 4},
        {0, true, false, 4},        {-1, true, false, 4},       {0, false, true, 0},
        {500'000, true, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(training::cost_class(c.amount, c.first, c.second), c.cls) << c.amount << c.first << c.second;
    }
}

TEST(TrainingPlans, TeamTrainingSettingsUnpackTheWordAndTwoBytes) {
    Team t;
    // w = 0b0101'110'011'010'001 ... bits 12..14 = 5, 6..8 = 3, 3..5 = 2, 0..2 = 1, bits 9..11 set.
    const std::uint16_t w = (5u << 12) | (7u << 9) | (3u << 6) | (2u << 3) | 1u;
    testkit::put_u16(t, 168, w);
    testkit::put_u8(t, 165, 44);
    testkit::put_u8(t, 167, 9);
    // The fields do not follow the bit order: bits 12..14, byte 165, bits 0..2, bits 6..8, bits
    // 3..5, byte 167. Bits 9..11 are set but belong to no field, so a mask that is too wide would
    // give a wrong number.
    EXPECT_EQ(training::training_settings(t), (TrainingSettings{5, 44, 1, 3, 2, 9}));
}

TEST(TrainingPlans, ForgedMegabyteBlocksCostLittle) {
    constexpr std::size_t kMegabyte = 1 << 20;
    const std::vector<std::uint8_t> forged(kMegabyte, 0xFF);
    // Beside a plain pass over the same megabyte, in this process: the decoders read their
    // fixed rows, not the block.
    std::size_t seen = 0;
    const double ratio = testkit::cost_ratio_to_plain_pass(forged, [&] {
        seen = training::decode_programs(forged).size();
        // The megabyte is not 918 bytes long, so this is refused and adds 0 to the sum.
        seen += training::sanitize_programs(forged).has_value();
        seen += training::decode_plan_entries(forged)->size();
    });
    EXPECT_LT(ratio, 0.4);  // about 0.01 optimised, 0.07 with the sanitizers
    EXPECT_EQ(seen, 18u + 0u + 50u);
}

}  // namespace training_plans_tests
}  // namespace qz
