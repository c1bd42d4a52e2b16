/*
 * Checks the functions that turn amounts, names and raw bytes into display text, sort keys and
 * widths. Money and person names depend on a Game or a ScreenContext, so small ones are built here
 * from a text map and a WorldBuilder; the rest are plain functions of their arguments. The cases
 * sit mostly at the edges: the limits between formats, the smallest 64-bit value, characters of
 * several bytes and input that is missing.
 */
#include "qz_screens/host/texts.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "qz_files/bitmap_font.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

// The map is the game's whole text table, so a test decides which numbers exist by what it passes.
// The base data is empty but not null.
Game game_with_texts(std::map<std::uint16_t, std::string> texts) {
    return Game("/nowhere", {}, std::make_shared<const BaseData>(), std::move(texts), {});
}

// The size without its sign picks the text: below 1,000 it is 2157, below 1,000,000 it is 2156,
// and from there on 2155. For -1,234,567 the whole millions are 1 and the rest, 234,567 / 10,000,
// is cut to 23. The smallest 64-bit value has no positive counterpart in its type, so its size
// cannot be had by plain negation.
TEST(MoneyText, ChoosesTheTextBySizeAndDropsTheSignOfAmountsNotNegative) {
    const Game game = game_with_texts({
        {2155, "%c %d,%02d Mio. DM"},
        {2156, "%c %d.%03d DM"},
        {2157, "%c %d DM"},
    });
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0 DM"},
        {5, "5 DM"},
        {-5, "- 5 DM"},
        {999, "999 DM"},
        {1'000, "1.000 DM"},
        {1'005, "1.005 DM"},
        {999'999, "999.999 DM"},
        {-999'999, "- 999.999 DM"},
        {1'000'000, "1,00 Mio. DM"},
        {1'999'999, "1,99 Mio. DM"},  // cut, never rounded
        {-1'234'567, "- 1,23 Mio. DM"},
        {std::numeric_limits<std::int64_t>::min(), "- 9223372036854,77 Mio. DM"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854,77 Mio. DM"},
    };
    for (const auto& [amount, expected] : cases) EXPECT_EQ(money_text(game, amount), expected) << amount;
}

// For amounts that are not negative the sign and the character behind it go. Here that character
// is a no-break space of two UTF-8 bytes, and cutting one byte would leave a broken text. With no
// text 2156 the result is empty, without even a minus sign.
TEST(MoneyText, CutsWholeCharactersAndGivesNothingWithoutItsText) {
    const Game game = game_with_texts({{2157, "%c\u00a0%d \u20ac"}});
    EXPECT_EQ(money_text(game, 12), "12 \u20ac");
    EXPECT_EQ(money_text(game, -12), "-\u00a012 \u20ac");
    EXPECT_EQ(money_text(game, 1'000), "");
    EXPECT_EQ(money_text(game, -1'000), "");
}

TEST(ThousandsText, GroupsByPointsAndMarksNegatives) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {1234567, "1.234.567"},
        {-1234, "- 1.234"},
        {-5, "- 5"},
        {std::numeric_limits<std::int64_t>::min(), "- 9.223.372.036.854.775.808"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(thousands_text(value), expected) << value;
}

// Whole and fractional parts come from the size, the sign from the value; otherwise -50 would lose
// its minus, as its whole part is 0. A fraction of 00 becomes dashes: 120000 gives 1.200 and "--".
// For 2^32 + 100 the low 32 bits leave 100, hence "1,--".
TEST(HundredthsText, ShowsTwoDecimalsOrDashes) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {120000, "1.200,--"},
        {12345, "123,45"},
        {-150, "- 1,50"},
        {-50, "- 0,50"},
        {7, "0,07"},
        {0, "0,--"},
        {-100, "- 1,--"},
        {(std::int64_t{1} << 32) + 100, "1,--"},  // only the low 32 bits count
        {std::numeric_limits<std::int32_t>::min(), "- 21.474.836,48"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(hundredths_text(value), expected) << value;
}

TEST(PersonNameText, SingleNamePlayersFromTheWorldOthersFromTheView) {
    testkit::WorldBuilder b;
    b.names = {"", "Anna", "Berg", "Pel\u00e9"};
    // The top bit of the status word marks player 2 as known by one name, and the field at 418
    // holds that name's index: 3 in the list above. The other players keep the bit clear and take
    // their name from the view.
    b.players[2].set_status_word(static_cast<std::int32_t>(0x80000000u));
    testkit::put_u16(b.players[2], 418, 3);
    const Game game = game_with_texts({});
    const DialogTemplate dialog{};
    SharedState state;
    ScreenContext without_world{game, dialog, state};
    SharedState with_world_state;
    with_world_state.world = b.world();
    ScreenContext with_world{game, dialog, with_world_state};

    const auto named = [](std::string surname, std::string first) {
        PlayerView v;
        v.identity.name = std::move(surname);
        v.identity.other_name = std::move(first);
        return v;
    };
    const PlayerView full = named("M\u00fcller", "Gerd");
    const PlayerView surname_only = named("Zico", "");
    // The initial is one character but two bytes in UTF-8, so taking the first byte would not do.
    const PlayerView umlaut = named("Berg", "\u00d6laf");
    struct Case {
        const ScreenContext* context;
        const PlayerView* view;
        std::uint16_t number;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {&with_world, &full, 0, "M\u00fcller, G."},
             {&with_world, &surname_only, 0, "Zico"},
             {&with_world, &umlaut, 1, "Berg, \u00d6."},        // known by two names
             {&with_world, &full, 2, "Pel\u00e9"},               // single name: the view is ignored
             {&with_world, &full, 17006, "M\u00fcller, G."},     // past the players
             {&without_world, &full, 2, "M\u00fcller, G."},
         }) {
        EXPECT_EQ(person_name_text(*c.context, *c.view, c.number), c.expected) << c.number;
    }
}

// Two names that differ only in ASCII case are equal, so neither is less. "[" is 0x5B and would
// follow "A" (0x41) as a plain byte, but comes before it here because "A" counts as "a" (0x61).
TEST(NameKeys, SortIgnoringAsciiCaseOnly) {
    struct Less {
        std::string a, b;
        bool less;
    };
    for (const Less& c : std::vector<Less>{
             {"abc", "ABD", true},
             {"ABD", "abc", false},
             {"ab", "abc", true},
             {"abc", "ab", false},
             {"Anna", "anna", false},
             {"[", "A", true},  // capitals compare as lower case
             {"zoe", "\u00c4b", true},
         }) {
        EXPECT_EQ(name_less(c.a, c.b), c.less) << c.a << " < " << c.b;
    }

    EXPECT_EQ(name_sort_key("Zoe"), name_sort_key("zoe"));
    // The key holds one Windows-1252 byte per character with A to Z lowered. A character outside
    // that set becomes 255 and so sorts last, unlike in encode_windows_1252, which gives a
    // question mark.
    EXPECT_EQ(name_sort_key("\u00c4b\u20ac\u4e2d"), (std::vector<std::uint8_t>{0xC4, 'b', 0x80, 255}));
    EXPECT_GT(name_sort_key("\u00c4rger"), name_sort_key("zzz"));
    EXPECT_NE(name_sort_key("\u00c4"), name_sort_key("\u00e4"));

    // This key keeps whole code points, so characters outside Windows-1252 stay distinct. It
    // lowers ASCII letters and leaves the umlaut alone.
    EXPECT_EQ(name_lower_key("\u00c4bC\u4e2d"), (std::vector<std::uint32_t>{0xC4, 'b', 'c', 0x4E2D}));
}

TEST(Windows1252, OneBytePerCharacter) {
    EXPECT_EQ(encode_windows_1252("\u20ac" "5"), (std::vector<std::uint8_t>{0x80, 0x35}));
    EXPECT_EQ(encode_windows_1252("\u4e2d"), (std::vector<std::uint8_t>{'?'}));
    EXPECT_EQ(encode_windows_1252("\u00c4\u0178"), (std::vector<std::uint8_t>{0xC4, 0x9F}));
}

// Each byte becomes the code point of the same number, so 0x80 stays U+0080 and does not turn into
// the euro sign as it would in Windows-1252. Without a zero byte the text ends with the span.
TEST(Latin1Text, ReadsUpToTheFirstZeroByte) {
    const std::vector<std::uint8_t> bytes = {'A', 0x80, 0xE4, 0, 'B'};
    EXPECT_EQ(latin1_text(std::span<const std::uint8_t>(bytes)), "A\u0080\u00e4");
    EXPECT_EQ(latin1_text(std::nullopt), "");
    EXPECT_EQ(latin1_text(std::span<const std::uint8_t>(bytes).first(2)), "A\u0080");
}

TEST(TextWidths, WidestOfTheStartAndEveryText) {
    bitmap_font::BitmapFont font;
    font.line_height = 1;
    // The texts below use characters from this range, 32 to 127, one glyph each and all alike, so
    // width depends on length alone.
    for (int c = 32; c < 128; ++c) font.glyphs.push_back({{0xFFFFFFFFu}, 1, 5});
    const std::vector<std::string> texts = {"ab", "abcd", ""};
    EXPECT_EQ(text::widest(texts, font, 0), 21);
    EXPECT_EQ(text::widest(texts, font, 30), 30);
    EXPECT_EQ(text::widest({}, font, 7), 7);
    // The offset counts towards the width. "abcd" is 21 wide but starts at -20 and reaches only 1;
    // the 21 comes from "ab" starting at 10.
    const std::vector<std::pair<std::int32_t, std::string>> placed = {{10, "ab"}, {0, "abc"}, {-20, "abcd"}};
    EXPECT_EQ(text::widest_placed(placed, font, 0), 21);
    EXPECT_EQ(text::widest_placed({}, font, -3), -3);
}

}  // namespace
}  // namespace qz
