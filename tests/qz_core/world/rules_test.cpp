/*
 * Checks that load_exe_tables takes each rule table from the right address of an executable, with
 * the right width, count and stop rule. The fake executable is filled with a pattern computed from
 * the address, so the pattern helpers can work out what a table must hold. Tests of stop rules,
 * texts and flags poke their own bytes over that pattern before image_of parses the file and
 * tables_of loads the tables from it. The last tests leave a hole in the file, or nearly all of it
 * out, and check which read fails first and ends the load.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qz_core/world/rules.hpp"
#include "qz_core/world/rules/page_texts.hpp"
#include "qz_core/world/rules/presale_tables.hpp"
#include "qz_files/exe.hpp"
#include "support/pe_builder.hpp"

namespace qz {
namespace {

using testkit::PeBuilder;
using testkit::pattern_byte;
using testkit::pattern_u16;
using testkit::pattern_u32;

using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::uint16_t>;
using Longs = std::vector<std::uint32_t>;

// Throws instead of asserting, because gtest's ASSERT macros cannot be used in a function that
// returns a value. gtest catches the exception and fails the running test with its message.
ExeImage image_of(const std::function<void(PeBuilder&)>& pokes = {}) {
    auto image = ExeImage::parse(testkit::fake_classic_exe(pokes));
    if (!image) throw std::runtime_error(image.error().message);
    return std::move(*image);
}

// The image is a temporary that is gone once the tables are returned, so the tests rely on
// RuleTables holding its data itself. Tests that also need the image call image_of and
// load_exe_tables themselves.
RuleTables tables_of(const std::function<void(PeBuilder&)>& pokes = {}) {
    auto tables = load_exe_tables(image_of(pokes));
    if (!tables) throw std::runtime_error(tables.error().message);
    return std::move(*tables);
}

Bytes pattern_bytes(std::uint32_t va, std::size_t n) {
    Bytes out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(pattern_byte(va + static_cast<std::uint32_t>(i)));
    return out;
}
// Addresses go up by the entry's width, 2 here and 4 in pattern_longs. A table read with another
// width therefore stops matching after its first entry at the latest.
Words pattern_words(std::uint32_t va, std::size_t n) {
    Words out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(pattern_u16(va + 2 * static_cast<std::uint32_t>(i)));
    return out;
}
Longs pattern_longs(std::uint32_t va, std::size_t n) {
    Longs out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(pattern_u32(va + 4 * static_cast<std::uint32_t>(i)));
    return out;
}
// Low halves of n u32 (or of n 4-byte steps of a byte table).
Words pattern_lows(std::uint32_t va, std::size_t n) {
    // The step is four bytes but only two are taken, so the upper two bytes of each entry play no
    // part in the expected value.
    Words out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(pattern_u16(va + 4 * static_cast<std::uint32_t>(i)));
    return out;
}
// Rows follow each other without padding: row r starts at va + r * width.
std::vector<Bytes> pattern_rows(std::uint32_t va, std::size_t rows, std::size_t width) {
    std::vector<Bytes> out;
    for (std::size_t r = 0; r < rows; ++r) {
        out.push_back(pattern_bytes(va + static_cast<std::uint32_t>(r * width), width));
    }
    return out;
}
std::vector<U16Triple> pattern_triples(std::uint32_t va, std::size_t n) {
    // A triple takes six bytes, so four of them fill 24. That is the distance between the four
    // term tables: 0x8ABB10 + 3 * 24 = 0x8ABB58 for the last.
    const Words w = pattern_words(va, 3 * n);
    std::vector<U16Triple> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back({w[3 * i], w[3 * i + 1], w[3 * i + 2]});
    return out;
}

// Every table of the fake executable is the address pattern, so each member must hold the
// pattern at its own address and have its own count: a wrong address, width or count shows.
TEST(LoadExeTables, MembersHoldThePatternAtTheirAddresses) {
    const RuleTables t = tables_of();

    // Several of these tables adjoin, so a count that is too large would run into the next one.
    // The 8 * 24 = 192 bytes here end at 0x8AC920, where position_thresholds starts; its 192 bytes
    // end at role_up, which is followed by role_down and the two rank tables.
    EXPECT_EQ(t.place_target_rows, pattern_rows(0x8AC860, 8, 24));
    EXPECT_EQ(t.jobs.rank_top_league, pattern_words(0x8AC9F8, 12));
    EXPECT_EQ(t.jobs.rank_other_leagues, pattern_words(0x8AC9F8 + 24, 12));
    EXPECT_EQ(t.jobs.term_tables[0], pattern_triples(0x8ABB10, 4));
    EXPECT_EQ(t.jobs.term_tables[3], pattern_triples(0x8ABB58, 4));
    EXPECT_EQ(t.position_thresholds, pattern_rows(0x8AC920, 8, 24));
    EXPECT_EQ(t.jobs.role_up, pattern_bytes(0x8AC9E0, 12));
    EXPECT_EQ(t.jobs.role_down, pattern_bytes(0x8AC9EC, 12));
    EXPECT_EQ(t.country_values, pattern_words(0x89DD50, 12));
    EXPECT_EQ(t.level_percentages, pattern_words(0x8A0248, 24));
    EXPECT_EQ(t.club_phrases, pattern_longs(0x8A8AF0, 100));
    EXPECT_EQ(t.nation_crest_names.size(), 117u);

    EXPECT_EQ(t.navigation_bar.positions, pattern_words(0x8A364C, 19));
    EXPECT_EQ(t.navigation_bar.label_texts, pattern_longs(0x8A3560, 19));
    // Only the count is checked here, as the flags are not the table's own values. FlagsTables
    // checks how they are derived.
    ASSERT_EQ(t.navigation_bar.needs_club.size(), 19u);

    EXPECT_EQ(t.discipline.fine_thresholds, pattern_words(0x8817F0, 15));
    EXPECT_EQ(t.discipline.flag_group_masks, pattern_longs(0x8AC7C0, 32));
    ASSERT_EQ(t.medical_flags.size(), 95u);
    // The records are ten bytes long and the flag is byte 6, true for any value but 0.
    for (std::size_t i = 0; i < 95; ++i) {
        EXPECT_EQ(t.medical_flags[i], pattern_byte(0x8AC340 + 10 * static_cast<std::uint32_t>(i) + 6) != 0);
    }
    EXPECT_EQ(t.tactics.code_to_position, pattern_words(0x88AC2C, 7));
    EXPECT_EQ(t.tactics.position_to_code, pattern_words(0x88AC3C, 5));
    EXPECT_EQ(t.tactics.texts_3737, pattern_words(0x88AC08, 7));
    EXPECT_EQ(t.tactics.texts_3738, pattern_words(0x88AC20, 5));
    EXPECT_EQ(t.tactics.texts_3739, pattern_words(0x88AC48, 5));
    EXPECT_EQ(t.tactics.texts_3756, pattern_words(0x88AC18, 4));

    EXPECT_EQ(t.training_bytes_a, pattern_bytes(0x8AA4E4, 16));
    EXPECT_EQ(t.training_bytes_b, pattern_bytes(0x8AA4F4, 16));
    EXPECT_EQ(t.individual_training_words, pattern_lows(0x88B1E0, 5));
    EXPECT_EQ(t.training_values, pattern_words(0x88B1F4, 10));

    ASSERT_EQ(t.year_table.size(), 26u);
    ASSERT_EQ(t.camp_place_texts.size(), 26u);
    // The first, a middle and the last of the 26 rows are enough to fix the 56-byte step: one byte
    // of error per row would put row 25 off by 25 bytes.
    for (std::uint32_t i : {0u, 7u, 25u}) {
        const std::uint32_t at = 0x8AB318 + 56 * i;
        const YearTableEntry& e = t.year_table[i];
        EXPECT_EQ(e.first_byte, pattern_byte(at));
        EXPECT_EQ(e.third_byte, pattern_byte(at + 2));
        EXPECT_EQ(e.fourth_byte, pattern_byte(at + 4));  // byte 3 is skipped
        EXPECT_EQ(e.fifth_byte, pattern_byte(at + 5));
        EXPECT_EQ(e.word_a, pattern_u16(at + 6));
        EXPECT_EQ(e.word_d, pattern_u16(at + 12));
        EXPECT_EQ(e.word_e, pattern_u16(at + 16));  // 14 is the sign word
        EXPECT_EQ(e.word_f, pattern_u16(at + 18));
        EXPECT_EQ(e.word_g, pattern_u16(at + 54));
        // The word is compared as a signed number, so 0 and values from 0x8000 up both give false.
        EXPECT_EQ(e.positive, static_cast<std::int16_t>(pattern_u16(at + 14)) > 0);
        // The place texts are a second view of the same rows and must stay equal to the word at
        // byte 54 of each.
        EXPECT_EQ(t.camp_place_texts[i], e.word_g);
    }
    EXPECT_EQ(t.planner_kinds, pattern_bytes(0x8A8140, 60));
    EXPECT_EQ(t.planner_texts_a, pattern_words(0x882B4C, 7));
    EXPECT_EQ(t.planner_texts_b, pattern_words(0x882B5C, 6));
    EXPECT_EQ(t.camp_words_a, pattern_lows(0x88B72C, 21));
    EXPECT_EQ(t.camp_words_b, pattern_lows(0x88B780, 5));
    // This table overlaps others on purpose of the check: it starts at the last byte of
    // place_target_rows (0x8AC860 + 191) and its 384 bytes run over position_thresholds, the role
    // tables and the rank tables.
    EXPECT_EQ(t.settlement_bytes, pattern_bytes(0x8AC91F, 384));

    ASSERT_EQ(t.merchandise.size(), 69u);
    for (std::uint32_t i : {0u, 68u}) {
        // A row takes 28 bytes. w0, w1 and w4 take the low two bytes of their four-byte places, w2
        // and w3 all four.
        const std::uint32_t at = 0x890180 + 28 * i;
        const MerchandiseRow& m = t.merchandise[i];
        EXPECT_EQ(m.w0, pattern_u16(at));
        EXPECT_EQ(m.w1, pattern_u16(at + 4));
        EXPECT_EQ(m.w2, pattern_u32(at + 8));
        EXPECT_EQ(m.w3, pattern_u32(at + 12));
        EXPECT_EQ(m.w4, pattern_u16(at + 16));
    }
    // The map is keyed by the text's address in the executable, and it must hold these two entries
    // and no more.
    ASSERT_EQ(t.texts.size(), 2u);
    EXPECT_TRUE(t.texts.count(0x882F2C));
    EXPECT_TRUE(t.texts.count(0x882F88));
}

TEST(LoadExeTables, LoadersOfTheOwningModulesHoldThePattern) {
    const RuleTables t = tables_of();

    const ScreenTextTables& s = t.screen_texts;
    EXPECT_EQ(s.ids_8a8550, pattern_lows(0x8A8550, 16));
    EXPECT_EQ(s.ids_8a84b8, pattern_lows(0x8A84B8, 11));
    EXPECT_EQ(s.ids_88885c, pattern_lows(0x88885C, 4));
    EXPECT_EQ(s.ids_8a8758, pattern_lows(0x8A8758, 100));
    EXPECT_EQ(s.words_888870, pattern_words(0x888870, 224));
    // Entries that are texts are only counted here, since the pattern gives no useful text to
    // compare. TextsFromAddressTables pokes real strings for them.
    EXPECT_EQ(s.texts_8a23b0.size(), 800u);
    EXPECT_EQ(s.words_8a8c7e, pattern_words(0x8A8C7E, 40));
    EXPECT_EQ(s.ids_888b38, pattern_lows(0x888B38, 32));
    EXPECT_EQ(s.values_888bfc, pattern_longs(0x888BFC, 3));

    EXPECT_EQ(t.market.grade_limits, pattern_longs(0x8768C8, 4));
    EXPECT_EQ(t.market.grades, pattern_longs(0x878C50, 5));
    EXPECT_EQ(t.market_tables.months, pattern_bytes(0x89E220, 13));
    EXPECT_EQ(t.market_tables.words, pattern_words(0x89E230, 5));
    EXPECT_EQ(t.market_tables.tickets.price_level_words, pattern_longs(0x8A7B30, 4));
    EXPECT_EQ(t.market_tables.tickets.cup_rounds, pattern_bytes(0x8A5E10, 1024));
    // The 128 words start inside cup_rounds, 780 bytes after its beginning, so the two members
    // read partly the same bytes with different widths.
    EXPECT_EQ(t.market_tables.tickets.country_kind_flags, pattern_words(0x8A611C, 128));
    ASSERT_EQ(t.market_tables.column_values.size(), 69u);
    // This is the column at byte 8 of the 28-byte merchandise rows (0x890180 + 8), so value 1 is
    // the same number as w2 of row 1.
    EXPECT_EQ(t.market_tables.column_values[1], pattern_u32(0x890188 + 28));

    const TrainingRules& tr = t.training;
    ASSERT_EQ(tr.groups.size(), 7u);
    for (std::uint32_t a = 0; a < 7; ++a) {
        // The groups have different lengths, which the fake executable states in
        // kFakeTrainingItemCounts. Indexing the items before this check holds could run past the
        // end of a vector.
        ASSERT_EQ(tr.groups[a].items.size(), testkit::kFakeTrainingItemCounts[a]);
        EXPECT_EQ(tr.groups[a].pair[0], pattern_u32(0x88B6BC + 8 * a));
        EXPECT_EQ(tr.groups[a].pair[1], pattern_u32(0x88B6BC + 8 * a + 4));
        for (std::uint32_t k = 0; k < tr.groups[a].items.size(); ++k) {
            // A group's record takes 80 bytes and an item 8, with one byte used at 0 and one at 4.
            // Item 3 of group 2 is thus at 0x88B818 + 160 + 24 = 0x88B8D0.
            const std::uint32_t at = 0x88B818 + 80 * a + 8 * k;
            EXPECT_EQ(tr.groups[a].items[k][0], pattern_byte(at));
            EXPECT_EQ(tr.groups[a].items[k][1], pattern_byte(at + 4));
        }
    }
    EXPECT_EQ(tr.list_a, pattern_lows(0x8A88D8, 40));
    EXPECT_EQ(tr.list_b, pattern_lows(0x8A8978, 40));
    EXPECT_EQ(tr.list_c, pattern_lows(0x88B354, 7));
    // This value follows directly after the seven four-byte entries of list_c (0x88B354 + 28).
    // Unlike them it keeps all 32 bits.
    EXPECT_EQ(tr.single, pattern_u32(0x88B370));
    EXPECT_EQ(tr.list_d, pattern_lows(0x88B420, 7));
    EXPECT_EQ(tr.bytes_a, pattern_bytes(0x88B2B8, 155));
    EXPECT_EQ(tr.six_values, pattern_lows(0x88B53C, 6));
    EXPECT_EQ(tr.default_program_bytes, pattern_bytes(0x8AAD90, 918));
    EXPECT_EQ(tr.program_choice, pattern_bytes(0x8AB1F0, 98));
    EXPECT_EQ(tr.bytes_b, pattern_bytes(0x89DEC8, 120));

    EXPECT_EQ(t.statistics.bytes, pattern_bytes(0x876D86, 182));
    EXPECT_EQ(t.statistics.words, pattern_words(0x8A3820, 11));
    EXPECT_EQ(t.search.texts, pattern_lows(0x885C5C, 8));
    EXPECT_EQ(t.stadium.templates, pattern_rows(0x889BF0, 3, 208));
    EXPECT_EQ(t.stadium.prices, pattern_rows(0x889E60, 5, 8));

    const ValueRules& v = t.value;
    // The floating point members are only counted here. FloatingPointDecodesExactly compares their
    // bits.
    EXPECT_EQ(v.strength_values.size(), 14u);
    EXPECT_EQ(v.position_factors.size(), 11u);
    EXPECT_EQ(v.field_ability_bonuses, pattern_bytes(0x8A76B0, 16));
    EXPECT_EQ(v.goalkeeper_ability_bonuses, pattern_bytes(0x8A76C0, 9));
    EXPECT_EQ(v.trait_bonuses_a, pattern_bytes(0x8A76D0, 16));
    EXPECT_EQ(v.trait_bonuses_b, pattern_bytes(0x8A76F0, 16));
    // The same address as the goalkeeper bonuses, read to 16 bytes instead of 9. The two counts
    // must not be made equal, although the first nine bytes are shared.
    EXPECT_EQ(v.further_a, pattern_bytes(0x8A76C0, 16));
    EXPECT_EQ(v.further_b, pattern_bytes(0x8A76E0, 16));
    EXPECT_EQ(v.year_weights, pattern_words(0x8A77B8, 6));
    EXPECT_EQ(v.months, pattern_bytes(0x89E220, 13));

    const ContractRules& c = t.contract;
    EXPECT_EQ(c.age_coefficients.size(), 4u);
    EXPECT_EQ(c.year_weights.size(), 3u);
    EXPECT_EQ(c.strength_salaries, pattern_words(0x8A7700, 16));
    EXPECT_EQ(c.position_factors.size(), 11u);
    // The contract rules read two neighbouring 16-byte tables as one of 32 here: the field ability
    // bonuses at 0x8A76B0 and further_a at 0x8A76C0. trait_bonuses_a below likewise takes in
    // further_b.
    EXPECT_EQ(c.ability_bonuses, pattern_bytes(0x8A76B0, 32));
    EXPECT_EQ(c.trait_bonuses_a, pattern_bytes(0x8A76D0, 32));
    EXPECT_EQ(c.trait_bonuses_b, pattern_bytes(0x8A76F0, 16));
    EXPECT_EQ(c.months, pattern_bytes(0x89E220, 13));
}

// The members the tests above check only by size or not at all: each must still hold the
// pattern of its own address.
TEST(LoadExeTables, RemainingMembersHoldThePatternAtTheirAddresses) {
    // The image is kept in a variable because PresaleTables is loaded from it separately, further
    // down.
    const ExeImage image = image_of();
    auto tables = load_exe_tables(image);
    ASSERT_TRUE(tables);
    const RuleTables& t = *tables;

    const ScreenTextTables& s = t.screen_texts;
    EXPECT_EQ(s.ids_8a8590, pattern_lows(0x8A8590, 16));
    EXPECT_EQ(s.ids_8a8538, pattern_lows(0x8A8538, 5));
    EXPECT_EQ(s.ids_888aa4, pattern_lows(0x888AA4, 5));
    EXPECT_EQ(s.ids_8887e0, pattern_lows(0x8887E0, 16));
    EXPECT_EQ(s.ids_888820, pattern_lows(0x888820, 9));
    EXPECT_EQ(s.ids_8a8468, pattern_lows(0x8A8468, 11));
    EXPECT_EQ(s.words_888c08, pattern_words(0x888C08, 4));
    EXPECT_EQ(s.words_888c10, pattern_words(0x888C10, 6));
    EXPECT_EQ(s.ids_8a8734, pattern_lows(0x8A8734, 4));

    // The first row of every pattern list: its words 2 to 4 sit 4 bytes into the list.
    const AutolineupTables& a = t.lineup.autolineup;
    struct List {
        const std::vector<AutolineupRowList>* lists;
        std::vector<std::uint32_t> addresses;
    };
    // The same addresses appear under more than one member: table_d ends with the three defence
    // lists, and table_e contains the five midfield lists after its first entry. The order of the
    // addresses is the order of the lists in the member.
    const List lists[] = {
        {&a.defence, {0x8776B8, 0x8777A8, 0x877840}},
        {&a.midfield, {0x877890, 0x877A88, 0x877C80, 0x877FF8, 0x8782C8}},
        {&a.table_d, {0x877530, 0x8775C8, 0x8776B8, 0x8777A8, 0x877840}},
        {&a.table_e, {0x877860, 0x877890, 0x877A88, 0x877C80, 0x877FF8, 0x8782C8, 0x878498, 0x8784C4}},
    };
    for (const List& l : lists) {
        ASSERT_EQ(l.lists->size(), l.addresses.size());
        for (std::size_t i = 0; i < l.addresses.size(); ++i) {
            const std::uint32_t at = l.addresses[i];
            ASSERT_FALSE((*l.lists)[i].empty()) << std::hex << at;
            const AutolineupRow& row = (*l.lists)[i].front();
            for (std::uint32_t k = 0; k < 4; ++k) {
                // Word 0 of a row is its pair count, so the four keys are words 1 to 4, starting
                // at byte 2. They are signed.
                EXPECT_EQ(row.keys[k], static_cast<std::int16_t>(pattern_u16(at + 2 + 2 * k))) << std::hex << at;
            }
        }
    }

    // Every pair list starts with the pattern's first pair (no pattern word there is 0).
    const std::uint32_t pair_lists[6] = {0x885FB0, 0x885E10, 0x885EE8, 0x885D28, 0x885F20, 0x885D80};
    // The addresses stand in the order of the index in pair_lists, which is not the order in the
    // executable. Sorting them would compare each list with another one's start.
    for (std::size_t l = 0; l < 6; ++l) {
        ASSERT_FALSE(t.search.pair_lists[l].empty()) << l;
        EXPECT_EQ(t.search.pair_lists[l].front(),
                  (std::pair<std::uint32_t, std::uint32_t>{pattern_u32(pair_lists[l]),
                                                           pattern_u32(pair_lists[l] + 4)}));
    }
    ASSERT_FALSE(t.market.steps.empty());
    EXPECT_EQ(t.market.steps.front(),
              (std::pair<std::uint32_t, std::uint32_t>{pattern_u32(0x878C68), pattern_u32(0x878C6C)}));
    ASSERT_FALSE(t.tactics.amount_scale.segments.empty());
    EXPECT_EQ(t.tactics.amount_scale.segments.front(),
              (StepSegment{pattern_u32(0x88ABB0), static_cast<std::int32_t>(pattern_u32(0x88ABB4))}));

    auto presale = PresaleTables::load(image);
    ASSERT_TRUE(presale);
    const PresaleTables& p = *presale;
    for (std::uint32_t i = 0; i < 4; ++i) EXPECT_EQ(p.price_level_factors[i], pattern_u32(0x8ACC2C + 4 * i));
    for (std::uint32_t i = 0; i < 6; ++i) EXPECT_EQ(p.position_factors[i], pattern_u32(0x8AD370 + 4 * i));
    EXPECT_EQ(p.days_factors, pattern_words(0x8AD304, 7));
    EXPECT_EQ(p.attraction_values, pattern_words(0x8AD314, 64));
    // These are the 8 * 24 bytes that RuleTables keeps as position_thresholds, here in one flat
    // list.
    EXPECT_EQ(p.standing_rows, pattern_bytes(0x8AC920, 192));
    EXPECT_EQ(p.league_values, pattern_words(0x8AD2D4, 48));
    EXPECT_EQ(p.country_values, pattern_words(0x89DD50, 16));
    EXPECT_EQ(p.country_flags, pattern_bytes(0x89DDD8, 128));
    EXPECT_EQ(p.wide_flags, pattern_bytes(0x89E0B8, 128));
    EXPECT_EQ(p.pair_table, pattern_bytes(0x8ACE90, 256));
    for (std::uint32_t r = 0; r < 9; ++r) {
        for (std::uint32_t k = 0; k < 4; ++k) {
            // Each row holds four signed 32-bit values, so rows are 16 bytes apart.
            EXPECT_EQ(p.distance_rows[r][k], static_cast<std::int32_t>(pattern_u32(0x8AD420 + 16 * r + 4 * k)));
        }
    }
}

TEST(LoadExeTables, LineupRulesHoldThePattern) {
    const LineupRules l = tables_of().lineup;
    EXPECT_EQ(l.x_boundaries, pattern_words(0x8A4E40, 19));
    EXPECT_EQ(l.y_boundaries, pattern_words(0x8A4E68, 13));
    ASSERT_EQ(l.formations.size(), 7u);
    ASSERT_EQ(l.zones.size(), 20u);
    // A zone takes five bytes, so the last of the 20 starts at byte 19 * 5 = 95. The table ends at
    // byte 100, which is where zone_place_kinds begins.
    EXPECT_EQ(l.zones[19], (PitchZone{pattern_byte(0x8A4DC8 + 95), pattern_byte(0x8A4DC8 + 96),
                                      pattern_byte(0x8A4DC8 + 97), pattern_byte(0x8A4DC8 + 98),
                                      pattern_byte(0x8A4DC8 + 99)}));
    ASSERT_EQ(l.line_weights.size(), 13u);
    EXPECT_EQ(l.line_weights[0], pattern_u32(0x8A5258));
    // Entry 12 is 72 bytes in, a step of six bytes for a value of four. A step of four would read
    // byte 48 instead, and checking entry 0 alone would not show it.
    EXPECT_EQ(l.line_weights[12], pattern_u32(0x8A5258 + 72));
    EXPECT_EQ(l.ability_tables[0], pattern_triples(0x8A50D8, 16));
    // Sixteen triples take 96 bytes, so table 3 starts 3 * 96 = 288 bytes after table 0.
    EXPECT_EQ(l.ability_tables[3], pattern_triples(0x8A51F8, 16));
    EXPECT_EQ(l.zone_place_kinds, pattern_bytes(0x8A4E2C, 20));
    EXPECT_EQ(l.place_classes, pattern_bytes(0x89E23C, 21));
    EXPECT_EQ(l.first_place_kind_words, pattern_longs(0x8A84E4, 21));
    // The second table lies before the first one in the executable: its 21 * 4 = 84 bytes end at
    // 0x8A84E4, where the first begins.
    EXPECT_EQ(l.second_place_kind_words, pattern_longs(0x8A8490, 21));
    EXPECT_EQ(l.suitability_a, pattern_words(0x8A4EC0, 121));
    EXPECT_EQ(l.suitability_b, pattern_words(0x8A4FB8, 121));
    EXPECT_EQ(l.class_values, pattern_words(0x8A50AC, 11));
    EXPECT_EQ(l.text_ids, pattern_lows(0x89F918, 57));
    EXPECT_EQ(l.nation_table, pattern_bytes(0x89E0B8, 128));
    // Here only the count; FlagsTables checks which class values give true.
    ASSERT_EQ(l.class_is_ten.size(), 11u);
    EXPECT_EQ(l.autolineup.quotas, pattern_words(0x8784F0, 11));
    EXPECT_EQ(l.autolineup.defence.size(), 3u);
    EXPECT_EQ(l.autolineup.midfield.size(), 5u);
    EXPECT_EQ(l.autolineup.table_d.size(), 5u);
    EXPECT_EQ(l.autolineup.table_e.size(), 8u);
}

// A formation takes 54 bytes: ten for the name and eleven points of two words each. The words are
// not coordinates but indices into the x and y boundary lists, so both lists are poked too, to
// give known numbers.
TEST(LoadExeTables, FormationsNamesAndPoints) {
    const std::uint32_t f0 = 0x89E268, f1 = f0 + 54, f2 = f0 + 108;
    const RuleTables t = tables_of([&](PeBuilder& pe) {
        for (std::uint16_t i = 0; i < 19; ++i) pe.poke_u16(0x8A4E40 + 2 * i, static_cast<std::uint16_t>(100 + i));
        for (std::uint16_t i = 0; i < 13; ++i) pe.poke_u16(0x8A4E68 + 2 * i, static_cast<std::uint16_t>(-20 + i));
        // Exactly ten characters, so the name field is full. The name has to end there and not run
        // on into the first point's index.
        pe.poke_bytes(f0, Bytes{'4', '-', '4', '-', '2', ' ', 'f', 'l', 'a', 't'});  // no zero
        pe.poke_u8(f1, 0);
        pe.poke_cstr(f2, "3-5-2");
        for (std::uint16_t j = 0; j < 11; ++j) {
            // Point j takes x from entry j and y from entry j + 2: point 0 is (100, -20 + 2) =
            // (100, -18), point 10 is (110, -20 + 12) = (110, -8).
            pe.poke_u16(f0 + 10 + 4 * j, j);
            pe.poke_u16(f0 + 12 + 4 * j, static_cast<std::uint16_t>(j + 2));
        }
        // An index past its list gives 0 for that coordinate alone, and the other one is still
        // looked up: (19, 12) gives (0, -8) and (18, 13) gives (118, 0).
        pe.poke_u16(f1 + 10, 19).poke_u16(f1 + 12, 12);  // x past the list, y the last one
        pe.poke_u16(f1 + 14, 18).poke_u16(f1 + 16, 13);  // x the last one, y past the list
    });
    const auto& f = t.lineup.formations;
    EXPECT_EQ(f[0].name, "4-4-2 flat");
    EXPECT_EQ(f[1].name, "");
    EXPECT_EQ(f[2].name, "3-5-2");
    EXPECT_EQ(f[0].points[0], (PitchPoint{100, -18}));
    EXPECT_EQ(f[0].points[10], (PitchPoint{110, -8}));
    EXPECT_EQ(f[1].points[0], (PitchPoint{0, -8}));
    EXPECT_EQ(f[1].points[1], (PitchPoint{118, 0}));
}

TEST(LoadExeTables, StepScalesStopAtTheFirstZeroStep) {
    const RuleTables t = tables_of([](PeBuilder& pe) {
        // Bonus scale: the fourth pair has step 0.
        const std::uint32_t bonus[] = {10, 1, 100, 5, 1000, 0xFFFFFFF6u, 5000, 0, 9999, 7};
        // Pairs are a limit and a step. The step 0 after 5000 ends the scale, so the pair 9999, 7
        // behind it must not appear. The step 0xFFFFFFF6 is read as signed, -10.
        for (std::uint32_t i = 0; i < 10; ++i) pe.poke_u32(0x887C68 + 4 * i, bonus[i]);
        // Fine scale: no zero step in all ten pairs.
        for (std::uint32_t i = 0; i < 10; ++i) {
            // With no zero step the scale ends after ten pairs. The last limit uses all 32 bits to
            // show that limits, unlike steps, stay unsigned.
            pe.poke_u32(0x8817A0 + 8 * i, i == 9 ? 0xFFFFFFFFu : 100 * (i + 1));
            pe.poke_u32(0x8817A0 + 8 * i + 4, i + 1);
        }
        // Betting scale: four pairs, the first one already with step 0.
        pe.poke_u32(0x88D100, 50).poke_u32(0x88D104, 0);
    });
    EXPECT_EQ(t.discipline.bonus_scale.segments,
              (std::vector<StepSegment>{{10, 1}, {100, 5}, {1000, -10}}));
    ASSERT_EQ(t.discipline.fine_scale.segments.size(), 10u);
    EXPECT_EQ(t.discipline.fine_scale.segments[9], (StepSegment{0xFFFFFFFFu, 10}));
    // A zero step in the first pair leaves the scale without segments, which is a valid result and
    // no load error.
    EXPECT_TRUE(t.betting_scale.segments.empty());
    EXPECT_LE(t.tactics.amount_scale.segments.size(), 10u);
}

TEST(LoadExeTables, MarketStepsEndBeforeTheFirstZeroSecondWord) {
    const RuleTables t = tables_of([](PeBuilder& pe) {
        // Only the second word ends the list: {0, 7} is kept despite its leading 0, {8, 0} ends it
        // and is left out, and {9, 9} is never reached.
        const std::uint32_t w[] = {5, 6, 0, 7, 8, 0, 9, 9};
        for (std::uint32_t i = 0; i < 8; ++i) pe.poke_u32(0x878C68 + 4 * i, w[i]);
    });
    using P = std::pair<std::uint32_t, std::uint32_t>;
    EXPECT_EQ(t.market.steps, (std::vector<P>{{5, 6}, {0, 7}}));
}

TEST(LoadExeTables, TextsFromAddressTables) {
    const std::uint32_t inside = 0x8AFF00;
    const RuleTables t = tables_of([&](PeBuilder& pe) {
        pe.poke_cstr(inside, "Brasilien");
        pe.poke_u32(0x8A4AF8, inside);            // entry 0 names a string
        pe.poke_u32(0x8A4AF8 + 4, 0x00100000);    // entry 1: below the image base
        // No zero byte follows within the stored data, so the text is empty and not the two
        // letters that could be read. The bad address does not fail the load either.
        pe.poke_u32(0x8A4AF8 + 8, 0x8AFFFE);      // entry 2: runs past the stored data
        pe.poke_bytes(0x8AFFFE, Bytes{'x', 'y'});
        // The address points into the middle of a string: four bytes into Brasilien leaves ilien.
        // Using the last of the 800 entries also checks the end of the table.
        pe.poke_u32(0x8A23B0 + 4 * 799, inside + 4);  // last of the 800
        pe.poke_cstr(0x882F2C, "Kein Spieler");
        pe.poke_cstr(0x88664C, "");
        pe.poke_cstr(0x884990, "Vorlage %s");
    });
    EXPECT_EQ(t.nation_crest_names[0], "Brasilien");
    EXPECT_EQ(t.nation_crest_names[1], "");
    EXPECT_EQ(t.nation_crest_names[2], "");
    EXPECT_EQ(t.screen_texts.texts_8a23b0[799], "ilien");
    EXPECT_EQ(t.texts.at(0x882F2C), "Kein Spieler");
    EXPECT_EQ(t.screen_texts.strings[0], "");
    EXPECT_EQ(t.lineup.closing_text, "Vorlage %s");
}

// The private life's texts lie one after the other: one whose zero byte is not before the next
// one's address would read the next text (or other bytes) as its own, so it is empty and named.
TEST(LoadExeTables, APageTextThatRunsIntoTheNextIsEmptyAndNamed) {
    // strings are the five texts as loaded, and unended the addresses that page_texts reports for
    // the same image. Both are checked on each case because a text emptied by the load must also
    // be named.
    struct Case {
        const char* name;
        std::function<void(PeBuilder&)> pokes;
        std::array<std::string, 5> strings;
        std::vector<std::uint32_t> unended;
    };
    const std::vector<Case> cases = {
        {"each ends in its room, the second's zero on its last byte",
         [](PeBuilder& pe) {
             // The rooms are the distances between the addresses: 12, 8, 12 and 24 bytes. The
             // second text has seven characters, so its zero falls on 0x88665F, the eighth and
             // last byte of its room.
             pe.poke_cstr(0x88664C, "%s - %s %s").poke_cstr(0x886658, "%s (%s)").poke_cstr(0x886660, "%s %s %s");
             pe.poke_cstr(0x88666C, "noch nicht geboren").poke_cstr(0x886684, "%d Monate");
         },
         {"%s - %s %s", "%s (%s)", "%s %s %s", "noch nicht geboren", "%d Monate"},
         {}},
        {"the second's zero on the next address, the fourth without one",
         [](PeBuilder& pe) {
             // Eight letters fill the second room, leaving no place in it for a zero. The third
             // text starts right behind and must still be read whole, so one unended text does not
             // affect its neighbours.
             pe.poke_cstr(0x88664C, "Kopf").poke_bytes(0x886658, Bytes(8, 'x')).poke_cstr(0x886660, "%s %s %s");
             // The fourth room is filled in the same way, with 24 letters. The fifth text has no
             // next one to run into, so its 304 characters up to the zero are accepted in full.
             pe.poke_bytes(0x88666C, Bytes(24, 'y')).poke_bytes(0x886684, Bytes{'%', 'd', 'M', 'o'});
             pe.poke_bytes(0x886688, Bytes(300, 'z')).poke_u8(0x886688 + 300, 0);
         },
         {"Kopf", "", "%s %s %s", "", "%dMo" + std::string(300, 'z')},
         {0x886658, 0x88666C}},
    };
    for (const Case& c : cases) {
        const ExeImage image = image_of(c.pokes);
        const auto tables = load_exe_tables(image);
        ASSERT_TRUE(tables) << c.name;
        EXPECT_EQ(tables->screen_texts.strings, c.strings) << c.name;
        EXPECT_EQ(page_texts::unended(image), c.unended) << c.name;
    }
    EXPECT_EQ(page_texts::warning(std::vector<std::uint32_t>{0x886658, 0x88666C}),
              "brenlow3.exe: the private life's texts at 0x886658, 0x88666c do not end before the next text; they "
              "show empty");
    // With nothing to report the warning is an empty string.
    EXPECT_EQ(page_texts::warning({}), "");
}

TEST(LoadExeTables, ClosingTextWithoutZeroTakesAll128Bytes) {
    // This text has a fixed room of 128 bytes, and a missing zero means the whole room is text,
    // where a text from an address table would come out empty. Each byte 0xE4 becomes two bytes of
    // UTF-8, so 256 are expected.
    const RuleTables t = tables_of([](PeBuilder& pe) { pe.poke_bytes(0x884990, Bytes(128, 0xE4)); });
    std::string expected;
    for (int i = 0; i < 128; ++i) expected += "\xc3\xa4";  // a-umlaut
    EXPECT_EQ(t.lineup.closing_text, expected);
}

TEST(LoadExeTables, FlagsTables) {
    const RuleTables t = tables_of([](PeBuilder& pe) {
        // 0x100 has a zero low byte, so the second flag is true only if the whole four-byte entry
        // is tested.
        pe.poke_u32(0x8A3600, 0).poke_u32(0x8A3604, 0x100);
        pe.poke_u16(0x8A50AC, 10).poke_u16(0x8A50AE, 11).poke_u16(0x8A50B0, 0x010A);
        pe.poke_u8(0x89E0B8, 0).poke_u8(0x89E0B9, 1).poke_u8(0x89E0BA, 2);
        // Bytes 6 and 16 are the flag bytes of the first two ten-byte records.
        pe.poke_u8(0x8AC340 + 6, 0).poke_u8(0x8AC340 + 16, 9);
    });
    EXPECT_FALSE(t.navigation_bar.needs_club[0]);
    EXPECT_TRUE(t.navigation_bar.needs_club[1]);
    EXPECT_TRUE(t.lineup.class_is_ten[0]);
    EXPECT_FALSE(t.lineup.class_is_ten[1]);
    EXPECT_FALSE(t.lineup.class_is_ten[2]);  // only the whole word 10 counts
    EXPECT_EQ(t.lineup.class_values[0], 10);
    // The nation table keeps its bytes: the foreigner limit asks for a 1 exactly.
    EXPECT_EQ(t.lineup.nation_table[0], 0);
    EXPECT_EQ(t.lineup.nation_table[1], 1);
    EXPECT_EQ(t.lineup.nation_table[2], 2);
    EXPECT_FALSE(t.medical_flags[0]);
    EXPECT_TRUE(t.medical_flags[1]);
}

// Exact IEEE values, including ones without a short decimal form, a negative zero and a
// subnormal, so that any conversion other than taking the stored bits shows.
TEST(ValueAndContractRules, FloatingPointDecodesExactly) {
    // 14 values, as many as strength_values has. The other tables take them in another order,
    // doubled or negated, so that a table read from another's address does not match.
    const double d[] = {1.5,   0.1, -2.75, 1e300, -0.0, 4.9406564584124654e-324,
                        100000.0, 3.0, 0.3, 7.25, 1.0 / 3.0, 2.5, 0.0, 42.0};
    const float f[] = {0.1f, 1.25f, -0.5f, 3.4028235e38f, 1e-45f, 0.75f,
                       2.0f, 1.0f / 3.0f, 0.9f, 1.1f, -0.0f, 1.0f};
    const RuleTables t = tables_of([&](PeBuilder& pe) {
        for (std::uint32_t i = 0; i < 14; ++i) pe.poke_f64(0x8A7748 + 8 * i, d[i]);
        // The order is reversed against strength_values: factor 0 is d[13] = 42 and factor 10 is
        // d[3] = 1e300.
        for (std::uint32_t i = 0; i < 11; ++i) pe.poke_f64(0x8A7608 + 8 * i, d[13 - i]);
        for (std::uint32_t i = 0; i < 16; ++i) pe.poke_f64(0x8A77C8 + 8 * i, d[i % 14] * 2);
        for (std::uint32_t i = 0; i < 12; ++i) pe.poke_f32(0x8A7934 + 4 * i, f[i]);
        // The contract's factors start on the value rules' last factor: the tables overlap.
        for (std::uint32_t i = 1; i < 11; ++i) pe.poke_f64(0x8A7658 + 8 * i, -d[i]);
    });
    // Comparing bits is needed because == takes -0.0 and 0.0 as equal, so a lost sign would pass.
    auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
    auto fbits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
    for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(bits(t.value.strength_values[i]), bits(d[i])) << i;
    for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(bits(t.value.position_factors[i]), bits(d[13 - i]));
    for (std::size_t i = 0; i < 16; ++i) {
        // The 16 values form four rows of four, filled row by row: value 6 is row 1, column 2.
        EXPECT_EQ(bits(t.contract.age_coefficients[i / 4][i % 4]), bits(d[i % 14] * 2)) << i;
    }
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(fbits(t.contract.year_weights[i / 4][i % 4]), fbits(f[i])) << i;
    }
    // Factor 0 shares its eight bytes with the value rules' factor 10, poked as d[13 - 10] = d[3].
    // That is why the pokes for this table start at 1; one at 0 would change the other table.
    EXPECT_EQ(bits(t.contract.position_factors[0]), bits(d[3]));
    for (std::size_t i = 1; i < 11; ++i) EXPECT_EQ(bits(t.contract.position_factors[i]), bits(-d[i]));
}

TEST(Autolineup, PatternListStopRules) {
    const std::uint32_t list = 0x8776B8;  // first defence list, 15-word rows
    // A row of 15 words takes 30 bytes: the pair count, four keys, then (15 - 5) / 2 = 5 pairs.
    // Rows of 21 words have room for (21 - 5) / 2 = 8.
    auto row = [&](std::uint32_t r) { return list + 30 * r; };
    const ExeImage three = image_of([&](PeBuilder& pe) {
        // First keys 0 and 1 do not end the list. The next poke sets that of row 2 to -1, which
        // does, and row 2 itself still belongs to the result: three rows, not two.
        for (std::uint32_t r = 0; r < 3; ++r) pe.poke_u16(row(r) + 2, static_cast<std::uint16_t>(r));
        pe.poke_u16(row(2) + 2, 0xFFFF);
        pe.poke_u16(row(0), 0xFFFF);  // count -1: no pairs
        pe.poke_u16(row(1), 9);       // more than the row holds: 5 pairs
        pe.poke_u16(row(2), 2);
        // The last key, 0x9ABC, has its top bit set and must come back as 0x9ABC - 0x10000 =
        // -0x6544.
        pe.poke_u16(row(2) + 4, 0x1234).poke_u16(row(2) + 6, 0x5678).poke_u16(row(2) + 8, 0x9ABC);
        pe.poke_u16(row(2) + 10, 11).poke_u16(row(2) + 12, 12).poke_u16(row(2) + 14, 13).poke_u16(row(2) + 16, 14);
    });
    auto rows = autolineup::read_rows(three, list, 15);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_TRUE((*rows)[0].pairs.empty());
    EXPECT_EQ((*rows)[1].pairs.size(), 5u);
    // Pairs start at word 5, so pair 4 is words 13 and 14, at bytes 26 and 28. Those words were
    // not poked and still hold the pattern.
    EXPECT_EQ((*rows)[1].pairs[4], (WordPair{pattern_u16(row(1) + 26), pattern_u16(row(1) + 28)}));
    const AutolineupRow& last = (*rows)[2];
    EXPECT_EQ(last.keys, (std::array<std::int16_t, 4>{-1, 0x1234, 0x5678, -0x6544}));
    EXPECT_EQ(last.pairs, (std::vector<WordPair>{{11, 12}, {13, 14}}));

    const ExeImage forty = image_of([&](PeBuilder& pe) {
        // 41 rows without a first key of -1: reading must stop after 40 by itself.
        for (std::uint32_t r = 0; r < 41; ++r) pe.poke_u16(row(r) + 2, 7).poke_u16(row(r), 0);
        // This address lies within the 15-word rows poked above, at byte 22 of row 15. Only pair
        // words are touched there, and that row's count is 0, so both lists can share one image.
        pe.poke_u16(0x877890, 9).poke_u16(0x877892, 0xFFFF);  // 21-word row: 8 pairs at most
    });
    rows = autolineup::read_rows(forty, list, 15);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 40u);
    auto wide = autolineup::read_rows(forty, 0x877890, 21);
    ASSERT_TRUE(wide);
    ASSERT_EQ(wide->size(), 1u);
    EXPECT_EQ(wide->front().pairs.size(), 8u);
}

TEST(Autolineup, AttackRowsAndReadError) {
    const RuleTables t = tables_of([](PeBuilder& pe) {
        pe.poke_u16(0x8774E8, 0);
        // The three rows are 18 bytes apart, which is a count and four pairs. A count of 7 is
        // therefore cut to 4, or pairs would be taken from the next row.
        pe.poke_u16(0x8774FA, 7);  // at most four pairs
        pe.poke_u16(0x87750C, 1).poke_u16(0x87750E, 30).poke_u16(0x877510, 40);
    });
    const auto& a = t.lineup.autolineup.attack_rows;
    EXPECT_TRUE(a[0].empty());
    ASSERT_EQ(a[1].size(), 4u);
    EXPECT_EQ(a[1][3], (WordPair{pattern_u16(0x8774FA + 14), pattern_u16(0x8774FA + 16)}));
    EXPECT_EQ(a[2], (std::vector<WordPair>{{30, 40}}));

    // A pattern list running off the file's data fails with the failing row's address.
    PeBuilder pe(0x400000);
    // The stored data ends 20 bytes into row 2. Rows 0 and 1 can be read, and the error names the
    // start of row 2, 0x8776B8 + 60 = 0x8776F4, not the first byte that is absent.
    pe.section(0x877000, 0x6B8 + 30 * 2 + 20, 0x1000);
    auto image = ExeImage::parse(pe.build());
    ASSERT_TRUE(image);
    auto rows = autolineup::read_rows(*image, 0x8776B8, 15);
    ASSERT_FALSE(rows);
    EXPECT_EQ(rows.error().message, "0x8776f4 is not in the executable's file");
}

TEST(SearchTables, OptionListsAndPairLists) {
    const RuleTables t = tables_of([](PeBuilder& pe) {
        // 255 ends a list, so the bytes 5, 9, 2, 6 behind it are left out. A list that begins with
        // 255 is empty but keeps its entry, and one without 255 takes all eight bytes.
        pe.poke_bytes(0x885C7C, Bytes{3, 1, 4, 255, 5, 9, 2, 6});
        pe.poke_bytes(0x885C84, Bytes(8, 255));  // an empty list, kept under its key
        pe.poke_bytes(0x885C8C, Bytes{1, 2, 3, 4, 5, 6, 7, 8});
        // Here the first word ends the list, the reverse of the market steps: {4, 0} is kept and
        // {0, 5} ends it.
        pe.poke_u32(0x885FB0, 4).poke_u32(0x885FB4, 0).poke_u32(0x885FB8, 0).poke_u32(0x885FBC, 5);
        // None of the first words is 0, so the list stops at its limit of 32 pairs. Only the first
        // words are poked, which leaves the pattern in the second word of each pair.
        for (std::uint32_t i = 0; i < 32; ++i) pe.poke_u32(0x885E10 + 8 * i, i + 1);
    });
    using P = std::pair<std::uint32_t, std::uint32_t>;
    ASSERT_EQ(t.search.option_lists.size(), 2u);
    EXPECT_EQ(t.search.option_lists[0].first, 14);
    EXPECT_EQ(t.search.option_lists[0].second, (Bytes{3, 1, 4}));
    EXPECT_EQ(t.search.option_lists[1].first, 16);
    EXPECT_TRUE(t.search.option_lists[1].second.empty());
    EXPECT_EQ(t.search.default_list, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(t.search.pair_lists[0], (std::vector<P>{{4, 0}}));
    ASSERT_EQ(t.search.pair_lists[1].size(), 32u);
    EXPECT_EQ(t.search.pair_lists[1][31], (P{32, pattern_u32(0x885E10 + 8 * 31 + 4)}));
}

TEST(StatisticsTables, GroupsEndBeforeTheFirstRecordWithZeroB) {
    const RuleTables t = tables_of([](PeBuilder& pe) {
        // A group has room for 80 records of 12 bytes, 960 in all, and b is the word at byte 4.
        // Group 0 ends at its first record, group 1 at record 2, and group 2 has no zero and gives
        // all 80.
        pe.poke_u32(0x87A818 + 4, 0);              // group 0 empty
        pe.poke_u32(0x87A818 + 960 + 12 * 2 + 4, 0);  // group 1: two records
        for (std::uint32_t k = 0; k < 80; ++k) pe.poke_u32(0x87A818 + 960 * 2 + 12 * k + 4, k + 1);
    });
    const auto& g = t.statistics.groups;
    EXPECT_TRUE(g[0].empty());
    ASSERT_EQ(g[1].size(), 2u);
    EXPECT_EQ(g[1][1], (StatisticsRecord{pattern_u32(0x87A818 + 960 + 12), pattern_u32(0x87A818 + 960 + 16),
                                         pattern_u32(0x87A818 + 960 + 20)}));
    EXPECT_EQ(g[2].size(), 80u);
}

// A hole at one address makes the first read that touches it fail; the build ends with that
// read's error, naming the address the read started at.
TEST(LoadExeTables, FirstFailingReadEndsTheBuild) {
    // hole is the address missing from the file's data. failing is where the read that touches it
    // begins, often an earlier address, since a table is mostly read in one piece.
    struct Case {
        std::uint32_t hole;
        std::string failing;  // empty: the build succeeds
    };
    // The cases also fix the order of the reads where tables overlap. A hole at 0x8AC925 lies in
    // position_thresholds and in settlement_bytes, and the error must name 0x8ac920, not 0x8ac91f.
    // A hole in row 5 of a pattern list names that row, 0x8776B8 + 150 = 0x87774E, because rows
    // are read one by one, while one 5000 bytes into the statistics names the table's start.
    const Case cases[] = {
        {0x8AC860, "0x8ac860"},               // the very first read
        {0x8AC860 + 100, "0x8ac860"},
        {0x8ABB28 + 3, "0x8abb28"},           // the second of the four triple reads
        {0x8A4E68, "0x8a4e68"},               // line-up rules: y boundaries
        {0x89E268 + 54 * 3 + 12, "0x89e314"},  // formation 3's point indices
        {0x8774FA, "0x8774fa"},               // automatic line-up tables
        {0x8776B8 + 30 * 5 + 1, "0x87774e"},  // row 5 of the first pattern list
        {0x8A7748, "0x8a7748"},               // value rules
        {0x888BFC + 8, "0x888bfc"},           // screen text tables
        {0x887C68 + 40, "0x887c68"},          // bonus scale
        {0x88B6BC, "0x88b6bc"},               // training pairs
        {0x88B818 + 80 * 2 + 8 * 3, "0x88b8d0"},  // item 3 of training record 2
        {0x8A7B30, "0x8a7b30"},               // ticket tables, through the market tables
        {0x8A77C8, "0x8a77c8"},               // contract rules
        {0x87A818 + 5000, "0x87a818"},        // statistics tables
        {0x885C8C, "0x885c8c"},               // search tables: the default list
        {0x889E60 + 39, "0x889e60"},          // stadium prices
        {0x890180 + 4, "0x890180"},           // merchandise rows
        {0x890188 + 4 * 482, "0x890188"},     // past the merchandise rows: the market tables
        {0x8AC920 + 5, "0x8ac920"},           // before the settlement bytes that span it
        {0x8A76C0 + 3, "0x8a76c0"},           // value rules: goalkeeper points, not field ones
        {0x882F2C, ""},                       // a text map entry: empty text, no failure
        {0x8AFF00, ""},                       // touched by no table
    };
    for (const Case& c : cases) {
        // A new executable is built for each case, as it has only one hole.
        auto image = ExeImage::parse(testkit::classic_exe_builder(c.hole).build());
        ASSERT_TRUE(image);
        auto tables = load_exe_tables(*image);
        if (c.failing.empty()) {
            EXPECT_TRUE(tables) << std::hex << c.hole << ": " << tables.error().message;
        } else {
            ASSERT_FALSE(tables) << std::hex << c.hole;
            // The kind is checked as well as the text, so that callers can tell unusable data from
            // other errors.
            EXPECT_EQ(tables.error().kind, ErrorKind::InvalidData);
            EXPECT_EQ(tables.error().message, c.failing + " is not in the executable's file")
                << std::hex << c.hole;
        }
    }
    // The load succeeding is not enough: the entry must be in the map with an empty text, since
    // at() throws for an absent key.
    auto image = ExeImage::parse(testkit::classic_exe_builder(0x882F2C).build());
    EXPECT_EQ(load_exe_tables(*image)->texts.at(0x882F2C), "");
}

TEST(LoadExeTables, ExecutableWithoutTheTableRangeFailsAtTheFirstRead) {
    PeBuilder pe(0x400000);
    // The only section covers 0x401000 to 0x402000, far below the tables. The load must report the
    // first read, the one of place_target_rows, and not go on to collect later ones.
    pe.section(0x401000, 0x1000, 0x1000);
    auto image = ExeImage::parse(pe.build());
    ASSERT_TRUE(image);
    auto tables = load_exe_tables(*image);
    ASSERT_FALSE(tables);
    EXPECT_EQ(tables.error(), invalid_data("0x8ac860 is not in the executable's file"));
}

}  // namespace
}  // namespace qz
