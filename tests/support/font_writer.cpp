/*
 * Builds font fixtures in memory: bitmap font resources wrapped in an NE file, and picture strips
 * with one cell per character. fon_file sends each font through fnt_resource and hands the results
 * to ne_file. glyph_strip draws cells from text rows and bar_strip feeds it simple bars, while
 * outline_strip renders a font file with FreeType. The binary writers reserve their tables first
 * and patch in the offsets as the data is appended behind them.
 */
#include "support/font_writer.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "qz_files/le.hpp"
#include "qz_files/text.hpp"

namespace qz::testkit {
namespace {

// Missing rows and short rows count as blank, so a glyph may describe less than its full size.
bool set_at(const std::vector<std::string>& rows, std::size_t x, std::size_t y) {
    return y < rows.size() && x < rows[y].size() && rows[y][x] == '#';
}

void pad_to(std::vector<std::uint8_t>& out, std::size_t size) {
    if (out.size() < size) out.resize(size, 0);
}

}  // namespace

std::vector<std::uint8_t> fnt_resource(const FntFont& font) {
    const bool v3 = font.version == 0x0300;
    // Both ends are inclusive: 'A' to 'C' gives 67 - 65 + 1 = 3 entries. A reversed range counts
    // as one.
    const std::size_t entries =
        font.last_char >= font.first_char ? std::size_t{font.last_char} - font.first_char + 1 : 1;
    const std::size_t table = v3 ? 148 : 118;
    const std::size_t entry_size = v3 ? 6 : 4;
    // The table has one entry more than there are characters, and the loop leaves that last one
    // zero. Three characters in version 0x0300 put the first bitmap at 148 + 4 * 6 = 172,
    // otherwise at 118 + 4 * 4 = 134.
    std::vector<std::uint8_t> out(table + (entries + 1) * entry_size, 0);
    le::put_u16(&out[0], font.version);
    le::put_u16(&out[88], font.pixel_height);
    out[95] = font.first_char;
    out[96] = font.last_char;
    out[97] = font.default_char;

    const std::size_t h = font.pixel_height;
    for (std::size_t i = 0; i < entries; ++i) {
        // A character without a glyph still gets its table entry, so the following ones keep their
        // index.
        const FntGlyph glyph = i < font.glyphs.size() ? font.glyphs[i] : FntGlyph{};
        const std::size_t offset = out.size();
        const std::size_t bands = (std::size_t{glyph.width} + 7) / 8;
        out.resize(offset + bands * h, 0);
        for (std::size_t y = 0; y < h; ++y) {
            for (std::size_t x = 0; x < glyph.width; ++x) {
                if (set_at(glyph.rows, x, y)) {
                    // Bitmaps are stored in bands eight pixels wide, each running from top to
                    // bottom. With h = 12, pixel (10, 2) lies in byte 12 + 2 = 14 under mask 0x20.
                    out[offset + (x / 8) * h + y] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
                }
            }
        }
        const std::size_t e = table + i * entry_size;
        le::put_u16(&out[e], glyph.width);
        if (v3) {
            le::put_u32(&out[e + 2], static_cast<std::uint32_t>(offset));
        } else {
            // This entry format has just 16 bits for the offset, so a larger font is refused
            // instead of being cut off.
            if (offset > 0xFFFF) throw std::invalid_argument("FNT 2.0 font too large");
            le::put_u16(&out[e + 2], static_cast<std::uint16_t>(offset));
        }
    }
    return out;
}

std::vector<std::uint8_t> ne_file(const std::vector<NeResource>& resources, std::uint8_t shift) {
    const std::size_t ne = 64;
    const std::size_t table = ne + 64;
    std::vector<std::uint8_t> out(table, 0);
    out[0] = 'M';
    out[1] = 'Z';
    le::put_u32(&out[60], static_cast<std::uint32_t>(ne));
    out[ne] = 'N';
    out[ne + 1] = 'E';
    // The resource table's position counts from the NE header and not from the start of the file,
    // hence the subtraction.
    le::put_u16(&out[ne + 36], static_cast<std::uint16_t>(table - ne));

    // Type records group runs of resources of one type; their offsets are patched in below.
    le::push_u16(out, shift);
    // Position of each resource's record, in the order of `resources`. Indexes are kept, not
    // pointers, because `out` reallocates while it grows.
    std::vector<std::size_t> record_at;
    // Only neighbours of equal type share a record; a type that returns later opens another one.
    // The inner loop advances i.
    for (std::size_t i = 0; i < resources.size();) {
        std::size_t run = i;
        while (run < resources.size() && resources[run].type_id == resources[i].type_id) ++run;
        le::push_u16(out, resources[i].type_id);
        le::push_u16(out, static_cast<std::uint16_t>(run - i));
        le::push_u32(out, 0);
        for (; i < run; ++i) {
            record_at.push_back(out.size());
            out.resize(out.size() + 12, 0);
        }
    }
    le::push_u16(out, 0);
    le::push_u16(out, 0);  // no resource names

    // Offsets and lengths are stored in units of 1 << shift. With shift 4, data due at byte 130 is
    // padded to 144 and stored as offset 9; 20 bytes take 2 units and are padded to 32.
    const std::size_t unit = std::size_t{1} << shift;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        pad_to(out, (out.size() + unit - 1) / unit * unit);
        const std::size_t offset = out.size() / unit;
        const std::size_t length = (resources[i].bytes.size() + unit - 1) / unit;
        if (offset > 0xFFFF || length > 0xFFFF) throw std::invalid_argument("NE resource too large");
        out.insert(out.end(), resources[i].bytes.begin(), resources[i].bytes.end());
        pad_to(out, offset * unit + length * unit);
        le::put_u16(&out[record_at[i]], static_cast<std::uint16_t>(offset));
        le::put_u16(&out[record_at[i] + 2], static_cast<std::uint16_t>(length));
    }
    return out;
}

