// Pictures of the classic dialogs: where a picture comes from (`Picture` with its
// `PictureSource`, as controls and screens store it) and the decoding of classic graphics and
// archive entries into RGBA pictures. The `Game` operations that load pictures by number or by
// entry name are declared with `Game` and built here.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qz_files/result.hpp"

namespace qz {

// RGBA, 8 bits per channel, rows top to bottom, no padding.
struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    friend bool operator==(const RgbaImage&, const RgbaImage&) = default;
};

// Twelve bytes that describe a stadium; the stadium drawing reads them.
using StadiumLook = std::array<std::uint8_t, 12>;

// A picture painted by a screen, shared with the controls that show it. The screen gives each
// new painting a new `id`, so that caches that compare pictures by value see the change.
struct Drawn {
    std::uint64_t id = 0;
    RgbaImage image;

    friend bool operator==(const Drawn&, const Drawn&) = default;
};

namespace source {

struct Graphic {
    std::uint16_t number = 0;
    friend bool operator==(const Graphic&, const Graphic&) = default;
};
// A path relative to the game directory, found without regard to case.
struct File {
    std::string path;
    friend bool operator==(const File&, const File&) = default;
};
// An entry name of the graphics archives.
struct Archive {
    std::string name;
    friend bool operator==(const Archive&, const Archive&) = default;
};
struct Stadium {
    StadiumLook look{};
    friend bool operator==(const Stadium&, const Stadium&) = default;
};
struct Painted {
    std::shared_ptr<const Drawn> drawn;
    friend bool operator==(const Painted& a, const Painted& b) {
        if (a.drawn == b.drawn) return true;
        return a.drawn && b.drawn && *a.drawn == *b.drawn;
    }
};
// A line chart: one percentage (0..100 of the height) per point, `step` pixels apart.
struct Chart {
    std::vector<std::uint8_t> values;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t step = 0;
    friend bool operator==(const Chart&, const Chart&) = default;
};

}  // namespace source

// Variants in this order: Graphic, File, Archive, Stadium, Drawn, Chart.
using PictureSource =
    std::variant<source::Graphic, source::File, source::Archive, source::Stadium, source::Painted, source::Chart>;

struct PicturePart {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const PicturePart&, const PicturePart&) = default;
};

// A picture as a control holds it.
struct Picture {
    PictureSource source;
    std::optional<PicturePart> part;  // none: the whole picture
    bool black_clear = false;         // pure black becomes fully transparent

    friend bool operator==(const Picture&, const Picture&) = default;
};

namespace pictures {

// Decoding refuses pictures whose RGBA buffer would be larger than this; the classic pictures
// are a few hundred kilobytes, and the bound keeps a damaged header from reserving gigabytes.
inline constexpr std::uint64_t kMaxPictureBytes = 256u << 20;

// Every pixel whose red, green and blue are all 0 becomes (0, 0, 0, 0); others stay.
void apply_black_clear(RgbaImage& image);

// Our own baseline JPEG decoder first; bytes it cannot read go to the standard JPEG decoder,
// whose failure is the result.
Result<RgbaImage> decode_jpeg_or_fallback(std::span<const std::uint8_t> bytes);

// A Windows bitmap.
Result<RgbaImage> decode_bmp(std::span<const std::uint8_t> bytes);
// A Truevision TGA picture, whatever its first bytes are; keeps its own alpha.
Result<RgbaImage> decode_tga(std::span<const std::uint8_t> bytes);
// Any format the decoder recognises from the bytes (PNG, BMP, JPEG, TGA).
Result<RgbaImage> decode_by_content(std::span<const std::uint8_t> bytes);

// True when `name` ends in `suffix` (ASCII letters compared without regard to case).
bool has_suffix(std::string_view name, std::string_view suffix);

}  // namespace pictures
}  // namespace qz
