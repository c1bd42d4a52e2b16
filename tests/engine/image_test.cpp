/*
 * Checks the engine's picture code by value: blurring, resizing, overlaying, and encoding and
 * decoding. Where it can, a test computes the expected result on its own, from Gaussian weights, a
 * linear ramp or hand-worked colours. For files it goes through stb directly, so a mistake shared
 * by the engine's encoder and decoder cannot cancel out. The remaining cases feed empty,
 * mismatched or damaged data and expect an empty result or an error.
 */
#include "engine/image.hpp"

#include <cmath>
#include <cstring>
#include <numeric>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

namespace {

using engine::Filter;
using engine::Image;
using engine::Rgba;

// The sizes used here are odd, so size / 2 is the exact centre (12 of 25, 20 of 41). Everything
// else is zero in all four channels, which makes the blurred picture the kernel itself.
Image single_white_pixel(std::uint32_t size) {
    Image img = Image::filled(size, size, Rgba{0, 0, 0, 0});
    img.set_pixel(size / 2, size / 2, Rgba{255, 255, 255, 255});
    return img;
}

// Normalised Gaussian weights for offsets -r..r, computed here on their own.
std::vector<double> gaussian_weights(double sigma, int r) {
    // The weight for offset k ends up at index k + r.
    std::vector<double> w;
    for (int k = -r; k <= r; ++k) w.push_back(std::exp(-(k * k) / (2.0 * sigma * sigma)));
    const double sum = std::accumulate(w.begin(), w.end(), 0.0);
    for (auto& v : w) v /= sum;
    return w;
}

TEST(ImageBlur, GaussianOfOneWhitePixelIsTheOuterProductOfTheWeights) {
    for (double sigma : {0.8, 1.0, 2.0, 3.5}) {
        SCOPED_TRACE(sigma);
        // The kernel is cut off at three sigmas, rounded up: 0.8 gives 3 and 3.5 gives 11. With
        // the centre at 12 of 25 even the widest kernel stays inside the picture, so border
        // handling plays no part.
        const int r = static_cast<int>(std::ceil(3.0 * sigma));
        EXPECT_EQ(engine::gaussian_radius(static_cast<float>(sigma)), r);
        const auto w = gaussian_weights(sigma, r);
        const std::uint32_t size = 25, c = 12;
        const Image out = engine::gaussian_blur(single_white_pixel(size), static_cast<float>(sigma));
        for (std::uint32_t y = 0; y < size; ++y) {
            for (std::uint32_t x = 0; x < size; ++x) {
                const int dx = static_cast<int>(x) - static_cast<int>(c), dy = static_cast<int>(y) - static_cast<int>(c);
                double expected = 0.0;
                if (std::abs(dx) <= r && std::abs(dy) <= r)
                    expected = 255.0 * w[static_cast<std::size_t>(dx + r)] * w[static_cast<std::size_t>(dy + r)];
                const Rgba p = out.pixel(x, y);
                // Half a level is what a single rounding to a byte may cost. Rounding once after
                // the rows and again after the columns could exceed it.
                ASSERT_NEAR(p.a, expected, 0.5001) << x << "," << y;
                // Each channel is blurred alike. Weighting colours by alpha and dividing it out
                // again would keep red at 255 wherever alpha is above zero.
                ASSERT_EQ(p.r, p.a);
            }
        }
    }
}

TEST(ImageBlur, ConstantPicturesStayConstantAtTheEdgesToo) {
    const Image flat = Image::filled(13, 7, Rgba{10, 200, 77, 255});
    // At sigma 4 the kernel reaches 12 pixels to each side, more than the whole height of 7, so it
    // hangs over the top and bottom at once. The weights in use must still add up to one there, or
    // the flat colour would drift.
    EXPECT_EQ(engine::gaussian_blur(flat, 4.0f).pixels, flat.pixels);
    EXPECT_EQ(engine::fast_blur(flat, 4.0f).pixels, flat.pixels);
    // Sigma 0 needs a path of its own, because the Gaussian formula would divide zero by zero at
    // the centre.
    EXPECT_EQ(engine::gaussian_blur(flat, 0.0f).pixels, flat.pixels);
}

TEST(ImageBlur, BoxWidthsAreOddAndMatchTheGaussianVariance) {
    for (float sigma : {0.5f, 1.0f, 2.5f, 11.2f, 24.0f}) {
        SCOPED_TRACE(sigma);
        const auto widths = engine::box_widths(sigma);
        ASSERT_EQ(widths.size(), 3u);
        double variance = 0.0;
        for (int w : widths) {
            // An odd width has a middle pixel, so the box does not shift the picture by half a
            // pixel.
            EXPECT_EQ(w % 2, 1);
            // A box of w pixels has the variance (w * w - 1) / 12, and the variances of blurs run
            // one after another add up. Three boxes of width 5 give 3 * 24 / 12 = 6, close to the
            // 6.25 that sigma 2.5 asks for.
            variance += (static_cast<double>(w) * w - 1.0) / 12.0;
        }
        // Whole odd widths cannot hit sigma^2 exactly; the choice is the nearest the two sizes give.
        EXPECT_NEAR(variance, double{sigma} * sigma, 2.0 * (double{sigma} + 1.0));
    }
}

TEST(ImageBlur, FastBlurIsCloseToTheExactOneAndKeepsTheTotal) {
    // A vertical edge, wide enough that the edges of the picture play no part in the middle.
    Image edge = Image::filled(160, 9, Rgba{0, 0, 0, 255});
    for (std::uint32_t y = 0; y < 9; ++y)
        for (std::uint32_t x = 80; x < 160; ++x) edge.set_pixel(x, y, Rgba{255, 255, 255, 255});
    // Sigma 8 reaches 24 pixels, and the edge at column 80 has 80 columns on each side.
    const Image exact = engine::gaussian_blur(edge, 8.0f);
    const Image fast = engine::fast_blur(edge, 8.0f);
    for (std::uint32_t x = 0; x < 160; ++x) EXPECT_NEAR(fast.pixel(x, 4).r, exact.pixel(x, 4).r, 6) << x;

    const Image dot = engine::fast_blur(single_white_pixel(41), 3.0f);
    long total = 0;
    // Alpha is every fourth byte, starting at 3.
    for (std::size_t i = 3; i < dot.pixels.size(); i += 4) total += dot.pixels[i];
    // Blurring spreads the 255 without adding or losing any, but the brightest pixel is only about
    // 255 / (2 * pi * 9) = 4.5 levels. Rounding so many small values to bytes moves the sum
    // noticeably, hence the wide tolerance.
    EXPECT_NEAR(total, 255, 40);
    EXPECT_GT(dot.pixel(20, 20).a, dot.pixel(23, 20).a);
}

TEST(ImageResize, ConstantPicturesStayConstant) {
    const Image flat = Image::filled(17, 11, Rgba{12, 34, 56, 78});
    // The sizes cover growing, shrinking, keeping the size, growing in one direction while
    // shrinking in the other, and a single pixel. Lanczos has negative weights, so a sum that is
    // not normalised would show up as a changed colour.
    for (auto filter : {Filter::Triangle, Filter::Lanczos3})
        for (auto [w, h] : {std::pair{34u, 22u}, {5u, 3u}, {17u, 11u}, {40u, 7u}, {1u, 1u}}) {
            const Image out = engine::resize(flat, w, h, filter);
            ASSERT_EQ(out.width, w);
            ASSERT_EQ(out.height, h);
            EXPECT_EQ(out.pixels, Image::filled(w, h, Rgba{12, 34, 56, 78}).pixels);
        }
}

TEST(ImageResize, SameSizeIsTheIdentity) {
    Image img = Image::filled(9, 6, Rgba{});
    // The product wraps at 256, but 37 is odd, so all 216 bytes differ and a shifted pixel or
    // swapped channel is noticed.
    for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<std::uint8_t>(i * 37);
    EXPECT_EQ(engine::resize(img, 9, 6, Filter::Triangle).pixels, img.pixels);
    EXPECT_EQ(engine::resize(img, 9, 6, Filter::Lanczos3).pixels, img.pixels);
}

TEST(ImageResize, TriangleUpscaleInterpolatesBetweenPixelCentres) {
    Image img = Image::filled(2, 1, Rgba{0, 0, 0, 255});
    img.set_pixel(1, 0, Rgba{255, 255, 255, 255});
    const Image out = engine::resize(img, 4, 1, Filter::Triangle);
    // Centres of the output pixels lie at 0.25, 0.75, 1.25, 1.75 in source pixels; the first and
    // last reach past the border, where the border pixel is used again.
    const std::uint8_t expected[] = {0, 64, 191, 255};
    // Source centres lie at 0.5 and 1.5. Output pixel 1 at 0.75 is a quarter of the way across:
    // 0.25 * 255 = 63.75, rounded to 64. Pixel 2 gets 0.75 * 255 = 191.25, so 191.
    for (std::uint32_t x = 0; x < 4; ++x) EXPECT_EQ(out.pixel(x, 0).r, expected[x]) << x;
}

TEST(ImageResize, HalvingACheckerboardWithTheTriangleFilterGivesGrey) {
    Image board = Image::filled(16, 16, Rgba{});
    for (std::uint32_t y = 0; y < 16; ++y)
        for (std::uint32_t x = 0; x < 16; ++x)
            board.set_pixel(x, y, (x + y) % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255});
    const Image out = engine::resize(board, 8, 8, Filter::Triangle);
    // The outer ring is left out, because the filter can reach past the border there.
    for (std::uint32_t y = 1; y < 7; ++y)
        for (std::uint32_t x = 1; x < 7; ++x) {
            // Every output centre falls midway between source pixels, so black and white get equal
            // weight. The exact 127.5 may round either way, to 127 or 128.
            EXPECT_NEAR(out.pixel(x, y).r, 127.5, 0.5) << x << "," << y;
            EXPECT_EQ(out.pixel(x, y).a, 255);
        }
}