std::vector<std::uint8_t> fon_file(const std::vector<FntFont>& fonts) {
    std::vector<NeResource> resources;
    for (const FntFont& font : fonts) resources.push_back({0x8008, fnt_resource(font)});
    return ne_file(resources);
}

// Widths 1, 2 and 3 for A, B and C let a test tell from the measured width which glyph was used.
FntFont bar_font(std::uint16_t pixel_height, std::uint16_t version) {
    FntFont font;
    font.version = version;
    font.pixel_height = pixel_height;
    font.first_char = 'A';
    font.last_char = 'C';
    for (std::uint16_t w = 1; w <= 3; ++w) {
        font.glyphs.push_back({w, std::vector<std::string>(pixel_height, std::string(w, '#'))});
    }
    return font;
}

Picture filled_picture(std::uint32_t width, std::uint32_t height, std::uint32_t rgba) {
    return Picture{width, height, std::vector<std::uint32_t>(std::size_t{width} * height, rgba)};
}

// '#' becomes 0xFFFFFFFF, 'b' becomes 0x00FF0000 and any other character keeps the background
// 0xFF000000. Rows and columns beyond the cell are cut off, so a glyph cannot spill into its
// neighbour.
Picture glyph_strip(std::uint32_t cell_width, std::uint32_t cell_height,
                    const std::vector<std::vector<std::string>>& glyphs) {
    Picture p = filled_picture(cell_width * static_cast<std::uint32_t>(glyphs.size()), cell_height,
                               0xFF000000u);
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        for (std::uint32_t y = 0; y < cell_height && y < glyphs[g].size(); ++y) {
            const std::string& row = glyphs[g][y];
            for (std::uint32_t x = 0; x < cell_width && x < row.size(); ++x) {
                const std::uint32_t cx = static_cast<std::uint32_t>(g) * cell_width + x;
                if (row[x] == '#') p.at(cx, y) = 0xFFFFFFFFu;
                if (row[x] == 'b') p.at(cx, y) = 0x00FF0000u;
            }
        }
    }
    return p;
}

// Cell 0 stays empty and the other 94 get a full-height bar at the left edge. Ink wider than the
// cell is clipped by glyph_strip.
Picture bar_strip(std::uint32_t cell_width, std::uint32_t cell_height, std::uint32_t ink) {
    std::vector<std::vector<std::string>> glyphs(95);
    for (std::size_t g = 1; g < glyphs.size(); ++g) {
        glyphs[g].assign(cell_height, std::string(ink, '#'));
    }
    return glyph_strip(cell_width, cell_height, glyphs);
}

// The strip has 224 cells, one for each byte from 32 to 255. FreeType failures during setup throw,
// while a character that cannot be rendered just leaves its cell blank.
Picture outline_strip(const std::filesystem::path& font_file, std::uint32_t pixel_size, std::uint32_t cell_width,
                      std::uint32_t cell_height) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library_owner(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, font_file.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot read the font " + font_file.string());
    }
    // Declared after the library's owner, so the face is released first; FT_Done_FreeType would
    // otherwise destroy it beforehand.
    const std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> face_owner(face, FT_Done_Face);
    if (FT_Set_Pixel_Sizes(face, 0, pixel_size) != 0) {
        throw std::runtime_error("no size " + std::to_string(pixel_size) + " in " + font_file.string());
    }
    // FreeType gives the ascender in 1/64 pixels: 832 becomes 13.
    const auto baseline = static_cast<std::int32_t>(face->size->metrics.ascender >> 6);

    constexpr std::uint32_t kCells = 256 - 32;
    Picture strip = filled_picture(cell_width * kCells, cell_height, 0xFF000000u);
    for (std::uint32_t cell = 0; cell < kCells; ++cell) {
        const std::uint8_t byte[] = {static_cast<std::uint8_t>(32 + cell)};
        std::string utf8;
        // The byte is read as Windows-1252 and turned into a code point for the lookup: 0x80
        // becomes U+20AC.
        decode_cp1252(byte, utf8);
        std::size_t pos = 0;
        const char32_t c = next_utf8(utf8, pos);
        if (FT_Get_Char_Index(face, c) == 0) continue;
        // The auto-hinter keeps the strokes of small one-bit glyphs even and their ink narrow.
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT) != 0) continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) continue;
        // The width of a strip glyph is measured from its ink, so the bearings are not kept:
        // every glyph starts in the cell's second column and is followed by one free column.
        const std::int32_t left = 1;
        // bitmap_top is the distance from the baseline up to the first row: baseline 13 and top 9
        // start the glyph in row 4.
        const std::int32_t top = baseline - face->glyph->bitmap_top;
        for (std::uint32_t row = 0; row < bitmap.rows; ++row) {
            const std::int32_t y = top + static_cast<std::int32_t>(row);
            if (y < 0 || y >= static_cast<std::int32_t>(cell_height)) continue;
            // Rows are `pitch` bytes apart, which can exceed the bytes that the width needs; the
            // signed product also allows a negative pitch.
            const unsigned char* bits = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (std::uint32_t col = 0; col < bitmap.width; ++col) {
                const std::int32_t x = left + static_cast<std::int32_t>(col);
                // Columns only move further right, so the rest of the row can be skipped; without
                // the limit the ink would run into the next cell.
                if (x >= static_cast<std::int32_t>(cell_width)) break;
                if (bits[col / 8] & (0x80u >> (col % 8))) {
                    strip.at(cell * cell_width + static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) = 0xFFFFFFFFu;
                }
            }
        }
    }
    return strip;
}

}  // namespace qz::testkit
