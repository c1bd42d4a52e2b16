// Fonts from TrueType bytes. The test writes its own tiny font: one square glyph for 'A'.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/font.hpp"

namespace {

struct Bytes {
    std::vector<std::uint8_t> b;
    void u16(int v) {
        b.push_back(static_cast<std::uint8_t>(v >> 8));
        b.push_back(static_cast<std::uint8_t>(v));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<int>(v >> 16));
        u16(static_cast<int>(v & 0xFFFF));
    }
    void tag(const char* t) { b.insert(b.end(), t, t + 4); }
    void pad4() {
        while (b.size() % 4 != 0) b.push_back(0);
    }
};

// A TrueType font with 1024 units per em: glyph 0 (missing glyph) empty, glyph 1 a square
// from (128, 0) to (896, 768) mapped from 'A', both 1024 units wide.
std::vector<std::uint8_t> square_font() {
    Bytes head;
    head.u32(0x00010000);
    head.u32(0x00010000);
    head.u32(0);           // checksum adjustment
    head.u32(0x5F0F3CF5);  // magic
    head.u16(0);
    head.u16(1024);        // units per em
    for (int i = 0; i < 8; ++i) head.u16(0);  // created, modified
    head.u16(0);
    head.u16(0);
    head.u16(1024);
    head.u16(1024);
    head.u16(0);           // mac style
    head.u16(8);           // smallest readable size
    head.u16(2);
    head.u16(0);           // short loca offsets
    head.u16(0);

    Bytes glyf;
    glyf.u16(1);  // one contour
    glyf.u16(128);
    glyf.u16(0);
    glyf.u16(896);
    glyf.u16(768);
    glyf.u16(3);  // last point of the contour
    glyf.u16(0);  // no instructions
    for (int i = 0; i < 4; ++i) glyf.b.push_back(0x01);  // on-curve, 16-bit deltas
    for (int dx : {128, 0, 768, 0}) glyf.u16(dx & 0xFFFF);
    for (int dy : {0, 768, 0, -768}) glyf.u16(dy & 0xFFFF);
    glyf.pad4();

    Bytes loca;  // offsets / 2
    loca.u16(0);
    loca.u16(0);
    loca.u16(static_cast<int>(glyf.b.size() / 2));

    Bytes hhea;
    hhea.u32(0x00010000);
    hhea.u16(900);
    hhea.u16(-124 & 0xFFFF);
    hhea.u16(0);
    hhea.u16(1024);
    hhea.u16(0);
    hhea.u16(0);
    hhea.u16(896);
    hhea.u16(1);
    hhea.u16(0);
    hhea.u16(0);
    for (int i = 0; i < 4; ++i) hhea.u16(0);
    hhea.u16(0);
    hhea.u16(2);  // two metrics

    Bytes hmtx;
    hmtx.u16(1024);
    hmtx.u16(0);
    hmtx.u16(1024);
    hmtx.u16(128);

    Bytes maxp;
    maxp.u32(0x00010000);
    maxp.u16(2);  // glyphs
    maxp.u16(4);
    maxp.u16(1);
    for (int i = 0; i < 11; ++i) maxp.u16(i == 2 ? 2 : 0);

    Bytes cmap;
    cmap.u16(0);
    cmap.u16(1);
    cmap.u16(3);
    cmap.u16(1);
    cmap.u32(12);
    cmap.u16(4);       // format 4
    cmap.u16(32);      // length: 16 + 4 arrays of 2 segments
    cmap.u16(0);
    cmap.u16(4);       // 2 segments
    cmap.u16(4);
    cmap.u16(1);
    cmap.u16(0);
    cmap.u16('A');     // end codes
    cmap.u16(0xFFFF);
    cmap.u16(0);
    cmap.u16('A');     // start codes
    cmap.u16(0xFFFF);
    cmap.u16((1 - 'A') & 0xFFFF);  // deltas
    cmap.u16(1);
    cmap.u16(0);       // range offsets
    cmap.u16(0);

    struct Table {
        const char* tag;
        const Bytes* data;
    };
    const Table tables[] = {{"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
                            {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};
    Bytes out;
    out.u32(0x00010000);
    out.u16(7);
    out.u16(64);
    out.u16(2);
    out.u16(7 * 16 - 64);
    std::uint32_t offset = 12 + 16 * 7;
    for (const Table& t : tables) {
        out.tag(t.tag);
        out.u32(0);  // checksum (not checked when reading)
        out.u32(offset);
        out.u32(static_cast<std::uint32_t>(t.data->b.size()));
        offset += static_cast<std::uint32_t>((t.data->b.size() + 3) / 4 * 4);
    }
    for (const Table& t : tables) {
        out.b.insert(out.b.end(), t.data->b.begin(), t.data->b.end());
        out.pad4();
    }
    return out.b;
}

TEST(Font, RasterisesAGlyphToAnAlphaBitmap) {
    std::string error;
    auto font = engine::Font::from_bytes(square_font(), error);
    ASSERT_TRUE(font) << error;
    // 16 pixels per em: 64 units per pixel, so the square covers x 2..14 and y 0..12.
    const auto g = font->rasterize(U'A', 16.0f, error);
    ASSERT_TRUE(g) << error;
    EXPECT_FALSE(g->missing);
    EXPECT_EQ(g->width, 12);
    EXPECT_EQ(g->height, 12);
    EXPECT_EQ(g->left, 2);
    EXPECT_EQ(g->top, 12);
    EXPECT_FLOAT_EQ(g->advance, 16.0f);
    ASSERT_EQ(g->alpha.size(), 144u);
    for (std::uint8_t a : g->alpha) EXPECT_EQ(a, 255);

    // At 20 pixels per em the square's left and right edges fall on half pixels (x 2.5 and
    // 17.5): the border columns are half covered, the inside fully.
    const auto h = font->rasterize(U'A', 20.0f, error);
    ASSERT_TRUE(h) << error;
    EXPECT_FLOAT_EQ(h->advance, 20.0f);
    ASSERT_EQ(h->width, 16);
    ASSERT_EQ(h->height, 15);
    const auto at = [&](int x, int y) { return static_cast<int>(h->alpha[static_cast<std::size_t>(y * h->width + x)]); };
    EXPECT_NEAR(at(0, 7), 128, 2);
    EXPECT_NEAR(at(15, 7), 128, 2);
    EXPECT_EQ(at(8, 7), 255);
}

TEST(Font, MissingCharactersAndBadInput) {
    std::string error;
    auto font = engine::Font::from_bytes(square_font(), error);
    ASSERT_TRUE(font) << error;
    const auto g = font->rasterize(U'\u00E4', 16.0f, error);
    ASSERT_TRUE(g) << error;
    EXPECT_TRUE(g->missing);
    EXPECT_EQ(g->width * g->height, 0);

    for (float bad : {0.0f, -3.0f, 5000.0f}) {
        error.clear();
        EXPECT_FALSE(font->rasterize(U'A', bad, error)) << bad;
        EXPECT_EQ(error, "font size out of range");
    }

    error.clear();
    EXPECT_FALSE(engine::Font::from_bytes({1, 2, 3, 4, 5}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(engine::Font::from_bytes({}, error));
}

TEST(Assets, HandlesAreTypedAndNeverReused) {
    engine::Assets<std::string> names;
    const auto a = names.add("a");
    const auto b = names.add("b");
    EXPECT_NE(a, b);
    EXPECT_EQ(*names.get(a), "a");
    EXPECT_TRUE(names.remove(a));
    EXPECT_EQ(names.get(a), nullptr);
    const auto c = names.add("c");
    EXPECT_NE(c, a);  // a stale handle never finds a newer asset
    EXPECT_EQ(names.get(a), nullptr);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_FALSE(engine::Handle<std::string>{});

    // Move-only assets such as fonts.
    engine::Assets<engine::Font> fonts;
    std::string error;
    auto font = engine::Font::from_bytes(square_font(), error);
    ASSERT_TRUE(font) << error;
    const auto h = fonts.add(std::move(*font));
    ASSERT_NE(fonts.get(h), nullptr);
    EXPECT_TRUE(fonts.get(h)->rasterize(U'A', 16.0f, error));
}

}  // namespace
