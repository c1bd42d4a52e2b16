// Fonts from TrueType bytes, on a tiny font written by the fixture kit: one square glyph for 'A'.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/font.hpp"
#include "support/ttf_writer.hpp"

namespace {

using qz::testkit::square_font;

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

    // 16 units per em: the square is 48 ems wide, and a font does not get to ask for bitmaps
    // of any size.
    auto huge = engine::Font::from_bytes(square_font(16), error);
    ASSERT_TRUE(huge) << error;
    error.clear();
    EXPECT_FALSE(huge->rasterize(U'A', 100.0f, error));
    EXPECT_EQ(error, "glyph too large");
    // A glyph a few ems large is fine (128 units per em: 6 ems).
    auto big = engine::Font::from_bytes(square_font(128), error);
    ASSERT_TRUE(big) << error;
    const auto six = big->rasterize(U'A', 4.0f, error);
    ASSERT_TRUE(six) << error;
    EXPECT_EQ(six->width, 24);

    // A glyph without width (a line) has an empty bitmap, whatever height FreeType gives it.
    auto line = engine::Font::from_bytes(square_font(1024, 0), error);
    ASSERT_TRUE(line) << error;
    const auto flat = line->rasterize(U'A', 16.0f, error);
    ASSERT_TRUE(flat) << error;
    EXPECT_EQ(flat->alpha.size(), static_cast<std::size_t>(flat->width) * static_cast<std::size_t>(flat->height));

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
