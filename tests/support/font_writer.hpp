// Writes bitmap fonts from glyphs a test states: FNT 2.0/3.0 resources, NE font files holding
// them, and glyph strip pictures.
//
// Glyphs are given as rows of text: '#' is a set pixel (opaque white), anything else is clear.
// In strips, 'b' is a transparent blue pixel (ink for kerning, but not for widths, which look at
// red, green and alpha only) and '.' or ' ' the opaque black background.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "qz_files/bitmap_font.hpp"

namespace qz::testkit {

struct FntGlyph {
    std::uint16_t width = 0;
    std::vector<std::string> rows;  // pixel_height rows; missing rows or columns are clear
};

struct FntFont {
    std::uint16_t version = 0x0300;
    std::uint16_t pixel_height = 0;
    std::uint8_t first_char = 32;
    std::uint8_t last_char = 32;
    std::uint8_t default_char = 0;
    // One per character first..last; missing glyphs are written empty (width 0).
    std::vector<FntGlyph> glyphs;
};

// The FNT resource: header, glyph table and the glyph bitmaps in bands of 8 columns.
std::vector<std::uint8_t> fnt_resource(const FntFont& font);

struct NeResource {
    std::uint16_t type_id = 0x8008;  // 0x8008: font
    std::vector<std::uint8_t> bytes;
};

// A small NE executable whose resource table lists `resources` in order; each is stored
// aligned to 2^shift bytes.
std::vector<std::uint8_t> ne_file(const std::vector<NeResource>& resources, std::uint8_t shift = 4);

// An NE font file of the given FNT fonts.
std::vector<std::uint8_t> fon_file(const std::vector<FntFont>& fonts);

// A font of `pixel_height` whose characters 'A'..'C' are filled bars 1..3 pixels wide.
FntFont bar_font(std::uint16_t pixel_height, std::uint16_t version = 0x0300);

struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t& at(std::uint32_t x, std::uint32_t y) { return pixels[std::size_t{y} * width + x]; }
    std::uint32_t at(std::uint32_t x, std::uint32_t y) const { return pixels[std::size_t{y} * width + x]; }
    bitmap_font::RgbaView view() const { return {width, height, pixels}; }
    bitmap_font::RgbaTarget target() { return {width, height, pixels}; }
};

// A picture of one colour.
Picture filled_picture(std::uint32_t width, std::uint32_t height, std::uint32_t rgba);

// A strip of `glyphs.size()` cells on opaque black, glyph 0 being the space.
Picture glyph_strip(std::uint32_t cell_width, std::uint32_t cell_height,
                    const std::vector<std::vector<std::string>>& glyphs);

// A strip for the characters from the space to '~' where every printable glyph is a bar of
// ink `ink` columns wide (the space stays empty), as fonts for measuring and drawing tests.
Picture bar_strip(std::uint32_t cell_width, std::uint32_t cell_height, std::uint32_t ink);

// The free outline fonts (DejaVu, a Debian package) that the readable look of a generated
// installation rasterises its bitmap fonts from.
inline constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

// A strip of the Windows-1252 characters from the space to 255, one `cell_width` × `cell_height`
// cell each, rasterised from an outline font file at `pixel_size` through FreeType: white ink
// on opaque black, one bit a pixel as bitmap fonts are, the baseline where the font's ascent
// puts it. Each glyph starts at least one column into its cell, so that the width measured from
// its ink leaves a column between letters; what does not fit a cell is cut. Characters the font
// lacks stay empty. Throws when the font file cannot be read.
Picture outline_strip(const std::filesystem::path& font_file, std::uint32_t pixel_size, std::uint32_t cell_width,
                      std::uint32_t cell_height);

}  // namespace qz::testkit
