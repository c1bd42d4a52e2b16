// Bitmap fonts of the classic look: glyph strips cut from a picture of the installation, or one
// size out of a Windows font file (an NE executable holding FNT resources); and the drawing,
// measuring and wrapping of text with them.
//
// A font is built once and then only read, so it may be shared between threads. Glyph pixels are
// kept as ready-to-blend RGBA values (red in the lowest byte, alpha in the highest); drawing never
// decodes anything.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_files/result.hpp"

namespace qz::bitmap_font {

// A read-only RGBA picture: `width` × `height` pixels row by row.
struct RgbaView {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::span<const std::uint32_t> pixels;
};

// A picture to draw into, in the same layout. Rows beyond the end of `pixels` are treated as
// outside the picture.
struct RgbaTarget {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::span<std::uint32_t> pixels;
};

struct Glyph {
    std::vector<std::uint32_t> pixels;  // width × line_height, row by row; alpha 0 is not drawn
    std::uint32_t width = 0;
    std::uint32_t advance = 0;
};

// No clipping besides the picture's edges.
inline constexpr std::int32_t kNoRightLimit = 0x7FFFFFFF;

struct BitmapFont {
    std::vector<Glyph> glyphs;  // glyph i shows the Windows-1252 character first_char + i
    // Advance of glyph g when glyph j follows, at g × count + j; only strip fonts built with
    // kerning have it.
    std::vector<std::uint8_t> pair_advance;
    std::uint32_t default_glyph = 0;  // for characters the font lacks
    std::shared_ptr<const BitmapFont> bold;  // variant for bold text, if any
    std::uint32_t line_height = 0;
    std::uint8_t first_char = 32;

    // One font of `pixel_height` out of a Windows font file. A file error is passed on as it is;
    // a damaged file gives "path: text"; a missing size fails (not found) with the sizes there
    // are.
    static Result<BitmapFont> from_fon(const std::filesystem::path& path, std::int32_t pixel_height);
    // The same on the file's bytes; `name` stands for the file in the missing-size message.
    static Result<BitmapFont> from_fon_bytes(std::span<const std::uint8_t> bytes,
                                             std::int32_t pixel_height, std::string_view name);

    // Cuts a strip of equal cells (one per character from 32 upwards) into glyphs, measuring
    // each glyph's width from its ink; opaque black is the background. Cells beyond the character
    // 255 are not cut (at most 224 glyphs).
    static Result<BitmapFont> from_strip(const RgbaView& strip, std::uint32_t cell_width,
                                         std::uint32_t cell_height, std::uint8_t spacing,
                                         std::uint8_t blank_advance, bool kerning);

    // A copy of this font that uses `variant` for bold text (replacing any variant set before).
    BitmapFont with_bold(BitmapFont variant) const;

    bool has_pair_advance() const {
        return !glyphs.empty() && pair_advance.size() == glyphs.size() * glyphs.size();
    }

    std::uint32_t glyph_index(char32_t c) const;
    // The pen step after `c`; `next` is the following character (none for the last one).
    std::uint32_t advance(char32_t c, std::optional<char32_t> next = std::nullopt) const;

    std::uint32_t text_width(std::string_view text, bool bold) const;
    void draw_text_clipped(RgbaTarget target, std::int32_t x, std::int32_t y, std::string_view text,
                           std::uint32_t colour, bool bold, std::int32_t right_limit) const;
    void draw_text(RgbaTarget target, std::int32_t x, std::int32_t y, std::string_view text,
                   std::uint32_t colour, bool bold) const;
    // Lines that fit `max_width` (a word wider than that stands alone on its line).
    std::vector<std::string> wrap_lines(std::string_view text, std::uint32_t max_width, bool bold) const;
    void draw_wrapped(RgbaTarget target, std::int32_t x, std::int32_t y, std::uint32_t max_width,
                      std::string_view text, std::uint32_t colour, bool bold) const;
};

}  // namespace qz::bitmap_font
