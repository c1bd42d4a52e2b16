/*
 * Checks how bitmap fonts are read from Windows font files and cut from glyph strips, and how the
 * resulting fonts map characters, measure, draw and wrap text. The input comes from the testkit
 * writers; helpers here locate a resource in such a file, state a font pixel by pixel, or turn a
 * picture into rows of text that can be compared. The reading tests often compare whole errors, so
 * both the kind and the exact wording count. The drawing tests paint on small pictures, so an
 * expected picture can be worked out by hand from glyph widths and advances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <stdexcept>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_files/bitmap_font.hpp"
#include "qz_files/files.hpp"
#include "qz_files/le.hpp"
#include "support/font_writer.hpp"
#include "support/scratch.hpp"

namespace qz::bitmap_font {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testkit::FntFont;
using testkit::Picture;

// Pixels hold alpha in the top byte, then blue, green and, lowest, red. Opaque black is also the
// background of a glyph strip, so it stands for "no glyph here" and not for black ink.
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Where the first resource record of a file from testkit::ne_file sits (one type record).
constexpr std::size_t kFirstRecord = 128 + 2 + 8;

// The record stores the start in units of 1 << shift, with the shift at the head of the table at
// byte 128: a stored 20 with shift 4 means byte 320. The mask keeps the shift below 64, the width
// of a 64-bit size_t, since shifting by more is undefined. The file must reach past the first
// record, as nothing is checked here.
std::size_t first_resource_start(const Bytes& file) {
    return std::size_t{le::u16(&file[kFirstRecord])} << (file[128] & 0x3F);
}

// A font stated pixel by pixel: one glyph per character from `first`, each `rows` given as text
// ('#' opaque white, anything else transparent), with its own advance.
struct GlyphSpec {
    // The first row sets the glyph's width, so later rows must be at least as long. Rows left out
    // at the bottom are transparent, and no rows at all make a glyph of width 0 that still
    // advances.
    std::vector<std::string> rows;
    // Independent of the width: a 1 pixel glyph advancing 2 leaves a one-pixel gap, which lets the
    // expected rows show where each glyph begins.
    std::uint32_t advance;
};

// Fills the font's fields directly instead of going through a reader, so the drawing and wrapping
// tests don't depend on file or strip parsing. The default glyph and the pair table keep the
// values a new BitmapFont has; a test that needs another default sets it afterwards.
BitmapFont stated_font(std::uint8_t first, std::uint32_t line_height, const std::vector<GlyphSpec>& glyph_defs) {
    BitmapFont font;
    font.first_char = first;
    font.line_height = line_height;
    for (const GlyphSpec& def : glyph_defs) {
        Glyph g;
        g.width = def.rows.empty() ? 0 : static_cast<std::uint32_t>(def.rows[0].size());
        g.advance = def.advance;
        for (std::uint32_t y = 0; y < line_height; ++y) {
            for (std::uint32_t x = 0; x < g.width; ++x) {
                // Pixels go in row by row, so pixel (x, y) is at y * width + x. The row count is
                // tested before the row is read, because line_height may exceed the rows given.
                g.pixels.push_back(y < def.rows.size() && def.rows[y][x] == '#' ? kWhite : 0);
            }
        }
        font.glyphs.push_back(std::move(g));
    }
    return font;
}

// Rows of the picture as text: '#' where a pixel differs from `background`.
std::vector<std::string> changed(const Picture& p, std::uint32_t background = kBlack) {
    std::vector<std::string> rows;
    for (std::uint32_t y = 0; y < p.height; ++y) {
        std::string row;
        // The whole 32-bit value is compared, so a pixel that differs only in alpha also shows as
        // '#'. The colour drawn is lost here; tests that care about it look at the pixels
        // themselves.
        for (std::uint32_t x = 0; x < p.width; ++x) row += p.at(x, y) == background ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Windows font files

TEST(FromFon, PicksTheRequestedSizeAndListsTheOthers) {
    // The second size uses the other format version, which shows that one file may mix both. The
    // order given here is the order of the sizes listed in the error message.
    const Bytes file = testkit::fon_file({testkit::bar_font(16), testkit::bar_font(20, 0x0200)});
    struct Case {
        std::int32_t height;
        bool found;
    };
    for (const Case c : {Case{16, true}, Case{20, true}, Case{13, false}, Case{-1, false}}) {
        auto font = BitmapFont::from_fon_bytes(file, c.height, "f.fon");
        ASSERT_EQ(bool(font), c.found) << c.height;
        if (c.found) {
            EXPECT_EQ(font->line_height, std::uint32_t(c.height));
            // The third bar glyph is three columns wide, so it holds 3 * 16 = 48 pixels at 16 px
            // and 3 * 20 = 60 at 20 px.
            EXPECT_EQ(font->glyphs[2].pixels.size(), 3u * c.height);
        } else {
            EXPECT_EQ(font.error(), not_found(fmt::format("no {} px size in f.fon (has [16, 20])", c.height)));
        }
    }
}

TEST(FromFon, ReadsThroughAPathAndNamesItInErrors) {
    testkit::ScratchDir dir;
    const auto good = dir.write("sserife.fon", testkit::fon_file({testkit::bar_font(16), testkit::bar_font(20)}));
    const auto bad = dir.write("bad.fon", Bytes(63, 0));
    // The messages carry the path in its display form, so the expected text has to be built with
    // the same function rather than from the raw path.
    const std::string good_name = files::display(good);

    auto font = BitmapFont::from_fon(good, 20);
    ASSERT_TRUE(font) << font.error().message;
    EXPECT_EQ(font->line_height, 20u);

    auto missing_size = BitmapFont::from_fon(good, 13);
    ASSERT_FALSE(missing_size);
    EXPECT_EQ(missing_size.error(), not_found("no 13 px size in " + good_name + " (has [16, 20])"));

    auto damaged = BitmapFont::from_fon(bad, 13);
    ASSERT_FALSE(damaged);
    // A damaged file gets the path put in front of the reason, whereas the missing-size message
    // above already has the name inside its sentence and must not get it twice.
    EXPECT_EQ(damaged.error(), invalid_data(files::display(bad) + ": truncated file"));

    auto no_file = BitmapFont::from_fon(dir.path() / "none.fon", 13);
    ASSERT_FALSE(no_file);
    EXPECT_EQ(no_file.error().kind, ErrorKind::NotFound);
}

TEST(FromFon, DecodesGlyphBandsOfBothVersions) {
    // Ten columns need two bands of eight; the rows differ so that band and row order both show.
    const std::vector<std::string> rows = {"#........#", ".#......#.", "..######.."};
    for (std::uint16_t version : {std::uint16_t{0x0200}, std::uint16_t{0x0300}}) {
        FntFont f;
        f.version = version;
        f.pixel_height = 3;
        f.first_char = 'a';
        f.last_char = 'b';
        // The default is counted from first_char and isn't a character code: 1 means the second
        // glyph, here 'b'.
        f.default_char = 1;
        f.glyphs = {{10, rows}, {0, {}}};
        auto font = BitmapFont::from_fon_bytes(testkit::fon_file({f}), 3, "f");
        ASSERT_TRUE(font) << font.error().message;
        EXPECT_EQ(font->first_char, 'a');
        EXPECT_EQ(font->default_glyph, 1u);
        EXPECT_TRUE(font->pair_advance.empty());
        ASSERT_EQ(font->glyphs.size(), 2u);
        const Glyph& g = font->glyphs[0];
        EXPECT_EQ(g.width, 10u);
        EXPECT_EQ(g.advance, 10u);
        for (std::uint32_t y = 0; y < 3; ++y) {
            for (std::uint32_t x = 0; x < 10; ++x) {
                EXPECT_EQ(g.pixels[y * 10 + x], rows[y][x] == '#' ? kWhite : 0u) << version << " " << x << "," << y;
            }
        }
        // A glyph without columns keeps its place in the list. Dropping it would shift the index
        // of every later character.
        EXPECT_EQ(font->glyphs[1].width, 0u);
    }
}

TEST(FromFon, CharacterRangeAndDefaultGlyph) {
    struct Case {
        std::uint8_t first, last, default_char;
        std::size_t glyphs;
        std::uint32_t default_glyph;
    };
    // The count is last - first + 1, so 32 to 255 gives 224 glyphs. The stored default is already
    // relative to the first character and is limited to the last glyph: 10 stays 10, 250 becomes
    // 223, and 7 in a font of one glyph becomes 0.
    const Case cases[] = {
        {32, 255, 250, 224, 223},
        {32, 255, 10, 224, 10},
        {65, 65, 0, 1, 0},
        {100, 50, 7, 1, 0},  // last below first: one entry
    };
    for (const Case& c : cases) {
        FntFont f;
        f.pixel_height = 2;
        f.first_char = c.first;
        f.last_char = c.last;
        f.default_char = c.default_char;
        auto font = BitmapFont::from_fon_bytes(testkit::fon_file({f}), 2, "f");
        ASSERT_TRUE(font) << font.error().message;
        EXPECT_EQ(font->glyphs.size(), c.glyphs) << int(c.first) << "-" << int(c.last);
        EXPECT_EQ(font->default_glyph, c.default_glyph) << int(c.first) << "-" << int(c.last);
    }
}

TEST(FromFon, StepsOverOtherResourceTypes) {
    // Type 0x8008 marks the fonts. The entries around it hold bytes that would not parse as one,
    // so the call succeeds only if they are stepped over by type, and the font is found though it
    // isn't in the first type record.
    const Bytes file = testkit::ne_file({{0x8007, Bytes(40, 0xAB)},
                                         {0x8008, testkit::fnt_resource(testkit::bar_font(9))},
                                         {0x800E, Bytes(3, 1)}});
    auto font = BitmapFont::from_fon_bytes(file, 9, "f");
    ASSERT_TRUE(font) << font.error().message;
    EXPECT_EQ(font->glyphs.size(), 3u);
}

// A font file whose one resource of empty glyphs 'A'..'C' is cut to `length` bytes.
Bytes cut_in_third_entry(std::uint16_t version, std::uint16_t length) {
    FntFont f;
    f.version = version;
    f.pixel_height = 4;
    f.first_char = 'A';
    f.last_char = 'C';
    Bytes file = testkit::ne_file({{0x8008, testkit::fnt_resource(f)}}, 0);
    // Only the length in the resource record changes; the bytes after the cut stay in the file.
    // The reader must therefore stop at the end of the resource, not just at the end of the file.
    le::put_u16(&file[kFirstRecord + 2], length);
    return file;
}

TEST(FromFon, DamagedFilesFailWithTheirReason) {
    // The edits below rely on the layout of this file: the word at 60 gives the NE header's place,
    // 64; the word at 64 + 36 gives the resource table's offset from that header; byte 128 is the
    // table's shift; 130 and 132 hold the type and the record count; the first record starts at
    // kFirstRecord. A change to the testkit writer that moves any of these means changing the
    // edits too.
    const Bytes good = testkit::fon_file({testkit::bar_font(16)});
    // Taken from the undamaged file and captured by value, so the edits that patch the font itself
    // still find it whatever else they do.
    const std::size_t res = first_resource_start(good);
    using Edit = std::function<void(Bytes&)>;
    struct Case {
        const char* name;
        Edit edit;
        std::string error;
    };
    // Each edit aims at one bounds check, and the ones before it must pass for its reason to
    // appear. In "second record cut" the type becomes 0x8007, so the first record is stepped over
    // instead of read as a font, and the count becomes 2. Records are 12 bytes long, so cutting at
    // kFirstRecord + 12 + 3 leaves three bytes of the second. In the two offset cuts, the third
    // entry starts at 148 + 12 = 160 or 118 + 8 = 126; three bytes further on lie its two-byte
    // width and one byte of its offset.
    const Case cases[] = {
        {"63 bytes", [](Bytes& b) { b.resize(63); }, "truncated file"},
        {"NE header past the end", [](Bytes& b) { b.resize(64); le::put_u32(&b[60], 100); },
         "not an NE executable"},
        {"NE header offset wraps", [](Bytes& b) { le::put_u32(&b[60], 0xFFFFFFFF); }, "not an NE executable"},
        {"MZ only", [](Bytes& b) { b[64] = 'M'; }, "not an NE executable"},
        {"table offset word cut", [](Bytes& b) { b.resize(64 + 37); }, "truncated font"},
        {"table past the end", [](Bytes& b) { le::put_u16(&b[64 + 36], 0xFFFF); }, "truncated font"},
        {"type record cut", [](Bytes& b) { b.resize(128 + 2 + 3); }, "truncated font"},
        {"resource record cut", [](Bytes& b) { b.resize(kFirstRecord + 3); }, "truncated font"},
        {"second record cut",
         [](Bytes& b) { le::put_u16(&b[130], 0x8007); le::put_u16(&b[132], 2); b.resize(kFirstRecord + 12 + 3); },
         "truncated font"},
        {"resource past the end", [](Bytes& b) { le::put_u16(&b[kFirstRecord], 0xFFFF); },
         "font resource out of bounds"},
        {"shift overflows", [](Bytes& b) { b[128] = 63; }, "font resource out of bounds"},
        {"FNT version 1", [res](Bytes& b) { le::put_u16(&b[res], 0x0100); }, "unsupported FNT version 0x100"},
        {"FNT of one byte", [](Bytes& b) { b[128] = 0; le::put_u16(&b[kFirstRecord], 200);
                                           // With the shift at 0 the record counts single bytes,
                                           // so the font is the byte at 200 alone, too short even
                                           // for the two-byte version word.
                                           le::put_u16(&b[kFirstRecord + 2], 1); },
         "truncated font"},
        {"FNT header cut", [](Bytes& b) { le::put_u16(&b[kFirstRecord + 2], 6); }, "truncated font"},
        {"bitmap past the resource", [res](Bytes& b) { le::put_u32(&b[res + 148 + 2], 0x10000); },
         "truncated font"},
        {"bitmap offset wraps", [res](Bytes& b) { le::put_u32(&b[res + 148 + 2], 0xFFFFFFFF); },
         "truncated font"},
        {"height beyond the bitmaps", [res](Bytes& b) { le::put_u16(&b[res + 88], 0xFFFF); }, "truncated font"},
        {"glyph table past the resource", [res](Bytes& b) { b[res + 96] = 255; }, "truncated font"},
        // Glyphs without bitmaps, the resource ending inside the third entry's bitmap offset.
        {"3.0 offset cut", [](Bytes& b) { b = cut_in_third_entry(0x0300, 148 + 2 * 6 + 3); }, "truncated file"},
        {"2.0 offset cut", [](Bytes& b) { b = cut_in_third_entry(0x0200, 118 + 2 * 4 + 3); }, "truncated font"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage of one from reaching the next.
        Bytes file = good;
        c.edit(file);
        auto font = BitmapFont::from_fon_bytes(file, 16, "f");
        ASSERT_FALSE(font) << c.name;
        // Comparing the whole error checks the kind as well as the text. The name "f" is missing
        // from the expected text because the function working on bytes doesn't add it to damage
        // reasons; from_fon puts the path there.
        EXPECT_EQ(font.error(), invalid_data(c.error)) << c.name;
    }
}

// The 20 px font asked for is intact and comes second. Damage in the 16 px font before it is still
// reported with its own reason, neither skipped nor turned into a missing size.
TEST(FromFon, ADamagedEarlierSizeFailsTheWholeCall) {
    Bytes file = testkit::fon_file({testkit::bar_font(16), testkit::bar_font(20)});
    le::put_u16(&file[first_resource_start(file)], 0x0100);
    auto font = BitmapFont::from_fon_bytes(file, 20, "f");
    ASSERT_FALSE(font);
    EXPECT_EQ(font.error(), invalid_data("unsupported FNT version 0x100"));
}

TEST(FromFon, GlyphsSharingOneHugeBitmapAreRefused) {
    // 256 glyphs all pointing at one 8 × 65535 bitmap would decode to 134 million pixels from a
    // file of 64 KiB.
    FntFont f;
    f.pixel_height = 0xFFFF;
    f.first_char = 0;
    f.last_char = 255;
    Bytes res = testkit::fnt_resource(f);
    const std::uint32_t bitmap = static_cast<std::uint32_t>(res.size());
    // One bit per pixel makes a glyph 8 columns wide take one byte a row, so 0xFFFF bytes hold the
    // whole shared bitmap. It is appended after the table, which is why its offset is the size
    // before this resize.
    res.resize(res.size() + 0xFFFF, 0xFF);
    for (std::size_t i = 0; i < 256; ++i) {
        le::put_u16(&res[148 + 6 * i], 8);
        le::put_u32(&res[148 + 6 * i + 2], bitmap);
    }
    auto font = BitmapFont::from_fon_bytes(testkit::ne_file({{0x8008, res}}), 0xFFFF, "f");
    ASSERT_FALSE(font);
    EXPECT_EQ(font.error(), invalid_data("font too large"));

    // The same bitmap used by a few glyphs is fine.
    for (std::size_t i = 0; i < 256; ++i) le::put_u16(&res[148 + 6 * i], i < 16 ? 8 : 0);
    // The entries with width 0 still point at the bitmap but add no pixels. That leaves 16 * 8 *
    // 65535 = 8388480 pixels, which is accepted, so the limit is on the decoded total and not on
    // the height or on shared offsets.
    font = BitmapFont::from_fon_bytes(testkit::ne_file({{0x8008, res}}), 0xFFFF, "f");
    ASSERT_TRUE(font) << font.error().message;
    // This is the first pixel of the last row, 65534, so it proves that the glyph was decoded to
    // its full height.
    EXPECT_EQ(font->glyphs[15].pixels[8 * 0xFFFE], kWhite);
}

// ---------------------------------------------------------------------------------------------
// Glyph strips

TEST(FromStrip, GlyphCountFromTheWidth) {
    struct Case {
        std::uint32_t width, height, cell_width, cell_height;
        std::size_t glyphs;  // 0: fails
    };
    // Only whole cells count: 100 / 14 gives 7 glyphs with two columns left over, and 10 / 14
    // gives none, which is an error. A strip of 14 * 300 columns has 300 cells, but the bytes from
    // 32 to 255 allow only 224.
    const Case cases[] = {
        {100, 13, 14, 13, 7},
        {10, 13, 14, 13, 0},
        {14, 13, 14, 13, 1},
        {100, 12, 14, 13, 0},  // too few rows
        {5, 1, 0, 1, 5},        // a zero cell width divides by 1
        {0, 0, 0, 0, 0},
        {14 * 300, 1, 14, 1, 224},  // cells past the byte 255 are never cut
    };
    for (const Case& c : cases) {
        const Picture p = testkit::filled_picture(c.width, c.height, kBlack);
        auto font = BitmapFont::from_strip(p.view(), c.cell_width, c.cell_height, 0, 2, true);
        if (c.glyphs == 0) {
            ASSERT_FALSE(font) << c.width;
            EXPECT_EQ(font.error(), invalid_data("no glyphs in the strip"));
        } else {
            ASSERT_TRUE(font) << c.width;
            EXPECT_EQ(font->glyphs.size(), c.glyphs);
            EXPECT_EQ(font->line_height, c.cell_height);
            EXPECT_EQ(font->first_char, 32);
            EXPECT_EQ(font->default_glyph, 0u);
        }
    }
}

TEST(FromStrip, WidthsFromInk) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::uint8_t spacing, blank;
        std::uint32_t advance, width;
    };
    // With the last ink in column n, the advance is n + spacing + 1: column 5 with spacing 1 gives
    // 7. Ink in column 0 alone counts as none, and a glyph without ink advances by blank + 1,
    // without the spacing. The width equals the advance but is cut to the cell: ink in column 13
    // with spacing 1 advances 15, while the width stays 14.
    const Case cases[] = {
        {"ink up to column 5", {"#.....", ".....#"}, 0, 2, 6, 6},
        {"empty", {}, 0, 2, 3, 3},
        {"ink only in column 0", {"#", "#"}, 0, 2, 3, 3},
        {"spacing 1", {"..#...", ".....#"}, 1, 0, 7, 7},
        {"spacing 1, empty, blank 0", {}, 1, 0, 1, 1},
        {"ink in the last column", {".............#"}, 1, 0, 15, 14},
        {"blue is not width ink", {"...b"}, 0, 4, 5, 5},
    };
    for (const Case& c : cases) {
        // The glyph under test is the second cell, so a reader that measured from the strip's left
        // edge instead of the cell's would fail.
        const Picture p = testkit::glyph_strip(14, 2, {{}, c.rows});
        auto font = BitmapFont::from_strip(p.view(), 14, 2, c.spacing, c.blank, false);
        ASSERT_TRUE(font) << c.name;
        const Glyph& g = font->glyphs[1];
        EXPECT_EQ(g.advance, c.advance) << c.name;
        EXPECT_EQ(g.width, c.width) << c.name;
        EXPECT_EQ(g.pixels.size(), std::size_t{g.width} * 2) << c.name;
        EXPECT_TRUE(font->pair_advance.empty());
    }
}

TEST(FromStrip, InkTestSumsRedGreenAndAlpha) {
    struct Case {
        std::uint32_t pixel;
        bool ink;
    };
    // Red, green and alpha are added in a single byte, which is why some visible pixels count as
    // empty. A sum other than zero doesn't settle it alone: the background sums to 255 and is
    // still no ink.
    const Case cases[] = {
        {0xFF000000u, false},  // background
        {0x00000000u, false},
        {0x00008080u, false},  // 128 + 128 + 0 wraps to 0
        {0x01000000u, true},
        {0x00FF0000u, false},  // blue only
        {0xFEFFFFFFu, true},
        {0xFF000001u, false},  // 1 + 0 + 255 wraps to 0
        {0xFF000002u, true},
    };
    for (const Case& c : cases) {
        Picture p = testkit::glyph_strip(8, 1, {{}, {}});
        // Column 4 of the second cell. Counted as ink it gives an advance of 4 + 1 = 5; otherwise
        // the blank advance 1 + 1 = 2 applies, so the advance alone reveals the result.
        p.at(8 + 4, 0) = c.pixel;
        auto font = BitmapFont::from_strip(p.view(), 8, 1, 0, 1, false);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->glyphs[1].advance, c.ink ? 5u : 2u) << std::hex << c.pixel;
    }
}

TEST(FromStrip, PixelsDropTheBackgroundOnly) {
    Picture p = testkit::glyph_strip(4, 1, {{}, {"#..#"}});
    // These two pixels lie between the white ones in columns 0 and 3, so they are inside the
    // glyph's width however they are judged. Both must come through unchanged, with their alpha.
    p.at(4 + 1, 0) = 0x80FF0000u;
    p.at(4 + 2, 0) = 0x00000000u;
    auto font = BitmapFont::from_strip(p.view(), 4, 1, 0, 1, false);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyphs[1].pixels, (std::vector<std::uint32_t>{kWhite, 0x80FF0000u, 0, kWhite}));
}

// Glyphs of a kerned strip at 'A' (33), 'B' (34), 'C' (35, blue ink only), 'D', 'E' and '-' (13).
Picture kerning_strip() {
    // One cell for each character from 32 to 126, so a character's cell is its code minus 32.
    // Cells not set here stay empty and take the blank advance.
    std::vector<std::vector<std::string>> glyphs(95);
    glyphs['A' - 32] = {"##", "#", "#"};
    glyphs['B' - 32] = {"..#", ".#", "#"};
    glyphs['C' - 32] = {"", "..b"};
    glyphs['-' - 32] = {"", "###"};
    glyphs['D' - 32] = {"...#", ".b", "...#"};
    glyphs['E' - 32] = {"#", "#####", "#"};
    return testkit::glyph_strip(14, 3, glyphs);
}

TEST(FromStrip, KernedPairAdvances) {
    const Picture p = kerning_strip();
    auto font = BitmapFont::from_strip(p.view(), 14, 3, 1, 0, true);
    ASSERT_TRUE(font);
    // One entry for every ordered pair: A before B and B before A are different entries, as the
    // cases show with 2 and 4.
    ASSERT_EQ(font->pair_advance.size(), 95u * 95u);
    // w: A 2, B 3, D 4, E 5, '-' 3, C 0 (blank), H 0 (blank), space 0 (blank); advances are w + 1.
    struct Case {
        char32_t c;
        std::optional<char32_t> next;
        std::uint32_t advance;
    };
    // In each row, R is w minus the column of the left glyph's last ink, and L is the column of
    // the right glyph's first ink. The gap is the smallest R + L over the rows, and the entry is
    // spacing + w - gap + 1. For A before B, R_A = 1,2,2 and L_B = 2,1,0 add up to 3,3,2, so the
    // gap is 2 and the advance 1 + 2 - 2 + 1 = 2.
    const Case cases[] = {
        {U'A', U'B', 2},  // rows touch at gap 2: 1 + 2 - 2 + 1
        {U'A', U'A', 3},  // gap 1
        {U'B', U'A', 4},  // gap 1: 1 + 3 - 1 + 1
        {U'B', U'B', 2},  // R_B = 1,2,3 and L_B = 2,1,0: gap 3
        {U'A', U'C', 3},  // C's only ink lies beyond its blank width, so its scan sees none
        {U'E', U'D', 5},  // blue is kerning ink: rows 1 meet at gap 1 + 1
        {U'A', U'H', 3},  // an empty blank glyph: gap min(R_A) = 1
        {U'A', U'-', 3},  // never kerned: spacing + w
        {U'-', U'A', 4},
        {U'#', U'A', 1},  // '#' is never kerned and empty here: spacing + 0
        {U'A', U' ', 3},  // a following space (glyph 0) takes the plain advance
        {U'A', U'\t', 3},  // so does a character the font lacks
        {U'A', std::nullopt, 3},
        {U'B', std::nullopt, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(font->advance(c.c, c.next), c.advance)
            << char(c.c) << (c.next ? char(*c.next) : '$');
    }
    // The last letter has no follower: its plain advance counts.
    EXPECT_EQ(font->text_width("AB", false), 2u + 4u);
    // B is now followed by a space, which isn't kerned, so it keeps its plain 4. The space adds
    // its blank advance, 0 + 1.
    EXPECT_EQ(font->text_width("AB ", false), 2u + 4u + 1u);
    EXPECT_EQ(font->text_width("", false), 0u);
}

TEST(FromStrip, PairEntriesWrapAtAByte) {
    // Spacing 255 and a glyph 14 wide: 255 + 14 - gap + 1 does not fit a byte.
    std::vector<std::vector<std::string>> glyphs(95);
    glyphs['A' - 32] = {"#............#"};
    const Picture p = testkit::glyph_strip(14, 1, glyphs);
    auto font = BitmapFont::from_strip(p.view(), 14, 1, 255, 0, true);
    ASSERT_TRUE(font);
    // w_A = 13 + 255 = 268; the scan stops at the cell's last column 13, so R = 268 - 13 and
    // L_A = 0: gap 255, entry 255 + 268 - 255 + 1 = 269 -> 13.
    EXPECT_EQ(font->advance(U'A', U'A'), 13u);
    // Only the pair table is held in bytes. The plain advance of the same glyph stays whole: 13 +
    // 255 + 1 = 269.
    EXPECT_EQ(font->glyphs['A' - 32].advance, 269u);
}

// ---------------------------------------------------------------------------------------------
// Characters to glyphs

TEST(GlyphIndex, WindowsCodePageAndFallbacks) {
    const Picture strip = testkit::bar_strip(4, 2, 2);
    auto strip_font = BitmapFont::from_strip(strip.view(), 4, 2, 0, 2, false);
    ASSERT_TRUE(strip_font);
    FntFont f;
    f.pixel_height = 1;
    f.first_char = 32;
    f.last_char = 255;
    f.default_char = 'X' - 32;
    auto fon_font = BitmapFont::from_fon_bytes(testkit::fon_file({f}), 1, "f");
    ASSERT_TRUE(fon_font);

    struct Case {
        char32_t c;
        std::uint32_t strip, fon;
    };
    // A character is first turned into its Windows-1252 byte, and the font's first character is
    // then subtracted: the euro sign is byte 0x80, so glyph 128 - 32 = 96. With no such byte, or
    // an index outside the font, the default glyph is used: 0 in a strip font, 'X' - 32 = 56 in
    // the font file here.
    const Case cases[] = {
        {U' ', 0, 0},
        {U'A', 33, 33},
        {U'~', 94, 94},
        {U'\t', 0, 'X' - 32},       // below the first character
        {U'\x7F', 0, 95},           // beyond the strip's last glyph
        {U'\u00E9', 0, 0xE9 - 32},  // é
        {U'\u20AC', 0, 0x80 - 32},  // euro sign
        {U'\u0178', 0, 0x9F - 32},  // Y with diaeresis
        {U'\u0081', 0, 0x81 - 32},  // an unassigned byte keeps its value
        {U'\u0085', 0, 'X' - 32},   // a C1 control the code page puts elsewhere
        {U'\u4E2D', 0, 'X' - 32},   // no Windows-1252 byte
        {U'\u0100', 0, 'X' - 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strip_font->glyph_index(c.c), c.strip) << std::hex << std::uint32_t(c.c);
        EXPECT_EQ(fon_font->glyph_index(c.c), c.fon) << std::hex << std::uint32_t(c.c);
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST(DrawText, BlendsTintedGlyphPixels) {
    struct Case {
        std::uint32_t glyph, colour, canvas, expected;
    };
    // The glyph pixel is first multiplied by the colour, channel by channel, then laid over the
    // canvas by the glyph's alpha. A drawn pixel leaves the canvas opaque even if it was
    // transparent before, while alpha 0 skips it entirely, so the last canvas keeps its own alpha
    // of 0.
    const Case cases[] = {
        {0x80FFFFFFu, 0x000000C8u, 0xFF000064u, 0xFF000096u},  // (200 × 128 + 100 × 127) / 255 = 150
        {kWhite, 0x00336699u, 0xFF102030u, 0xFF336699u},       // opaque white paints the colour
        {kWhite, 0xAB336699u, 0x00000000u, 0xFF336699u},       // colour alpha unused, canvas becomes opaque
        {0xFF808080u, 0x00FFFFFFu, kBlack, 0xFF808080u},
        {0xFF0000FFu, 0x0000FF00u, 0xFF0000FFu, kBlack},       // red glyph tinted green: nothing left
        {0x01FFFFFFu, 0x00FFFFFFu, kBlack, 0xFF010101u},
        {0x00FFFFFFu, 0x00FFFFFFu, 0x00123456u, 0x00123456u},  // alpha 0 is not drawn
    };
    for (const Case& c : cases) {
        BitmapFont font = stated_font('A', 1, {{{"#"}, 1}});
        // stated_font makes only opaque white or transparent pixels, so the value under test is
        // put in afterwards.
        font.glyphs[0].pixels = {c.glyph};
        Picture p = testkit::filled_picture(1, 1, c.canvas);
        font.draw_text(p.target(), 0, 0, "A", c.colour, false);
        EXPECT_EQ(p.pixels[0], c.expected) << std::hex << c.glyph << " " << c.colour;
    }
}

TEST(DrawText, ClipsAtPictureEdgesAndTheRightLimit) {
    // A 3 × 3 glyph with a distinct corner, advancing 4.
    const BitmapFont font = stated_font('A', 3, {{{"###", "#..", "#.."}, 4}});
    struct Case {
        const char* name;
        std::int32_t x, y, right_limit;
        const char* text;
        std::vector<std::string> expected;
    };
    // The right limit is a column of the picture and is itself excluded: with limit 5 the second
    // A, starting at 4, shows one column. A glyph left of the picture still moves the pen: from -5
    // the glyphs start at -5, -1 and 3, so the second shows its last two columns. Near INT_MAX the
    // pen passes the range of a 32-bit int after one glyph and must not come back round into the
    // picture.
    const Case cases[] = {
        {"inside", 1, 1, kNoRightLimit, "A", {"......", ".###..", ".#....", ".#...."}},
        {"three columns off the left", -2, 0, kNoRightLimit, "AA", {"#.###.", "..#...", "..#...", "......"}},
        {"two rows off the top", 0, -2, kNoRightLimit, "A", {"#.....", "......", "......", "......"}},
        {"off the right edge", 4, 2, kNoRightLimit, "A", {"......", "......", "....##", "....#."}},
        {"off the bottom", 0, 3, kNoRightLimit, "A", {"......", "......", "......", "###..."}},
        {"right limit 5", 0, 0, 5, "AA", {"###.#.", "#...#.", "#...#.", "......"}},
        {"right limit left of the pen", 3, 0, 2, "AA", {"......", "......", "......", "......"}},
        {"far outside", -100, 100, kNoRightLimit, "AAAA", {"......", "......", "......", "......"}},
        {"glyphs partly left of the picture", -5, 0, kNoRightLimit, "AAA",
         {"##.###", "...#..", "...#..", "......"}},
        {"pen near the largest x", INT_MAX - 1, 0, kNoRightLimit, "AAAA", {"......", "......", "......", "......"}},
        {"top near the smallest y", 0, INT_MIN, kNoRightLimit, "A", {"......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        Picture p = testkit::filled_picture(6, 4, kBlack);
        font.draw_text_clipped(p.target(), c.x, c.y, c.text, kWhite, false, c.right_limit);
        EXPECT_EQ(changed(p), c.expected) << c.name;
    }
}

TEST(DrawText, RightLimitLeavesLaterColumnsUntouched) {
    const Picture strip = testkit::bar_strip(6, 5, 5);
    auto font = BitmapFont::from_strip(strip.view(), 6, 5, 0, 2, false);
    ASSERT_TRUE(font);
    Picture p = testkit::filled_picture(30, 5, kBlack);
    font->draw_text_clipped(p.target(), 0, 0, "MMMMMM", 0x00FF00FFu, false, 10);
    for (std::uint32_t y = 0; y < 5; ++y) {
        // The last column before the limit has to be painted over the full height; otherwise a
        // limit that cut one column too early would pass unnoticed. The colour was given with
        // alpha 0 and comes out opaque.
        EXPECT_EQ(p.at(9, y), 0xFFFF00FFu);
        for (std::uint32_t x = 10; x < 30; ++x) EXPECT_EQ(p.at(x, y), kBlack) << x;
    }
}

TEST(DrawText, MissingCharactersShowTheDefaultGlyph) {
    BitmapFont font = stated_font('A', 1, {{{"#"}, 2}, {{".#"}, 3}});
    font.default_glyph = 1;
    struct Case {
        const char* text;
        const char* expected;
        std::uint32_t width;
    };
    // The default is the second glyph, with its dot in column 1 and an advance of 3, so it can't
    // be mistaken for A. In "A\tA" it starts at 2 and marks column 3, and the last A lands at 2 +
    // 3 = 5, for a width of 2 + 3 + 2 = 7.
    const Case cases[] = {
        {"AA", "#.#.......", 4},
        {"A\u4E2D", "#..#......", 5},   // no Windows-1252 byte
        {"A\tA", "#..#.#....", 7},      // below the first character
        {"A\xFF" "A", "#..#.#....", 7}, // malformed UTF-8 counts as a character without a byte
        {"AC", "#..#......", 5},        // beyond the last glyph
    };
    for (const Case& c : cases) {
        Picture p = testkit::filled_picture(10, 1, kBlack);
        font.draw_text(p.target(), 0, 0, c.text, kWhite, false);
        EXPECT_EQ(changed(p)[0], c.expected) << c.text;
        EXPECT_EQ(font.text_width(c.text, false), c.width) << c.text;
    }
}

TEST(DrawText, TabDrawsAndAdvancesLikeASpaceInAStripFont) {
    std::vector<std::vector<std::string>> glyphs(95);
    glyphs[0] = {"#"};  // a visible space, so that drawing it shows
    glyphs['A' - 32] = {"..#"};
    const Picture strip = testkit::glyph_strip(4, 1, glyphs);
    auto font = BitmapFont::from_strip(strip.view(), 4, 1, 0, 2, false);
    ASSERT_TRUE(font);
    Picture with_tab = testkit::filled_picture(12, 1, kBlack);
    Picture with_space = with_tab;
    font->draw_text(with_tab.target(), 0, 0, "A\tA", kWhite, false);
    font->draw_text(with_space.target(), 0, 0, "A A", kWhite, false);
    EXPECT_EQ(with_tab.pixels, with_space.pixels);
    // A marks column 2 and advances 3. The space's ink is in column 0 only, so it counts as blank
    // and advances 2 + 1 = 3, yet its pixel is still drawn, at column 3. The second A starts at 6
    // and marks column 8.
    EXPECT_EQ(changed(with_tab)[0], "..##....#...");
    EXPECT_EQ(font->text_width("A\tA", false), font->text_width("A A", false));
}

TEST(DrawText, BoldUsesTheVariantOrDrawsTwice) {
    const BitmapFont plain = stated_font('A', 1, {{{"#"}, 2}});
    const BitmapFont variant = stated_font('A', 1, {{{"###"}, 4}});
    // with_bold returns a new font and leaves `plain` alone, so the cases below can still see the
    // imitated bold of the font without a variant.
    const BitmapFont with_variant = plain.with_bold(variant);
    struct Case {
        const BitmapFont* font;
        bool bold;
        const char* expected;
        std::uint32_t width;
    };
    // Measuring and drawing have to agree for each kind of bold. Imitated, a one-pixel glyph
    // becomes two wide and its advance 2 + 1 = 3, so "AA" measures 6; with the variant, the
    // variant's own advance of 4 counts and gives 8.
    const Case cases[] = {
        {&plain, false, "#.#.......", 4},
        {&plain, true, "##.##.....", 6},  // imitated: twice, one pixel apart, advance + 1
        {&with_variant, false, "#.#.......", 4},
        {&with_variant, true, "###.###...", 8},
    };
    for (const Case& c : cases) {
        Picture p = testkit::filled_picture(10, 1, kBlack);
        c.font->draw_text(p.target(), 0, 0, "AA", kWhite, c.bold);
        EXPECT_EQ(changed(p)[0], c.expected);
        EXPECT_EQ(c.font->text_width("AA", c.bold), c.width);
    }
    // A variant set later replaces the earlier one.
    const BitmapFont replaced = with_variant.with_bold(stated_font('A', 1, {{{"#"}, 7}}));
    // Two characters at the new variant's advance of 7; the variant replaced would have given 8.
    EXPECT_EQ(replaced.text_width("AA", true), 14u);
}

// ---------------------------------------------------------------------------------------------
// Wrapping

TEST(WrapLines, BreaksBeforeTheMaximumIsReached) {
    // Every glyph advances 5 pixels.
    const BitmapFont font = stated_font(32, 1, std::vector<GlyphSpec>(95, GlyphSpec{{"#"}, 5}));
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        std::uint32_t max;
        bool bold;
        Lines lines;
    };
    // A word joins the line only if the result measures less than the maximum. Spaces count like
    // other characters, so "aa bb" is 5 * 5 = 25 and needs a maximum of at least 26, or 31 in
    // imitated bold. With 20, "aa " fits at 15, but adding "bb" makes 30, so the break uses up one
    // of the two spaces and the other stays on the line. Only '\n' ends a line by force, hence the
    // '\r' that remains and the empty line after a final '\n'.
    const Case cases[] = {
        {"aa bb cc", 25, false, {"aa", "bb", "cc"}},  // "aa bb" would measure exactly 25
        {"aa bb cc", 26, false, {"aa bb", "cc"}},
        {"aa bb cc", 0, false, {"aa", "bb", "cc"}},
        {"aa bb cc", 26, true, {"aa", "bb", "cc"}},  // imitated bold: 6 per character
        {"aa bb cc", 1000, false, {"aa bb cc"}},
        {"longword x", 10, false, {"longword", "x"}},  // a long word is never split
        {"aa\n", 100, false, {"aa", ""}},
        {"", 100, false, {""}},
        {"aa\n\nbb", 100, false, {"aa", "", "bb"}},
        {"a\r\nb", 100, false, {"a\r", "b"}},
        {"aa  bb", 100, false, {"aa  bb"}},
        {"aa  bb", 20, false, {"aa ", "bb"}},  // two spaces make an empty word
        {"  aa", 0, false, {" ", "aa"}},       // an empty line takes the next word unmeasured
        {"\u00E9\u00E9 \u00E9\u00E9", 25, false, {"\u00E9\u00E9", "\u00E9\u00E9"}},  // characters, not bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(font.wrap_lines(c.text, c.max, c.bold), c.lines) << c.text << " @" << c.max;
    }
}

TEST(DrawWrapped, StepsByTheFontsOwnLineHeight) {
    const BitmapFont plain = stated_font(32, 2, std::vector<GlyphSpec>(95, GlyphSpec{{"#", "#"}, 2}));
    // The variant is taller but only its top row has ink.
    const BitmapFont font = plain.with_bold(stated_font(32, 3, std::vector<GlyphSpec>(95, GlyphSpec{{"#"}, 2})));
    Picture p = testkit::filled_picture(6, 6, kBlack);
    font.draw_wrapped(p.target(), 1, 1, 0, "a b\nc", kWhite, true);
    // The maximum of 0 puts each word on its own line, at rows 1, 3 and 5: the step is 2, the
    // plain font's height, though the variant drawn is 3 high. A step of 3 would put 'b' in row 4
    // and 'c' below the picture.
    EXPECT_EQ(changed(p), (std::vector<std::string>{"......", ".#....", "......", ".#....", "......", ".#...."}));

    Picture q = testkit::filled_picture(6, 6, kBlack);
    font.draw_wrapped(q.target(), 0, 0, 100, "ab c\nd", kWhite, false);
    // Every glyph of this font has ink, the space too, so columns 0, 2 and 4 are 'a', 'b' and the
    // space, while 'c' starts at column 6, outside the picture. The forced break puts 'd' two rows
    // lower.
    EXPECT_EQ(changed(q), (std::vector<std::string>{"#.#.#.", "#.#.#.", "#.....", "#.....", "......", "......"}));
}

}  // namespace
}  // namespace qz::bitmap_font

namespace qz::bitmap_font {
namespace {

// The readable look's strips, rasterised from DejaVu, cut into fonts whose letters have their
// own widths and whose umlauts and sharp s are there.
TEST(OutlineStrip, CutsIntoAFontOfRealLetters) {
    const auto strip = testkit::outline_strip(std::filesystem::path(testkit::kDejaVuFolder) / "DejaVuSansCondensed.ttf",
                                              11, 14, 13);
    // One cell of 14 columns for each byte from 32 to 255, which is the most a strip font can
    // hold.
    ASSERT_EQ(strip.width, 14u * 224);
    auto font = BitmapFont::from_strip(strip.view(), 14, 13, 0, 2, false);
    ASSERT_TRUE(font) << font.error().message;
    EXPECT_EQ(font->glyphs.size(), 224u);
    EXPECT_LT(font->advance(U'i'), font->advance(U'm'));
    EXPECT_EQ(font->advance(U' '), 3u);  // no ink: the blank advance and one
    // Counts only fully opaque white pixels. A character the font lacks would resolve to glyph 0,
    // the space, which has no ink, so a count above zero also shows that the character has a glyph
    // of its own.
    auto inked = [&](char32_t c) {
        const Glyph& glyph = font->glyphs[font->glyph_index(c)];
        return std::count(glyph.pixels.begin(), glyph.pixels.end(), 0xFFFFFFFFu);
    };
    // Umlauts are their letter with dots above.
    EXPECT_GT(inked(U'ü'), inked(U'u'));
    EXPECT_GT(inked(U'ß'), 0);
    EXPECT_GT(inked(U'€'), 0);  // a Windows-1252 character beyond Latin-1's
    // A font file that can't be read must stop the test with an exception, so that it can't go on
    // with an empty strip.
    EXPECT_THROW(testkit::outline_strip("/nowhere/font.ttf", 11, 14, 13), std::runtime_error);
}

}  // namespace
}  // namespace qz::bitmap_font