TEST(ImageResize, Lanczos3OfARampIsNearlyLinearAwayFromTheEdges) {
    // Up: 64 -> 128 of the ramp 4x; output pixel x has its centre at (x + 0.5) / 2 - 0.5.
    Image ramp = Image::filled(64, 4, Rgba{});
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 64; ++x) {
            // The largest value is 4 * 63 = 252, so the ramp never wraps.
            const auto v = static_cast<std::uint8_t>(4 * x);
            ramp.set_pixel(x, y, Rgba{v, v, v, 255});
        }
    const Image up = engine::resize(ramp, 128, 4, Filter::Lanczos3);
    // Output pixel 8 has its centre at 3.75 and should read 15. Lanczos3 reaches three source
    // pixels to each side, which from there on stays inside the ramp; the range ends at 119 for
    // the same reason.
    for (std::uint32_t x = 8; x < 120; ++x) EXPECT_NEAR(up.pixel(x, 2).r, 4.0 * ((x + 0.5) / 2.0 - 0.5), 1.0) << x;
    // Down: 64 -> 32; output pixel x has its centre at 2x + 0.5.
    const Image down = engine::resize(ramp, 32, 4, Filter::Lanczos3);
    // Shrinking to half doubles the reach to six source pixels. Pixel 4 has its centre at 8.5, so
    // it still reads only ramp values and expects 34.
    for (std::uint32_t x = 4; x < 28; ++x) EXPECT_NEAR(down.pixel(x, 1).r, 4.0 * (2.0 * x + 0.5), 1.0) << x;
    EXPECT_EQ(down.pixel(10, 1).a, 255);
}

