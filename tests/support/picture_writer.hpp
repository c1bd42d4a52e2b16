// Writes picture files from RGBA pixels that a test states: Windows bitmaps, TGA, PNG and JPEG.
#pragma once

#include <cstdint>
#include <vector>

namespace qz::testkit {

// RGBA, rows top to bottom.
struct Pixels {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// A picture whose pixel (x, y) is (x * 16 + seed, y * 16 + seed, x + y, 255) (bytes wrap), so
// that a pixel read from the wrong place differs.
Pixels pattern_pixels(std::uint32_t width, std::uint32_t height, std::uint8_t seed = 0);
// A picture of one colour.
Pixels filled_pixels(std::uint32_t width, std::uint32_t height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     std::uint8_t a = 255);

// 24 bits per pixel, bottom-up rows (alpha is not stored).
std::vector<std::uint8_t> bmp_file(const Pixels& pixels);
// Uncompressed 32 bits per pixel with its alpha, top-down rows.
std::vector<std::uint8_t> tga_file(const Pixels& pixels);
std::vector<std::uint8_t> png_file(const Pixels& pixels);
// A baseline JPEG (lossy) of the given quality.
std::vector<std::uint8_t> jpeg_file(const Pixels& pixels, int quality = 90);

}  // namespace qz::testkit
