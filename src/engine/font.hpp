// Vector fonts from TrueType (or any FreeType-readable) bytes, rasterised glyph by glyph into
// alpha bitmaps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One rasterised glyph. `left` and `top` place the bitmap relative to the pen on the baseline
// (top grows upwards); `advance` moves the pen, in pixels.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    float advance = 0.0f;
    std::vector<std::uint8_t> alpha;  // width * height coverage values, rows top first
    bool missing = false;             // the font has no glyph for the character (this is its
                                      // "missing glyph" picture)
};

// Vertical metrics of a font at a size, in pixels: the ascent above the baseline, the descent
// below it (positive) and the gap the font asks for between lines.
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float line_gap = 0.0f;
};

class Font {
public:
    // Reads the font's first face. The bytes are kept as long as the font lives.
    static std::optional<Font> from_bytes(std::vector<std::uint8_t> bytes, std::string& error);

    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    std::string family() const;
    // Rasterises one character at a size in pixels (the em square), without hinting; empty with
    // `error` set for a size outside 1..1024, a glyph larger than 8 ems ("glyph too large") or
    // a glyph FreeType cannot render.
    std::optional<GlyphBitmap> rasterize(char32_t character, float pixel_size, std::string& error) const;

    // The font's vertical metrics at a size in pixels (the em square); none with `error` set for
    // a size outside 1..1024.
    std::optional<FontMetrics> metrics(float pixel_size, std::string& error) const;

private:
    Font() = default;
    void release();
    std::vector<std::uint8_t> bytes_;
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
};

}  // namespace engine
