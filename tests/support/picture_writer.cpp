/*
 * Turns RGBA pixels into picture files held in memory. BMP and TGA are laid out by hand, byte by
 * byte, so their headers and row order are fixed here; PNG and JPEG go through stb_image_write,
 * whose output the append callback collects. The pixel makers supply input in the layout that the
 * writers read: four bytes per pixel, no padding between rows. The writers take width, height and
 * pixel count as agreeing.
 */
#include "support/picture_writer.hpp"

#include <stdexcept>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
// Static to this file, so it never clashes with another copy in the same program.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace qz::testkit {
namespace {

// Low byte first by shifting, whatever the byte order of the host.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Called by stb, possibly many times for one picture, so it adds to the end; context is the vector
// whose address the encoder was given.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Pixels pattern_pixels(std::uint32_t width, std::uint32_t height, std::uint8_t seed) {
    Pixels p{width, height, {}};
    p.rgba.reserve(std::size_t{width} * height * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // With seed 5, pixel (3, 2) becomes (53, 37, 5, 255). Red repeats every 16 columns and
            // green every 16 rows, where x + y still differs.
            p.rgba.push_back(static_cast<std::uint8_t>(x * 16 + seed));
            p.rgba.push_back(static_cast<std::uint8_t>(y * 16 + seed));
            p.rgba.push_back(static_cast<std::uint8_t>(x + y));
            p.rgba.push_back(255);
        }
    }
    return p;
}

Pixels filled_pixels(std::uint32_t width, std::uint32_t height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     std::uint8_t a) {
    Pixels p{width, height, {}};
    for (std::size_t i = 0; i < std::size_t{width} * height; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, a});
    return p;
}

std::vector<std::uint8_t> bmp_file(const Pixels& p) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const std::uint32_t row = (p.width * 3 + 3) / 4 * 4;
    const std::uint32_t data_size = row * p.height;
    std::vector<std::uint8_t> out{'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
    // pixels.
    put32(out, 54 + data_size);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, p.width);
    put32(out, p.height);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, data_size);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // A positive height in the header means the bottom row comes first. The test before the
    // decrement gives 2, 1, 0 for three rows and nothing for none, without wrapping.
    for (std::uint32_t y = p.height; y-- > 0;) {
        for (std::uint32_t x = 0; x < p.width; ++x) {
            const std::uint8_t* px = &p.rgba[(std::size_t{y} * p.width + x) * 4];
            // BMP stores blue, green, red.
            out.insert(out.end(), {px[2], px[1], px[0]});
        }
        out.resize(out.size() + (row - p.width * 3), 0);
    }
    return out;
}

std::vector<std::uint8_t> tga_file(const Pixels& p) {
    // Uncompressed true-colour image, eight alpha bits, rows top to bottom.
    const auto w = static_cast<std::uint16_t>(p.width);
    const auto h = static_cast<std::uint16_t>(p.height);
    // 18 header bytes, then whole pixels only; up to three leftover bytes are dropped, just as the
    // loop below skips them.
    std::vector<std::uint8_t> out(18 + p.rgba.size() / 4 * 4, 0);
    out[2] = 2;
    out[12] = static_cast<std::uint8_t>(w & 0xFF);
    out[13] = static_cast<std::uint8_t>(w >> 8);
    out[14] = static_cast<std::uint8_t>(h & 0xFF);
    out[15] = static_cast<std::uint8_t>(h >> 8);
    out[16] = 32;
    // 0x08 states eight alpha bits and 0x20 puts the first row at the top.
    out[17] = 0x28;
    std::size_t o = 18;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4, o += 4) {
        out[o] = p.rgba[i + 2];
        out[o + 1] = p.rgba[i + 1];
        out[o + 2] = p.rgba[i];
        out[o + 3] = p.rgba[i + 3];
    }
    return out;
}

std::vector<std::uint8_t> png_file(const Pixels& p) {
    std::vector<std::uint8_t> out;
    // The last argument is the byte distance between rows; a result of zero means failure.
    if (!stbi_write_png_to_func(append, &out, static_cast<int>(p.width), static_cast<int>(p.height), 4,
                                p.rgba.data(), static_cast<int>(p.width * 4))) {
        throw std::runtime_error("png_file: cannot encode");
    }
    return out;
}

std::vector<std::uint8_t> jpeg_file(const Pixels& p, int quality) {
    std::vector<std::uint8_t> out;
    // Four channels describe the input; stb ignores the alpha for JPEG.
    if (!stbi_write_jpg_to_func(append, &out, static_cast<int>(p.width), static_cast<int>(p.height), 4,
                                p.rgba.data(), quality)) {
        throw std::runtime_error("jpeg_file: cannot encode");
    }
    return out;
}

}  // namespace qz::testkit
