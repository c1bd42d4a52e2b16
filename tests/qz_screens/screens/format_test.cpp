/*
 * Checks the functions that turn numbers and templates into the text of the finance screens:
 * placeholder filling, thousands grouping, the wording of money amounts, and the cells and
 * messages built from them. Nearly all tests walk a table of inputs and expected strings and print
 * the input when a row fails. The money tests need a Game that holds text templates, and
 * showing_game supplies ones that echo their own id and arguments, so an expected string tells
 * which template was chosen and how the amount was split.
 */
#include "qz_screens/screens/finances/format.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/texts.hpp"

namespace qz::screens::finances {
namespace {

struct Case {
    std::string text;
    std::vector<PrintfArg> args;
    std::string expected;
};

// A placeholder is a percent sign, optional digits and one closing character of whatever kind; the
// letter never selects a conversion. So "%-5d" with 42 ends at the minus and leaves "5d" as plain
// text, giving "425d", and "%.2f" with 3 gives "32f".
TEST(FormatPrintf, FillsPlaceholdersInOrderWithWidthAndFill) {
    const std::vector<Case> cases = {
        {"no placeholders", {1, 2}, "no placeholders"},
        {"100%%", {}, "100%"},
        {"%5%x", {7}, "%x"},             // digits before %% are dropped, no argument used
        {"50%", {1}, "50"},               // cut off after the percent sign
        {"50%12", {1}, "50"},             // and after its digits
        {"%3d", {7}, "  7"},
        {"%03d", {7}, "007"},
        {"%03d", {-7}, "0-7"},            // plain filling: the zeros go before the minus
        {"%2d", {12345}, "12345"},        // never cut
        {"%s", {}, ""},
        {"%5s|", {}, "     |"},
        {"%s,%s,%s", {"a"}, "a,,"},
        {"%-5d", {42}, "425d"},           // "-" closes the placeholder
        {"%.2f", {3}, "32f"},
        {"%ld", {9}, "9d"},
        {"%1 x", {"A"}, "Ax"},            // a blank closes it too
        {"%c%d", {'-', std::uint64_t{12}}, "-12"},
        {"%d of %d", {3, 4, 5}, "3 of 4"},  // surplus arguments ignored
        {"%3s", {U'\u00e4'}, "  \u00e4"},   // width counted in characters
        {"%\u00e4|", {"v"}, "v|"},          // a multi-byte closing character is consumed whole
        {"\u00fcber %s", {"\u20ac"}, "\u00fcber \u20ac"},
        {"%99999999999999999999999d|", {"x"}, "x|"},  // width beyond 64 bits: no fill
        {"%65536d|", {"x"}, "x|"},                   // beyond the largest width: no fill
        {"%d", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_printf(c.text, c.args), c.expected) << c.text;
}

// 65535 is the last width that still pads; the table above has 65536, which gives no fill at all.
TEST(FormatPrintf, LargestWidthPads) {
    EXPECT_EQ(format_printf("%65535d", {1}).size(), 65535u);
}

// The smallest 32-bit value has a magnitude, 2147483648, that does not fit its own type, so this
// row fails if the grouping negates in 32 bits. The minus is followed by a blank.
TEST(GroupThousands, GroupsDigitsAndMarksNegatives) {
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {1005, "1.005"},
        {1234567, "1.234.567"},
        {-7, "- 7"},
        {-1000, "- 1.000"},
        {std::numeric_limits<std::int32_t>::min(), "- 2.147.483.648"},
        {std::numeric_limits<std::int32_t>::max(), "2.147.483.647"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(group_thousands(value), expected) << value;
}

// Templates that show the text id and the arguments: the sign and a colon go before the id, so a
// dropped pair of characters takes exactly them.
Game showing_game() {
    // A negative amount keeps the front pair as "-:"; for zero and positive amounts the pair is
    // missing from the result, so 999 reads "2157 999" and -7 reads "-:2157 7".
    std::map<std::uint16_t, std::string> texts;
    for (const std::uint16_t id : {2155, 2156, 4140, 2499}) texts[id] = "%c:" + std::to_string(id) + " %d %d";
    for (const std::uint16_t id : {2157, 2500}) texts[id] = "%c:" + std::to_string(id) + " %d";
    texts[2445] = "%c:2445 %d %d %d";
    return Game("/nowhere", {}, std::make_shared<const BaseData>(), std::move(texts), {});
}

// The second part is cut, not rounded: 1'234'567 leaves 234'567 after the million, and dividing by
// 10'000 gives 23. From 1'000'000'000 on, the remainder is divided by a million instead, so
// 1'234'567'890 gives 1 and 234.
TEST(MoneyWords, ChoosesTheTierAndCutsTheParts) {
    const Game game = showing_game();
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "2157 0"},
        {999, "2157 999"},
        {1'000, "2156 1 0"},
        {999'999, "2156 999 999"},
        {1'000'000, "2155 1 0"},
        {1'234'567, "2155 1 23"},
        {999'999'999, "2155 999 99"},
        {1'000'000'000, "4140 1 0"},
        {1'234'567'890, "4140 1 234"},
        {-7, "-:2157 7"},
        {-1'234'567, "-:2155 1 23"},
        {std::numeric_limits<std::int64_t>::min(), "-:4140 9223372036 854"},
        {std::numeric_limits<std::int64_t>::max(), "4140 9223372036 854"},
    };
    for (const auto& [amount, expected] : cases) EXPECT_EQ(money_words(game, amount), expected) << amount;
    // The screen host's money text is the same without the top tier.
    EXPECT_EQ(money_text(game, 1'234'567'890), "2155 1234 56");
    EXPECT_EQ(money_text(game, -999), "-:2157 999");
}

// Groups arrive as plain numbers, so 1'000'000 gives "1 0 0"; leading zeros would have to come
// from a width in the template.
TEST(MoneyWordsShort, GivesEveryGroupOfThreeDigits) {
    const Game game = showing_game();
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {1'234'567, "2445 1 234 567"},
        {1'000'000, "2445 1 0 0"},
        {999'999, "2499 999 999"},
        {1'234, "2499 1 234"},
        {12, "2500 12"},
        {0, "2500 0"},
        {-12, "-:2500 12"},
        {std::numeric_limits<std::int64_t>::min(), "-:2445 9223372036854 775 808"},
    };
    for (const auto& [amount, expected] : cases) EXPECT_EQ(money_words_short(game, amount), expected) << amount;
}

TEST(MoneyWords, DropsWholeCharactersAndNothingWithoutItsText) {
    // The two characters dropped for 12 are the three-byte euro sign and the sign's place, so
    // counting bytes would split the euro sign. Ids 4140 and 2499 are left out to reach the empty
    // results.
    const Game game("/nowhere", {}, std::make_shared<const BaseData>(),
                    {{2157, "\u20ac%c%d"}, {2500, "%c\u00a0%d"}, {2156, "%c"}}, {});
    EXPECT_EQ(money_words(game, 12), "12");
    EXPECT_EQ(money_words(game, -12), "\u20ac-12");
    EXPECT_EQ(money_words_short(game, 5), "5");
    EXPECT_EQ(money_words(game, 5'000), "");  // one character only
    EXPECT_EQ(money_words(game, 1'000'000'000), "");
    EXPECT_EQ(money_words(game, -1'000'000'000), "");
    EXPECT_EQ(money_words_short(game, 1'234), "");
}

TEST(FormatCell, GivesEachKindItsText) {
    const Game game = showing_game();
    // The 9s mark the field that must not be read: kinds 1 and 2 take the second value, kinds 3
    // and 4 the third.
    struct Row {
        MessageArg arg;
        std::optional<std::string> text;
    };
    const std::vector<Row> rows = {
        {{0, 5, 5}, std::nullopt},
        {{1, -1'234'567, 9}, "-1234567"},
        {{2, -1'234'567, 9}, "- 1.234.567"},
        {{3, 9, 1'234'567'890}, "4140 1 234"},
        {{4, 9, 1'234'567'890}, "2155 1234 56"},
        {{5, 9, 9}, std::nullopt},
        {{0xFFFFFFFF, 9, 9}, std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(format_cell(game, r.arg), r.text) << r.arg.kind;
}

TEST(FormatMessage, ArgumentsWithoutTextLeaveTheList) {
    const Game game = showing_game();
    // The first argument has no text and takes up no placeholder, so 7 moves to the first bracket
    // and the second stays empty.
    const std::vector<MessageArg> first_none{{0, 1, 1}, {1, 7, 0}};
    EXPECT_EQ(format_message(game, "[%s][%s]", first_none), "[7][]");
    const std::vector<MessageArg> both{{2, 12'000, 0}, {4, 0, 3'000}};
    EXPECT_EQ(format_message(game, "%s for %s", both), "12.000 for 2156 3 0");
    const Game no_texts("/nowhere", {}, std::make_shared<const BaseData>(), {}, {});
    EXPECT_EQ(format_message(no_texts, "%s %s|", both), "12.000 |");
    EXPECT_EQ(format_message(game, "", both), "");
}

}  // namespace
}  // namespace qz::screens::finances
