// Glyph-strip fonts cut from a picture of any content and shape: an error or a font whose
// glyphs match their sizes, which can then measure, wrap and draw without leaving the picture.
//
// The input: strip width (u16, taken modulo 2048, plus 1), cell width, cell height, spacing,
// blank advance, a flag byte (bit 0: kerning; bit 1: claim one row more than the pixels hold),
// then one byte per pixel: 0 is the opaque black background, other values are grey levels,
// and the values from 0xF0 up are partly transparent white.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_files/bitmap_font.hpp"

namespace fuzz_strip_font {

QZ_FUZZ_TARGET(strip_font)(const std::uint8_t* data, std::size_t size) {
    using qz::bitmap_font::BitmapFont;
    if (size < 7) return 0;
    const std::uint32_t width = (data[0] | (data[1] << 8)) % 2048 + 1;
    const std::uint32_t cell_width = data[2];
    const std::uint32_t cell_height = data[3];
    const std::uint8_t spacing = data[4];
    const std::uint8_t blank = data[5];
    const bool kerning = data[6] & 1;

    std::vector<std::uint32_t> pixels;
    pixels.reserve(size - 7);
    for (std::size_t i = 7; i < size; ++i) {
        const std::uint32_t b = data[i];
        pixels.push_back(b >= 0xF0 ? ((b & 0x0F) << 28) | 0x00FFFFFFu : 0xFF000000u | b * 0x010101u);
    }
    const std::uint32_t rows = static_cast<std::uint32_t>(pixels.size() / width) + ((data[6] & 2) ? 1 : 0);
    const qz::bitmap_font::RgbaView strip{width, rows, pixels};

    auto font = BitmapFont::from_strip(strip, cell_width, cell_height, spacing, blank, kerning);
    if (!font) return 0;
    if (font->glyphs.empty() || font->default_glyph >= font->glyphs.size()) std::abort();
    for (const auto& g : font->glyphs) {
        if (g.pixels.size() != std::size_t{g.width} * font->line_height) std::abort();
    }
    if (kerning && !font->has_pair_advance()) std::abort();

    std::vector<std::uint32_t> target_pixels(40 * 20, 0xFF000000u);
    const qz::bitmap_font::RgbaTarget target{40, 20, target_pixels};
    const char* text = "Ab \xC3\xA9\xE2\x82\xAC~ x!";
    font->draw_text(target, -3, -2, text, 0x00FFFFFFu, true);
    font->draw_wrapped(target, 1, 1, 12, text, 0x0000FF00u, false);
    (void)font->text_width(text, true);
    return 0;
}

}  // namespace fuzz_strip_font
