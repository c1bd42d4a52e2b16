/*
 * Loads a scalable font from memory with FreeType, scales its line metrics and renders single
 * characters to 8-bit coverage bitmaps. A Font owns its bytes, its own FreeType library and the
 * face opened on them; from_bytes fills all three, moves hand them over and release() tears them
 * down. Failures come back as an empty optional with the reason in the error string.
 */
#include "engine/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// FT_Error_String returns null when FreeType is built without its message table, so the number is
// the fallback.
std::string ft_error(FT_Error e) {
    const char* text = FT_Error_String(e);
    return text != nullptr ? text : "FreeType error " + std::to_string(e);
}

}  // namespace

std::optional<Font> Font::from_bytes(std::vector<std::uint8_t> bytes, std::string& error) {
    Font f;
    // FT_New_Memory_Face does not copy the data, so the bytes must live as long as the face.
    // Moving the vector keeps its buffer in place, which is why a Font can move while its face is
    // open.
    f.bytes_ = std::move(bytes);
    FT_Library lib = nullptr;
    if (const FT_Error e = FT_Init_FreeType(&lib)) {
        error = ft_error(e);
        return std::nullopt;
    }
    // Handed to f at once, so that each early return below frees it through the destructor.
    f.library_ = lib;
    FT_Face face = nullptr;
    if (const FT_Error e = FT_New_Memory_Face(lib, f.bytes_.data(), static_cast<FT_Long>(f.bytes_.size()), 0, &face)) {
        error = ft_error(e);
        return std::nullopt;
    }
    f.face_ = face;
    if (!FT_IS_SCALABLE(face)) {
        error = "not a vector font";
        return std::nullopt;
    }
    return f;
}

Font::Font(Font&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      library_(std::exchange(other.library_, nullptr)),
      face_(std::exchange(other.face_, nullptr)) {}

Font& Font::operator=(Font&& other) noexcept {
    if (this != &other) {
        // Must come before bytes_ is replaced, because the old face still reads the old buffer.
        release();
        bytes_ = std::move(other.bytes_);
        library_ = std::exchange(other.library_, nullptr);
        face_ = std::exchange(other.face_, nullptr);
    }
    return *this;
}

Font::~Font() { release(); }

// The face goes before the library, since FT_Done_FreeType also destroys the faces it still holds.
// The null pointers make a second call harmless.
void Font::release() {
    if (face_ != nullptr) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
    face_ = nullptr;
    library_ = nullptr;
}

std::string Font::family() const {
    const auto face = static_cast<FT_Face>(face_);
    return face != nullptr && face->family_name != nullptr ? face->family_name : "";
}

std::optional<FontMetrics> Font::metrics(float pixel_size, std::string& error) const {
    const auto face = static_cast<FT_Face>(face_);
    if (face == nullptr) {
        error = "no font";
        return std::nullopt;
    }
    // Written as a negated range so that NaN is refused too.
    if (!(pixel_size >= 1.0f && pixel_size <= 1024.0f)) {
        error = "font size out of range";
        return std::nullopt;
    }
    // From the design units, unrounded: FreeType's per-size metrics are rounded to whole pixels.
    const float per_unit = face->units_per_EM > 0 ? pixel_size / static_cast<float>(face->units_per_EM) : 0.0f;
    FontMetrics m;
    // With 1000 units per em, ascender 800, descender -200 and height 1200, a size of 20 gives
    // ascent 16, descent 4 (positive downwards) and line gap (1200 - 800 - 200) * 0.02 = 4.
    m.ascent = static_cast<float>(face->ascender) * per_unit;
    m.descent = -static_cast<float>(face->descender) * per_unit;
    m.line_gap = std::max(0.0f, static_cast<float>(face->height - face->ascender + face->descender) * per_unit);
    return m;
}

// Although const, this sets the size and overwrites the glyph slot of the shared face, so calls on
// one Font must not overlap.
std::optional<GlyphBitmap> Font::rasterize(char32_t character, float pixel_size, std::string& error) const {
    const auto face = static_cast<FT_Face>(face_);
    if (face == nullptr) {
        error = "no font";
        return std::nullopt;
    }
    if (!(pixel_size >= 1.0f && pixel_size <= 1024.0f)) {
        error = "font size out of range";
        return std::nullopt;
    }
    // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel: 12.5 becomes 800.
    const auto size26_6 = static_cast<FT_F26Dot6>(std::lround(pixel_size * 64.0f));
    if (const FT_Error e = FT_Set_Char_Size(face, 0, size26_6, 72, 72)) {
        error = ft_error(e);
        return std::nullopt;
    }
    // A character the font lacks gives index 0, which is not an error: the font's replacement
    // glyph is rendered and `missing` is set.
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(character));
    // Unhinted outlines (no embedded bitmaps): glyphs keep their designed shapes at every size,
    // and the font's hinting programs (code from the file) never run.
    if (const FT_Error e = FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
        error = ft_error(e);
        return std::nullopt;
    }
    // A font file states its own coordinates: a glyph far larger than its size would make a
    // bitmap of any size. Glyphs reach a few ems at most; refuse more than 8 ems each way.
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box{};
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        // At size 16 the limit is 144 pixels; the constant 16 leaves small sizes some slack.
        const double limit = 8.0 * pixel_size + 16.0;
        if (static_cast<double>(box.xMax - box.xMin) / 64.0 > limit ||
            static_cast<double>(box.yMax - box.yMin) / 64.0 > limit) {
            error = "glyph too large";
            return std::nullopt;
        }
    }
    if (const FT_Error e = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) {
        error = ft_error(e);
        return std::nullopt;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // Only 8-bit coverage is copied below, row by row within the stated pitch.
    const bool blank = bm.width == 0 || bm.rows == 0;
    if (!blank && (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.buffer == nullptr ||
                   static_cast<unsigned>(bm.pitch < 0 ? -bm.pitch : bm.pitch) < bm.width)) {
        error = "unsupported glyph bitmap";
        return std::nullopt;
    }
    GlyphBitmap g;
    // A blank glyph such as a space succeeds with no pixels but keeps its advance.
    g.width = blank ? 0 : static_cast<int>(bm.width);
    g.height = blank ? 0 : static_cast<int>(bm.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.missing = index == 0;
    // Rows are packed without padding, so row y starts at y * width, whatever the source pitch.
    g.alpha.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    for (int y = 0; y < g.height; ++y) {
        // The pitch is negative for bitmaps stored bottom row first.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        // With three rows and a pitch of -8, y = 0 reads from offset 16, the last row in memory.
        if (bm.pitch < 0) row = bm.buffer + static_cast<std::ptrdiff_t>(g.height - 1 - y) * -bm.pitch;
        std::memcpy(g.alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width), row,
                    static_cast<std::size_t>(g.width));
    }
    return g;
}

}  // namespace engine
