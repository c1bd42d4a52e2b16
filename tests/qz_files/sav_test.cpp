/*
 * Parses section files from literal text and compares the resulting tree, flattened by `dump` into
 * one string, with an expected picture. `parsed` covers the path from text to picture; tests that
 * need an exact byte, a lookup or a very deep tree call `SavFile::parse` and walk the sections
 * themselves. The last test goes through the disk with a scratch directory and also checks the
 * error for a missing file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "qz_files/sav.hpp"
#include "support/scratch.hpp"

namespace qz::sav {
namespace {

// A compact picture of a tree: name[line|line]{child child}.
std::string dump(const Section& s) {
    std::string out = s.name + "[";
    // The separator goes before every line but the first, so `x|` means two lines, the second one
    // empty. No lines and one empty line both print as `[]`.
    for (std::size_t i = 0; i < s.lines.size(); ++i) out += (i ? "|" : "") + s.lines[i];
    out += "]";
    if (!s.children.empty()) {
        out += "{";
        // Recurses once per nesting level, which is fine for the small trees here; the
        // deep-nesting test walks its tree with a loop instead.
        for (std::size_t i = 0; i < s.children.size(); ++i) out += (i ? " " : "") + dump(s.children[i]);
        out += "}";
    }
    return out;
}

// The root has an empty name, so each picture starts with `[`.
std::string parsed(std::string_view text) { return dump(SavFile::parse(testkit::bytes_of(text))); }

TEST(SavParse, BuildsTheTreeOfSections) {
    struct Case {
        const char* name;
        std::string text;
        std::string tree;
    };
    // In "outer close closes inner" the close of A also ends B, so `z` lands in the root. In
    // "twice opened once closed" the close ends the inner A; `y` and the empty piece after the
    // last line end go to the outer one, giving `y|`.
    const Case cases[] = {
        {"empty file", "", "[]"},
        {"one section", "%SECT%A\n x\n%ENDSECT%A\n", "[]{A[ x]}"},
        {"crlf loses both, lone cr stays", "%SECT%A\r\na\rb\r\nc\r\r\n%ENDSECT%A\r\n", "[]{A[a\rb|c\r]}"},
        {"outer close closes inner", "%SECT%A\n%SECT%B\ny\n%ENDSECT%A\nz\n", "[z]{A[]{B[y]}}"},
        {"twice opened once closed", "%SECT%A\n%SECT%A\nx\n%ENDSECT%A\ny\n", "[]{A[y|]{A[x]}}"},
        {"closing an unknown name is dropped", "%SECT%A\n%ENDSECT%B\nx\n%ENDSECT%A\n", "[]{A[x]}"},
        {"closing the empty name with only the root open", "%ENDSECT%\nx", "[x]"},
        {"bare keywords use the empty name", "%SECT%\nx\n%ENDSECT%\ny", "[y]{[x]}"},
        {"keywords that are value lines", " %SECT%A\n%sect%B\n%SECT\n%ENDSECT", "[ %SECT%A|%sect%B|%SECT|%ENDSECT]"},
        {"names keep their blanks", "%SECT% A \nx\n%ENDSECT%A\n%ENDSECT% A \n", "[]{ A [x]}"},
        {"an open section at the end keeps a final empty line", "%SECT%A\nx\n", "[]{A[x|]}"},
        {"only the root loses one final empty line", "x\n\n", "[x|]"},
        {"no final line end", "a\nb", "[a|b]"},
        {"siblings of one name are both kept", "%SECT%A\n1\n%ENDSECT%A\n%SECT%A\n2\n%ENDSECT%A\n", "[]{A[1] A[2]}"},
    };
    for (const auto& c : cases) EXPECT_EQ(parsed(c.text), c.tree) << c.name;
}

TEST(SavParse, DecodesWindows1252) {
    // In Windows-1252 0xFC is ü and 0x80 is the euro sign; as UTF-8 they take two and three bytes.
    std::vector<std::uint8_t> bytes = {'%', 'S', 'E', 'C', 'T', '%', 'M', 0xFC, '\n', 0x80, '\n'};
    SavFile f = SavFile::parse(bytes);
    ASSERT_EQ(f.children.size(), 1u);
    EXPECT_EQ(f.children[0].name, "M\xC3\xBC");
    EXPECT_EQ(f.children[0].lines[0], "\xE2\x82\xAC");
}

TEST(SavParse, DeepNestingIsReleasedWithoutRecursion) {
    std::string text;
    // Nothing closes these sections, so each one becomes the child of the one before.
    for (int i = 0; i < 200000; ++i) text += "%SECT%x\n";
    SavFile f = SavFile::parse(testkit::bytes_of(text));
    std::size_t depth = 0;
    for (const Section* s = &f; !s->children.empty(); s = &s->children[0]) ++depth;
    EXPECT_EQ(depth, 200000u);
}

TEST(SavSection, ChildIsTheFirstOfThatExactName) {
    // B is left open, so C becomes its child and not the root's.
    SavFile f = SavFile::parse(testkit::bytes_of("%SECT%A\n1\n%ENDSECT%A\n%SECT%A\n2\n%ENDSECT%A\n%SECT%B\n%SECT%C\n"));
    ASSERT_NE(f.child("A"), nullptr);
    EXPECT_EQ(f.child("A")->lines[0], "1");
    EXPECT_EQ(f.child("a"), nullptr);
    EXPECT_EQ(f.child("C"), nullptr);  // only direct children
    ASSERT_NE(f.child("B"), nullptr);
    EXPECT_NE(f.child("B")->child("C"), nullptr);
}

TEST(SavSection, IntAtReadsWholeDecimalNumbers) {
    struct Case {
        std::string line;
        std::optional<std::int64_t> value;
    };
    // The two limits of the 64-bit range are read and one above the maximum is refused. The
    // minimum has a magnitude that does not fit as a positive value, so negating after reading
    // would lose it.
    const Case cases[] = {
        {" 42 ", 42},
        {"+7", 7},
        {"-0", 0},
        {"\t-15\r", -15},
        {"\xC2\xA0" "8", 8},  // no-break space is white space
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& c : cases) {
        Section s;
        s.lines = {c.line};
        EXPECT_EQ(s.int_at(0), c.value) << '"' << c.line << '"';
    }
    Section s;
    s.lines = {"1"};
    // Index 1 is just past the single line and gives no value.
    EXPECT_EQ(s.int_at(1), std::nullopt);
}

TEST(SavRead, ReadsAFileAndReportsAMissingOne) {
    testkit::ScratchDir dir;
    auto path = dir.write("a.sav", "%SECT%LIGA\r\nName\r\n%ENDSECT%LIGA\r\n");
    auto f = SavFile::read(path);
    ASSERT_TRUE(f);
    EXPECT_EQ(dump(*f), "[]{LIGA[Name]}");
    auto missing = SavFile::read(dir.path() / "none.sav");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);
}

}  // namespace
}  // namespace qz::sav
