// The picture helpers of the widescreen presentation: Scale2x and the widening of a 4:3
// picture into a 16:9 backdrop.
#include "app/look_pictures.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace brenlow_3_1::look {
namespace {

constexpr engine::Rgba kPaper{240, 230, 200, 255};
constexpr engine::Rgba kInkDot{20, 20, 60, 255};

// A picture whose pixels are given as rows of characters: '#' ink, '.' paper.
engine::Image pictures_from_rows(std::initializer_list<const char*> rows) {
    const auto h = static_cast<std::uint32_t>(rows.size());
    const auto w = static_cast<std::uint32_t>(std::strlen(*rows.begin()));
    engine::Image p = engine::Image::filled(w, h, kPaper);
    std::uint32_t y = 0;
    for (const char* row : rows) {
        for (std::uint32_t x = 0; x < w; ++x)
            if (row[x] == '#') p.set_pixel(x, y, kInkDot);
        ++y;
    }
    return p;
}

std::string pictures_as_rows(const engine::Image& p) {
    std::string out;
    for (std::uint32_t y = 0; y < p.height; ++y) {
        for (std::uint32_t x = 0; x < p.width; ++x) out += p.pixel(x, y) == kInkDot ? '#' : '.';
        out += '\n';
    }
    return out;
}

TEST(Scale2x, OnePixelAndOneColourStayAsTheyAre) {
    const engine::Image one = engine::Image::filled(1, 1, {1, 2, 3, 4});
    const engine::Image doubled = scale2x(one);
    ASSERT_EQ(doubled.width, 2u);
    ASSERT_EQ(doubled.height, 2u);
    for (std::uint32_t y = 0; y < 2; ++y)
        for (std::uint32_t x = 0; x < 2; ++x) EXPECT_EQ(doubled.pixel(x, y), (engine::Rgba{1, 2, 3, 4}));
    EXPECT_EQ(scale2x(engine::Image::filled(5, 3, kPaper)).pixels, engine::Image::filled(10, 6, kPaper).pixels);
}

TEST(Scale2x, ADiagonalIsSmoothedAndLinesStaySharp) {
    // A diagonal: the outer corners of its steps are cut and the inner ones filled, so the blocks
    // join into a thinner line; at the picture's corners the border pixel counts as a neighbour.
    EXPECT_EQ(pictures_as_rows(scale2x(pictures_from_rows({"#.", ".#"}))), "##..\n#.#.\n.#.#\n..##\n");
    EXPECT_EQ(pictures_as_rows(scale2x(pictures_from_rows({"#..", ".#.", "..#"}))),
              "##....\n#.#...\n.###..\n..###.\n...#.#\n....##\n");
    // A straight line and a lone dot stay blocks.
    EXPECT_EQ(pictures_as_rows(scale2x(pictures_from_rows({"...", "###", "..."}))),
              "......\n......\n######\n######\n......\n......\n");
    EXPECT_EQ(pictures_as_rows(scale2x(pictures_from_rows({"...", ".#.", "..."}))),
              "......\n......\n..##..\n..##..\n......\n......\n");
}

// A 1440 × 1080 picture with columns of different colours and a bright edge at each side.
engine::Image pictures_four_by_three() {
    engine::Image p = engine::Image::filled(1440, 1080, engine::Rgba{});
    for (std::uint32_t y = 0; y < 1080; ++y) {
        for (std::uint32_t x = 0; x < 1440; ++x) {
            const auto v = static_cast<std::uint8_t>((x * 7 + y * 3) % 200);
            p.set_pixel(x, y, {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(y % 256), 255});
        }
    }
    return p;
}

TEST(WidenBackdrop, ThePictureInTheMiddleAndBarsGrownFromItsEdges) {
    const engine::Image picture = pictures_four_by_three();
    const engine::Image wide = widen_backdrop(picture);
    ASSERT_EQ(wide.width, 1920u);
    ASSERT_EQ(wide.height, 1080u);
    for (std::uint32_t y = 0; y < 1080; y += 37) {
        for (const std::uint32_t x : {240u, 241u, 900u, 1679u}) EXPECT_EQ(wide.pixel(x, y), picture.pixel(x - 240, y));
        // Every bar pixel is set and opaque.
        for (const std::uint32_t x : {0u, 120u, 239u, 1680u, 1800u, 1919u}) EXPECT_EQ(wide.pixel(x, y).a, 255) << x;
        // Next to the picture the bar continues its edge column closely.
        const auto near = [](engine::Rgba a, engine::Rgba b) {
            return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
        };
        EXPECT_TRUE(near(wide.pixel(239, y), picture.pixel(0, y))) << y;
        EXPECT_TRUE(near(wide.pixel(1680, y), picture.pixel(1439, y))) << y;
    }
    // A picture of one colour: the bars are that colour, darker by up to 8 % towards the
    // screen's edges.
    const engine::Image plain = widen_backdrop(engine::Image::filled(1440, 1080, {200, 100, 50, 255}));
    EXPECT_EQ(plain.pixel(0, 500), (engine::Rgba{184, 92, 46, 255}));
    EXPECT_EQ(plain.pixel(1919, 500), (engine::Rgba{184, 92, 46, 255}));
    EXPECT_EQ(plain.pixel(120, 500), (engine::Rgba{192, 96, 48, 255}));  // half-way: 4 % darker
    EXPECT_EQ(plain.pixel(239, 500), (engine::Rgba{200, 100, 50, 255}));
    // A picture as wide as the canvas gets no bars.
    const engine::Image full = engine::Image::filled(1920, 1080, {9, 8, 7, 255});
    EXPECT_EQ(widen_backdrop(full).pixels, full.pixels);
}

TEST(WidenBackdrop, TheMovingAverageTakesSixtyRowsEachWay) {
    std::vector<RowMean> rows(400);
    rows[150] = {121, 0, 242};
    const auto smoothed = moving_average(rows);
    EXPECT_DOUBLE_EQ(smoothed[150].r, 1.0);  // 121 rows
    EXPECT_DOUBLE_EQ(smoothed[90].b, 2.0);   // row 150 is its 60th below
    EXPECT_DOUBLE_EQ(smoothed[89].b, 0.0);
    EXPECT_DOUBLE_EQ(smoothed[210].r, 1.0);
    EXPECT_DOUBLE_EQ(smoothed[211].r, 0.0);
    // At the ends the window is cut: row 0 averages rows 0..60.
    std::vector<RowMean> first(100);
    first[0] = {61, 61, 61};
    EXPECT_DOUBLE_EQ(moving_average(first)[0].g, 1.0);
}

}  // namespace
}  // namespace brenlow_3_1::look
