/*
 * Checks two parsers that turn `#define` lines into a map from number to string, first on
 * in-memory snippets and then through the file readers. In a text list the string stands on the
 * line after the define, while in a graphic list it follows `//` on the define's own line. Lines
 * that don't fit are passed over without an error, so a bad line shows up as a missing entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "qz_files/rh.hpp"
#include "support/rch_writer.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

using rch::ResourceHeader;
using testkit::bytes_of;

// A text belongs only to the define directly above it: with 5 and 6 on consecutive lines, "Six"
// goes to 6 and 5 gets no entry. Numbers must fit 0 to 65535, so 70000 and -5 are dropped rather
// than wrapped or clamped.
TEST(TextList, Lines) {
    const struct {
        const char* file;
        ResourceHeader expected;
    } cases[] = {
        {"#define TXT_OK 12\n//OK\n", {{12, "OK"}}},
        {"#define TXT_OK 12\n// OK \n", {{12, " OK "}}},
        {"#define A 5\n#define B 6\n//Six\n", {{6, "Six"}}},
        {"#define A 70000\n//x\n", {}},
        {"#define A -5\n//x\n", {}},
        {"#define A +7\n//x\n", {{7, "x"}}},
        {"#define A 8\r\n//x\r\n", {{8, "x"}}},
        {"#define A 9", {}},
        {"#define A 9\n", {}},
        {"#define A 10\n//", {{10, ""}}},
        {"#define A 10\n/x\n", {}},
        {"#define A 65535\n//max\n", {{65535, "max"}}},
        {"#define A 007\n//seven\n", {{7, "seven"}}},
        {"#define A +\n//x\n", {}},
        {"#define A ++1\n//x\n", {}},
        {"#define A 1x\n//x\n", {}},
        {"#define A\n//x\n", {}},
        {"#define\n//x\n", {}},
        {"#defines A 1\n//x\n", {}},
        {"  #define\tA\t3  trailing tokens\n//three", {{3, "three"}}},
        {"#define\xA0" "A\xA0" "4\n//nbsp", {{4, "nbsp"}}},                  // 0xA0 is a no-break space
        {"#define A 1\n//first\n#define B 1\n//second\n", {{1, "second"}}},  // later wins
        {"#define A 2\n//\x80\xE4\n", {{2, "\xE2\x82\xAC\xC3\xA4"}}},        // Windows-1252
    };
    for (const auto& c : cases) EXPECT_EQ(rch::parse_text_list(bytes_of(c.file)), c.expected) << c.file;
}

// One or two backslashes become a single slash. Three in the file give two slashes, the first pair
// making one and the leftover another.
TEST(GraphicList, Lines) {
    const struct {
        const char* file;
        ResourceHeader expected;
    } cases[] = {
        {"#define PIC_1 1 // dir\\name.bmp", {{1, "dir/name.bmp"}}},
        {"#define PIC_1 1 // dir\\\\name.bmp", {{1, "dir/name.bmp"}}},
        {"#define PIC_1 1 // a\\\\\\b.bmp", {{1, "a//b.bmp"}}},
        {"#define PIC_2 2 //a.bmp//old", {{2, "a.bmp"}}},
        {"#define PIC_3 3", {}},
        {"#define PIC_3 3 / x", {}},
        {"#define PIC_4 4 //", {{4, ""}}},
        {"#define PIC_4 4 //   \t ", {{4, ""}}},
        {"#define PIC_5 5 // x\x80.bmp\r\n", {{5, "x\xC2\x80.bmp"}}},  // ISO 8859-1, not the euro sign
        {"#define PIC_6 6 //\xA0y.bmp\xA0\x85", {{6, "y.bmp"}}},        // trimmed of Unicode spaces
        {"#define PIC_7 70000 // x.bmp\n#define PIC_8 8 // y.bmp\n", {{8, "y.bmp"}}},
        {"// #define PIC_9 9 // z.bmp", {}},
        {"#define P 1 // a.bmp\n#define Q 1 // b.bmp", {{1, "b.bmp"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(rch::parse_graphic_list(bytes_of(c.file)), c.expected) << c.file;
}

TEST(ResourceHeaders, ReadFromFiles) {
    testkit::ScratchDir dir;
    // The literal is split before "e" because a hex escape takes every hex digit after it.
    auto texts = dir.write("deb/ListeDerTexte.rh",
                           testkit::text_list_source({{1, "Ja"}, {2, " Nein "}, {300, "Gr\xFC\xDF" "e"}}));
    auto pictures = dir.write("deb/ListeDerGrafik.rh",
                              testkit::graphic_list_source({{5, "Bilder\\Logo.bmp"}, {6, "flaggen\\\\d.bmp"}}));
    auto t = rch::read_text_list(texts);
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (ResourceHeader{{1, "Ja"}, {2, " Nein "}, {300, "Gr\xC3\xBC\xC3\x9F" "e"}}));
    auto g = rch::read_graphic_list(pictures);
    ASSERT_TRUE(g);
    EXPECT_EQ(*g, (ResourceHeader{{5, "Bilder/Logo.bmp"}, {6, "flaggen/d.bmp"}}));
    // A missing file must be told apart from a readable one without entries, which gives an empty
    // map.
    EXPECT_EQ(rch::read_text_list(dir.path() / "none.rh").error().kind, ErrorKind::NotFound);
    EXPECT_EQ(rch::read_graphic_list(dir.path() / "none.rh").error().kind, ErrorKind::NotFound);
}

}  // namespace
}  // namespace qz
