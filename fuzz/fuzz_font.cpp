// The Windows font file reader on any bytes: an error or a font whose glyphs match their sizes,
// which can then measure, wrap and draw without leaving the picture.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_files/bitmap_font.hpp"

namespace fuzz_font {

QZ_FUZZ_TARGET(font)(const std::uint8_t* data, std::size_t size) {
    using qz::bitmap_font::BitmapFont;
    const std::span<const std::uint8_t> bytes(data, size);
    // Asking for a size no font has parses every resource; asking for 16 returns early.
    for (std::int32_t height : {-1, 16}) {
        auto font = BitmapFont::from_fon_bytes(bytes, height, "fuzz.fon");
        if (!font) continue;
        if (font->glyphs.empty() || font->default_glyph >= font->glyphs.size()) std::abort();
        for (const auto& g : font->glyphs) {
            if (g.pixels.size() != std::size_t{g.width} * font->line_height) std::abort();
        }
        std::vector<std::uint32_t> pixels(40 * 20, 0xFF000000u);
        const qz::bitmap_font::RgbaTarget target{40, 20, pixels};
        const char* text = "Ab \xC3\xA9\xE2\x82\xAC~ x";
        font->draw_text(target, -3, -2, text, 0x00FFFFFFu, true);
        font->draw_wrapped(target, 1, 1, 12, text, 0x0000FF00u, false);
        (void)font->text_width(text, true);
    }
    return 0;
}

}  // namespace fuzz_font
