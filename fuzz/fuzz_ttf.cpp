// TrueType fonts of any bytes: an error, or a face whose glyphs rasterise into bitmaps of exactly their
// stated size (or an error per glyph).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "engine/font.hpp"

namespace fuzz_ttf {

QZ_FUZZ_TARGET(ttf)(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto font = engine::Font::from_bytes(std::vector<std::uint8_t>(data, data + size), error);
    if (!font) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const char32_t c : {U'A', U'g', U'\u00E4', U'\uFFFD'}) {
        for (const float px : {1.0f, 13.5f, 40.0f}) {
            error.clear();
            auto g = font->rasterize(c, px, error);
            if (!g) {
                if (error.empty()) std::abort();
                continue;
            }
            if (g->width < 0 || g->height < 0) std::abort();
            if (g->alpha.size() != static_cast<std::size_t>(g->width) * static_cast<std::size_t>(g->height)) std::abort();
        }
    }
    return 0;
}

}  // namespace fuzz_ttf
