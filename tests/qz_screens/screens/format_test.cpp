#include "qz_screens/screens/finances/format.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace qz::screens::finances {
namespace {

struct Case {
    std::string text;
    std::vector<PrintfArg> args;
    std::string expected;
};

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

TEST(FormatPrintf, LargestWidthPads) {
    EXPECT_EQ(format_printf("%65535d", {1}).size(), 65535u);
}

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

}  // namespace
}  // namespace qz::screens::finances
