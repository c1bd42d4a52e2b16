// Baseline and extended-sequential JPEG pictures (Huffman coding, 8-bit samples, one or three
// components). Anything else answers none, and the caller hands the bytes to the platform's
// image decoding instead.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qz::jpeg {

// X × Y pixels, rows top to bottom, three bytes (red, green, blue) per pixel, no padding.
struct Picture {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint8_t> rgb;
};

std::optional<Picture> decode(std::span<const std::uint8_t> bytes);

}  // namespace qz::jpeg