TEST(ImageResize, EmptyInputsAndTargets) {
    // A target without width is a valid request that yields no pixels, while an empty source
    // yields a picture of the requested size in the default colour.
    EXPECT_EQ(engine::resize(Image::filled(3, 3, Rgba{1, 2, 3, 4}), 0, 5, Filter::Triangle).pixels.size(), 0u);
    const Image out = engine::resize(Image{}, 2, 2, Filter::Lanczos3);
    EXPECT_EQ(out.pixels, Image::filled(2, 2, Rgba{}).pixels);
}

TEST(ImageOverlay, StraightAlphaOver) {
    struct Case {
        Rgba bottom, top, expected;
    };
    // Result alpha is top + bottom * (1 - top), and the mixed colour is divided by it. In the
    // second case 0.502 + 0.502 * 0.498 = 0.752 gives alpha 192, and red is 0.502 / 0.752 of 255,
    // which is 170. Without the division, the third case would darken the top colour over a fully
    // transparent bottom.
    const Case cases[] = {
        {{10, 20, 30, 255}, {200, 100, 50, 128}, {105, 60, 40, 255}},
        {{0, 0, 255, 128}, {255, 0, 0, 128}, {170, 0, 85, 192}},
        {{0, 0, 0, 0}, {200, 100, 50, 128}, {200, 100, 50, 128}},
        {{255, 255, 255, 255}, {0, 0, 0, 150}, {105, 105, 105, 255}},
        {{1, 2, 3, 4}, {9, 8, 7, 255}, {9, 8, 7, 255}},
        {{1, 2, 3, 4}, {9, 8, 7, 0}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        Image bottom = Image::filled(1, 1, c.bottom);
        engine::overlay(bottom, Image::filled(1, 1, c.top), 0, 0);
        const Rgba got = bottom.pixel(0, 0);
        // The channels are widened to int because a stream would print bytes as characters.
        EXPECT_EQ(got, c.expected) << int{got.r} << " " << int{got.g} << " " << int{got.b} << " " << int{got.a};
    }
}

TEST(ImageOverlay, OffsetsAreClippedToTheBottomPicture) {
    const Rgba base{0, 0, 0, 255}, red{255, 0, 0, 255};
    // The 3 x 3 top hangs over the upper left corner, then over the right and lower edges. The
    // last two offsets miss the bottom picture altogether and must leave it unchanged.
    for (auto [x, y] : {std::pair{-1ll, -1ll}, {3ll, 2ll}, {-5ll, 0ll}, {4ll, 4ll}}) {
        Image bottom = Image::filled(4, 4, base);
        engine::overlay(bottom, Image::filled(3, 3, red), x, y);
        for (std::int64_t by = 0; by < 4; ++by)
            for (std::int64_t bx = 0; bx < 4; ++bx) {
                // The loop counters are signed 64-bit so that comparing them with negative offsets
                // works.
                const bool inside = bx >= x && bx < x + 3 && by >= y && by < y + 3;
                EXPECT_EQ(bottom.pixel(static_cast<std::uint32_t>(bx), static_cast<std::uint32_t>(by)),
                          inside ? red : base)
                    << x << "," << y << " at " << bx << "," << by;
            }
    }
}

Image varied(std::uint32_t w, std::uint32_t h) {
    Image img = Image::filled(w, h, Rgba{});
    // 53 shares no factor with 256, so values repeat only after 256 bytes, and both pictures made
    // here are smaller than that.
    for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<std::uint8_t>((i * 53 + 7) % 256);
    return img;
}

TEST(ImagePng, RgbaAndGreyDecodeBackThroughStbToTheSamePixels) {
    const Image img = varied(7, 5);
    const auto png = engine::encode_png(img);
    ASSERT_TRUE(png.has_value());
    int w = 0, h = 0, n = 0;
    // The final 0 asks stb for the channel count stored in the file, so n tells whether the
    // encoder wrote four channels or one.
    stbi_uc* back = stbi_load_from_memory(png->data(), static_cast<int>(png->size()), &w, &h, &n, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(std::memcmp(back, img.pixels.data(), img.pixels.size()), 0);
    stbi_image_free(back);

    std::vector<std::uint8_t> grey(9 * 4);
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint8_t>(i * 7);
    const auto gpng = engine::encode_png_grey(9, 4, grey);
    ASSERT_TRUE(gpng.has_value());
    back = stbi_load_from_memory(gpng->data(), static_cast<int>(gpng->size()), &w, &h, &n, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(std::memcmp(back, grey.data(), grey.size()), 0);
    stbi_image_free(back);

    const auto decoded = engine::decode_image(*png);
    ASSERT_TRUE(decoded.image.has_value()) << decoded.error;
    EXPECT_EQ(decoded.image->pixels, img.pixels);
}

TEST(ImagePng, EncodingRefusesEmptyOrMismatchedBuffers) {
    EXPECT_FALSE(engine::encode_png(Image{}).has_value());
    Image wrong = Image::filled(3, 3, Rgba{});
    // One byte short of the 3 * 3 * 4 = 36 that the stated size needs; the grey buffer below
    // likewise has 5 bytes for 6 pixels.
    wrong.pixels.pop_back();
    EXPECT_FALSE(engine::encode_png(wrong).has_value());
    std::vector<std::uint8_t> grey(5);
    EXPECT_FALSE(engine::encode_png_grey(2, 3, grey).has_value());
}

// Write callback for stb, with the target vector passed as ctx. It must append, since stb may
// deliver one file in several pieces.
void append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

TEST(ImageDecode, BmpAndTgaGiveRgba) {
    const Image img = varied(5, 3);
    std::vector<std::uint8_t> tga, bmp;
    ASSERT_TRUE(stbi_write_tga_to_func(append, &tga, 5, 3, 4, img.pixels.data()));
    ASSERT_TRUE(stbi_write_bmp_to_func(append, &bmp, 5, 3, 4, img.pixels.data()));
    const auto from_tga = engine::decode_image(tga);
    ASSERT_TRUE(from_tga.image.has_value()) << from_tga.error;
    EXPECT_EQ(from_tga.image->pixels, img.pixels);
    const auto from_bmp = engine::decode_image(bmp);
    ASSERT_TRUE(from_bmp.image.has_value()) << from_bmp.error;
    ASSERT_EQ(from_bmp.image->width, 5u);
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 5; ++x) {
            const Rgba a = img.pixel(x, y), b = from_bmp.image->pixel(x, y);
            // Only the colours are compared for BMP: alpha is set to 0 on both sides. The TGA
            // check above includes alpha.
            EXPECT_EQ((Rgba{a.r, a.g, a.b, 0}), (Rgba{b.r, b.g, b.b, 0}));
        }
}

TEST(ImageDecode, GarbageAndOversizedHeadersAreErrors) {
    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(engine::decode_image(garbage).image.has_value());
    EXPECT_FALSE(engine::decode_image({}).image.has_value());

    // A PNG header that claims 16384 x 12288 pixels (768 MiB as RGBA) and nothing else: refused
    // from the header, before any buffer is made for it.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                     0,    0,   0x40, 0,  0,    0,    0x30, 0,    8, 6, 0, 0, 0, 0, 0, 0, 0};
    const auto big = engine::decode_image(png);
    EXPECT_FALSE(big.image.has_value());
    EXPECT_EQ(big.error, "picture too large");
}

TEST(ImageDecode, ChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    const auto png = engine::encode_png(varied(4, 3));
    ASSERT_TRUE(png.has_value());
    // The chunk after the 13-byte header (at 8 + 25) states a length of about 1.7 GB.
    std::vector<std::uint8_t> damaged = *png;
    // The 8-byte signature is followed by the header chunk: 12 bytes of length, type and checksum
    // around 13 bytes of data. The next chunk's length field therefore starts at 33.
    const std::size_t second = 8 + 12 + 13;
    // PNG lengths are stored most significant byte first, so these four bytes read 0x6800000C.
    damaged[second] = 0x68;
    damaged[second + 1] = 0x00;
    damaged[second + 2] = 0x00;
    damaged[second + 3] = 0x0C;
    const auto r = engine::decode_image(damaged);
    EXPECT_FALSE(r.image.has_value());
    EXPECT_EQ(r.error, "truncated picture");
    // The intact file still decodes: the walk over its chunks accepts it.
    EXPECT_TRUE(engine::decode_image(*png).image.has_value());
}

}  // namespace
