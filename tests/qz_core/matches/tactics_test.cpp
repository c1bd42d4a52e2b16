/*
 * Checks how the tactics settings pack choices into bit fields, take them from a view through the
 * rules tables, and end up in saved bytes and in the Team and Extra records. The edges are covered
 * too: option values are held to their range, a position or code past its table is ignored or read
 * as 0, and a bad option index ends the program.
 */
#include "qz_core/matches/tactics_settings.hpp"

#include <gtest/gtest.h>

#include "qz_core/world/extra.hpp"
#include "qz_core/world/team.hpp"

namespace qz {
namespace tactics_test {

// Option i fills bits 3i to 3i + 2, which are cleared before the new value goes in: 5 for option 1
// turns 0xFFFF into 0xFFC7 and then 0xFFEF.
TEST(TacticsSettings, SetOptionHoldsTheValueInItsThreeBits) {
    struct Case {
        std::size_t index;
        std::int32_t value;
        std::uint16_t before;
        std::uint16_t after;
    };
    const Case cases[] = {
        {2, 9, 0x0000, 0x0100},   // option 2 stops at 4
        {0, -3, 0xFFFF, 0xFFF8},  // below 0 stores 0
        {0, 7, 0x0000, 0x0006},   // option 0 stops at 6
        {1, 5, 0xFFFF, 0xFFEF},   // 5 in bits 3-5, the rest kept
        {1, 5, 0x0000, 0x0028},
    };
    for (const Case& c : cases) {
        TacticsSettings s;
        s.option_word = c.before;
        s.set_option(c.index, c.value);
        EXPECT_EQ(s.option_word, c.after) << c.index << " " << c.value;
    }
}

TEST(TacticsSettingsDeathTest, AnOptionPastTheThreeEndsTheProgram) {
    TacticsSettings s;
    EXPECT_DEATH(s.set_option(3, 1), "tactics option");
}

// The first two values go to choice_a and choice_c as low bytes, the third looks up option_code,
// the fourth fills bits 0-1 of choice_word and the fifth sets or clears bit 2. In the first case
// 0xFF07 becomes 0xFF02: bits 0-1 hold 2, bit 2 is cleared and the upper bits are kept.
TEST(TacticsSettings, SetFromViewTakesTheFiveChoices) {
    TacticsRules rules;
    rules.position_to_code = {0x0105, 0x0203, 0x0001, 0x0006, 0x0002};
    struct Case {
        std::array<std::uint64_t, 5> view;
        std::uint8_t option_code;
        std::uint16_t word;
    };
    const Case cases[] = {
        {{0x1FF, 0x102, 1, 2, 0}, 3, 0xFF02},  // low bytes; the code of position 1
        {{0, 0, 5, 7, 0}, 9, 0xFF03},          // past the codes: kept; 7 gives 3
        {{0, 0, 4, 0, 42}, 2, 0xFF04},         // any fifth value sets bit 2
    };
    for (const Case& c : cases) {
        TacticsSettings s;
        s.option_code = 9;
        s.choice_word = 0xFF07;
        EXPECT_EQ(s.set_from_view(rules, c.view), c.word);
        EXPECT_EQ(s.choice_word, c.word);
        EXPECT_EQ(s.option_code, c.option_code);
        EXPECT_EQ(s.choice_a, static_cast<std::uint8_t>(c.view[0]));
        EXPECT_EQ(s.choice_c, static_cast<std::uint8_t>(c.view[1]));
    }
}

TEST(TacticsSettings, OptionTextPastTheTableIsZero) {
    TacticsRules rules;
    rules.code_to_position = {700, 701, 702};
    TacticsSettings s;
    s.option_code = 2;
    EXPECT_EQ(s.option_text_id(rules), 702);
    s.option_code = 3;
    EXPECT_EQ(s.option_text_id(rules), 0);
}

TEST(TacticsSettings, StoresIntoTheRecordsAndRoundTripsItsBytes) {
    TacticsSettings s;
    s.amount = 0x01020304;
    s.choice_word = 0xA1B2;
    s.option_word = 0x0123;
    s.choice_a = 7;
    s.option_code = 4;
    s.choice_c = 9;
    s.level = 55;
    EXPECT_EQ(TacticsSettings::from_bytes(s.to_bytes()), s);
    // The round trip alone would pass if both directions swapped the same fields; this fixed list
    // pins the field order, with low bytes first.
    EXPECT_EQ(s.to_bytes(), (std::array<std::uint8_t, 12>{4, 3, 2, 1, 0xB2, 0xA1, 0x23, 0x01, 7, 4, 9, 55}));

    Team team;
    EXPECT_EQ(s.store_into_team(team), 55);
    EXPECT_EQ(team.get_at<records::U8>(172, "test"), 7);
    EXPECT_EQ(team.get_at<records::U8>(173, "test"), 4);
    EXPECT_EQ(team.get_at<records::U8>(174, "test"), 9);
    EXPECT_EQ(team.get_at<records::U16>(176, "test"), 0xA1B2);
    EXPECT_EQ(team.formation_code(), 0x0123);
    EXPECT_EQ(team.get_at<records::U8>(166, "test"), 55);

    Extra extra;
    // The 64-bit word is split into four 16-bit parts, lowest first, from 874 on, while amount
    // goes to 884.
    s.store_word(extra, 0x0004000300020001ull);
    EXPECT_EQ(extra.get_at<records::U32>(884, "test"), 0x01020304u);
    for (std::int64_t k = 0; k < 4; ++k) EXPECT_EQ(extra.get_at<records::U16>(874 + 2 * k, "test"), k + 1);
}

}  // namespace tactics_test
}  // namespace qz
