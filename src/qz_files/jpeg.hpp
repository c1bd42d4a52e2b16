// Baseline and extended-sequential JPEG pictures (Huffman coding, 8-bit samples, one or three
// components). Anything else answers none, and the caller hands the bytes to the platform's
// image decoding instead.
//
// Bounds against forged files, far above the game's pictures: a frame of more than 2 megapixels
// (or of more than 8 MB of component planes) answers none; so does a picture of more than 65536
// pixels whose scans decoded fewer blocks than one per 64 pixels (a frame header with next to
// no data), and a file whose scans decode more blocks than 8 MB of planes hold (scans repeated
// over and over).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qz::jpeg {

// The largest frame decoded, in pixels: 2 megapixels (2048 × 1024, or 1920 × 1080; 6 MB as RGB),
// well beyond any picture of the game (640 × 480, widescreen backdrops of 1440 × 1080). Whoever
// decodes a JPEG this reader refused holds it to the same size.
inline constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 21;

// X × Y pixels, rows top to bottom, three bytes (red, green, blue) per pixel, no padding.
struct Picture {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint8_t> rgb;
};

std::optional<Picture> decode(std::span<const std::uint8_t> bytes);

}  // namespace qz::jpeg
