/*
 * Builds bitmap fonts from Windows font files or from pictures of equal cells, and measures, wraps
 * and draws text with them. For a font file, font_records finds the resources in the executable
 * and parse_fnt turns them into glyphs until one has the wanted height; from_strip instead finds
 * each cell's width from its ink and may build a table of pair advances. Both end in the same
 * BitmapFont, so the text methods need not know where it came from. Those methods walk the text
 * through each_char and step the pen by advance, so measured and drawn widths agree.
 */
#include "qz_files/bitmap_font.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "qz_files/cpr.hpp"
#include "qz_files/files.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"

namespace qz::bitmap_font {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
// Type 8 is the font resource of Windows; the top bit says that the type is given as a number and
// not by name.
constexpr std::uint16_t kFontResourceType = 0x8008;
constexpr std::size_t kStripGlyphLimit = 256 - 32;

// Decoded glyph pixels one font may hold. Glyph bitmaps may share bytes, so the bytes present
// alone do not bound what a damaged file asks for; real fonts stay far below this.
constexpr std::uint64_t kMaxFontPixels = std::uint64_t{1} << 24;

// ---------------------------------------------------------------------------------------------
// Windows font file

struct FontRecord {
    // Both in bytes, with start counted from the beginning of the file; font_records has checked
    // that the range lies inside it.
    std::size_t start = 0;
    std::size_t length = 0;
};

// value << shift, or false when that leaves 64 bits.
bool shifted(std::uint64_t value, unsigned shift, std::uint64_t& out) {
    // A shift of 0 is tested first because value >> 64 would be undefined. As an example, 0x100
    // with a shift of 56 is refused, since 0x100 >> 8 leaves 1.
    if (shift > 0 && value != 0 && (value >> (64 - shift)) != 0) return false;
    out = value << shift;
    return true;
}

// The font records of the resource table, in table order.
Result<std::vector<FontRecord>> font_records(Bytes file) {
    // Positions are kept in 64 bits, so adding a small number to an offset read from the file
    // cannot wrap and slip past a length check.
    const std::size_t len = file.size();
    if (len <= 63) return invalid_data("truncated file");
    const std::uint64_t ne = le::u32(&file[60]);
    if (ne + 2 > len || file[ne] != 'N' || file[ne + 1] != 'E') {
        return invalid_data("not an NE executable");
    }
    if (ne + 38 > len) return invalid_data("truncated font");
    // The word at 36 of the NE header places the resource table relative to that header, not to
    // the start of the file.
    const std::uint64_t table = ne + le::u16(&file[ne + 36]);
    if (table + 2 > len) return invalid_data("truncated font");
    // The table opens with the shift that scales its offsets and lengths: with a shift of 4, a
    // stored 0x100 means byte 0x1000. The mask keeps it below 64, as a shift of a 64-bit value
    // must be.
    const unsigned shift = file[table] & 0x3F;

    std::vector<FontRecord> fonts;
    std::uint64_t pos = table + 2;
    for (;;) {
        if (pos + 4 > len) return invalid_data("truncated font");
        const std::uint16_t type_id = le::u16(&file[pos]);
        if (type_id == 0) break;
        const std::uint16_t count = le::u16(&file[pos + 2]);
        // A type block is 8 bytes followed by 12 bytes per resource. Resources of other types must
        // still be stepped over one by one to reach the next block, which is why the loop's own
        // increment also runs on continue.
        pos += 8;
        for (std::uint16_t i = 0; i < count; ++i, pos += 12) {
            if (pos + 4 > len) return invalid_data("truncated font");
            if (type_id != kFontResourceType) continue;
            std::uint64_t start = 0;
            std::uint64_t length = 0;
            if (!shifted(le::u16(&file[pos]), shift, start) ||
                !shifted(le::u16(&file[pos + 2]), shift, length) || start + length < start ||
                start + length > len) {
                return invalid_data("font resource out of bounds");
            }
            fonts.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(length)});
        }
    }
    return fonts;
}

// One FNT 2.0 or 3.0 resource as a font; its glyphs become opaque white on transparent.
Result<BitmapFont> parse_fnt(Bytes res) {
    const Error truncated = invalid_data("truncated font");
    if (res.size() < 2) return truncated;
    const std::uint16_t version = le::u16(&res[0]);
    if (version != 0x0200 && version != 0x0300) {
        return invalid_data(fmt::format("unsupported FNT version {:#x}", version));
    }
    if (res.size() < 98) return truncated;
    const bool v3 = version == 0x0300;
    const std::uint32_t height = le::u16(&res[88]);
    const std::uint8_t first = res[95];
    const std::uint8_t last = res[96];
    const std::uint8_t default_char = res[97];
    // A last character below the first still gives one entry. The largest range, 0 to 255, gives
    // 256, which is just what table_entries holds.
    const std::size_t entries = last >= first ? std::size_t{last} - first + 1 : 1;
    // The two versions differ in where the glyph table starts and in the width of its offsets:
    // version 3 has 2 + 4 bytes per entry, version 2 has 2 + 2.
    const std::size_t table = v3 ? 148 : 118;
    const std::size_t entry_size = v3 ? 6 : 4;

    // Read the whole table first, so that nothing is allocated for pixels before every glyph is
    // known to have its bytes.
    struct Entry {
        std::uint32_t width;
        std::uint64_t offset;
    };
    std::array<Entry, 256> table_entries{};
    std::uint64_t total_pixels = 0;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t e = table + i * entry_size;
        if (e + 2 > res.size()) return truncated;
        Entry entry{le::u16(&res[e]), 0};
        if (v3) {
            auto offset = cpr::u32_at(res, e + 2);
            if (!offset) return offset.error();
            entry.offset = *offset;
        } else {
            if (e + 4 > res.size()) return truncated;
            entry.offset = le::u16(&res[e + 2]);
        }
        if (entry.width > 0 && height > 0) {
            // The last byte is that of the last band's bottom row.
            const std::uint64_t last_byte =
                entry.offset + std::uint64_t{(entry.width - 1) / 8} * height + height - 1;
            if (last_byte >= res.size()) return truncated;
        }
        total_pixels += std::uint64_t{entry.width} * height;
        if (total_pixels > kMaxFontPixels) return invalid_data("font too large");
        table_entries[i] = entry;
    }

    BitmapFont font;
    font.glyphs.reserve(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        const Entry& entry = table_entries[i];
        Glyph glyph;
        glyph.width = entry.width;
        glyph.advance = entry.width;
        glyph.pixels.resize(std::size_t{entry.width} * height);
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < entry.width; ++x) {
                // Finds the band first and then the row, with the leftmost pixel in the top bit.
                // For x = 9, y = 3 and height 16 this is byte offset + 19, bit 6. Pixels whose bit
                // is clear stay at the 0 that resize gave them.
                const std::uint8_t byte = res[entry.offset + std::size_t{x / 8} * height + y];
                if ((byte >> (7 - x % 8)) & 1u) glyph.pixels[std::size_t{y} * entry.width + x] = 0xFFFFFFFFu;
            }
        }
        font.glyphs.push_back(std::move(glyph));
    }
    if (font.glyphs.empty()) return invalid_data("font has no glyphs");
    // The default character is stored as a distance from the first one, so it serves as a glyph
    // index directly; it is capped at the last glyph.
    font.default_glyph =
        std::min<std::uint32_t>(static_cast<std::uint32_t>(font.glyphs.size() - 1), default_char);
    font.line_height = height;
    font.first_char = first;
    return font;
}

// ---------------------------------------------------------------------------------------------
// Glyph strips

// Width ink: opaque black counts as nothing, and blue takes no part.
bool width_ink(std::uint32_t p) {
    if (p == kOpaqueBlack) return false;
    // The sum is taken modulo 256, so some opaque pixels count as empty as well: red 1 with green
    // 0 gives 1 + 0 + 255 = 256, which is 0.
    return ((p & 0xFF) + ((p >> 8) & 0xFF) + (p >> 24)) % 256 != 0;
}

// Kerning ink: anything but nothing and the background.
bool kerning_ink(std::uint32_t p) { return p != 0 && p != kOpaqueBlack; }

// Glyph indices (from the space on) whose pairs never kern: space ! " # $ % & ( ) * + - / = \ ~ §
constexpr bool never_kerned(std::size_t g) {
    // An index is the Windows-1252 byte less 32, so § (167) is 135.
    return g <= 6 || (g >= 8 && g <= 11) || g == 13 || g == 15 || g == 29 || g == 60 || g == 94 ||
           g == 135;
}

// ---------------------------------------------------------------------------------------------
// Drawing

std::uint32_t blend(std::uint32_t glyph, std::uint32_t colour, std::uint32_t canvas) {
    // The glyph's alpha alone sets the mix; the alpha of the colour and of the canvas is ignored,
    // and the result is opaque. A white pixel with alpha 128, a colour channel of 200 and a canvas
    // of 100 give (200 × 128 + 100 × 127) / 255 = 150. No channel can pass 255, so none spills
    // into its neighbour.
    const std::uint32_t a = glyph >> 24;
    std::uint32_t out = 0xFF000000u;
    for (unsigned shift = 0; shift < 24; shift += 8) {
        const std::uint32_t tinted = ((glyph >> shift) & 0xFF) * ((colour >> shift) & 0xFF) / 255;
        const std::uint32_t below = (canvas >> shift) & 0xFF;
        out |= ((tinted * a + below * (255 - a)) / 255) << shift;
    }
    return out;
}

void draw_glyph(RgbaTarget target, const Glyph& glyph, std::uint32_t line_height, std::int64_t pen_x,
                std::int64_t y, std::uint32_t colour, std::int64_t right_limit) {
    // Glyph fields are public, so a glyph with fewer pixels than its size calls for is left out
    // instead of read past its end.
    if (glyph.pixels.size() < std::size_t{glyph.width} * line_height) return;
    const std::int64_t rows =
        target.width == 0 ? 0 : std::min<std::int64_t>(target.height, target.pixels.size() / target.width);
    // The glyph's columns and rows are cut to the visible part before the loops, which then need
    // no test per pixel. With pen_x = -3 and a width of 8, columns 3 to 7 are drawn and column 3
    // lands at x = 0. The right limit is exclusive and counted in the target's columns; when
    // nothing is visible the end falls at or below the start and the loop does not run.
    const std::int64_t c0 = std::max<std::int64_t>(0, -pen_x);
    const std::int64_t c1 =
        std::min({std::int64_t{glyph.width}, std::int64_t{target.width} - pen_x, right_limit - pen_x});
    const std::int64_t r0 = std::max<std::int64_t>(0, -y);
    const std::int64_t r1 = std::min(std::int64_t{line_height}, rows - y);
    for (std::int64_t r = r0; r < r1; ++r) {
        const std::size_t src_row = static_cast<std::size_t>(r) * glyph.width;
        const std::size_t dst_row = static_cast<std::size_t>(y + r) * target.width;
        for (std::int64_t c = c0; c < c1; ++c) {
            const std::uint32_t p = glyph.pixels[src_row + static_cast<std::size_t>(c)];
            if ((p >> 24) == 0) continue;
            std::uint32_t& d = target.pixels[dst_row + static_cast<std::size_t>(pen_x + c)];
            d = blend(p, colour, d);
        }
    }
}

// Walks the characters of a UTF-8 text with the one that follows each.
template <typename F>
void each_char(std::string_view text, F&& f) {
    // Without this, an empty text would still report one character. Decoding one character ahead
    // means that each is decoded only once, although it is passed first as the next and then as
    // the current one.
    if (text.empty()) return;
    std::size_t pos = 0;
    char32_t c = next_utf8(text, pos);
    for (;;) {
        if (pos >= text.size()) {
            f(c, std::optional<char32_t>{});
            return;
        }
        const char32_t next = next_utf8(text, pos);
        f(c, std::optional<char32_t>{next});
        c = next;
    }
}

}  // namespace

Result<BitmapFont> BitmapFont::from_fon_bytes(std::span<const std::uint8_t> bytes,
                                              std::int32_t pixel_height, std::string_view name) {
    auto records = font_records(bytes);
    if (!records) return std::move(records).error();
    std::vector<std::uint32_t> heights;
    // The first record of the wanted height wins. A damaged record ahead of it fails the whole
    // call, while records after it are not looked at.
    for (const FontRecord& record : *records) {
        auto font = parse_fnt(bytes.subspan(record.start, record.length));
        if (!font) return std::move(font).error();
        // Compared as signed 64-bit numbers, so a negative pixel_height matches no font.
        if (std::int64_t{font->line_height} == pixel_height) return font;
        heights.push_back(font->line_height);
    }
    return not_found(
        fmt::format("no {} px size in {} (has [{}])", pixel_height, name, fmt::join(heights, ", ")));
}

Result<BitmapFont> BitmapFont::from_fon(const std::filesystem::path& path, std::int32_t pixel_height) {
    auto bytes = files::read_file(path);
    if (!bytes) return std::move(bytes).error();
    const std::string shown = files::display(path);
    auto font = from_fon_bytes(*bytes, pixel_height, shown);
    // The missing-size message names the file already.
    if (!font && font.error().kind != ErrorKind::NotFound) return with_path(font.error(), shown);
    return font;
}

Result<BitmapFont> BitmapFont::from_strip(const RgbaView& strip, std::uint32_t cell_width,
                                          std::uint32_t cell_height, std::uint8_t spacing,
                                          std::uint8_t blank_advance, bool kerning) {
    // A cell width of 0 would divide by zero below; it is counted as 1 there, while the cell
    // itself keeps its width of 0.
    const std::uint32_t divisor = std::max<std::uint32_t>(cell_width, 1);
    const std::uint64_t rows_present =
        strip.width == 0 ? 0 : std::min<std::uint64_t>(strip.height, strip.pixels.size() / strip.width);
    // Only rows fully backed by pixels count, so the pixel lambda stays in range for every cell.
    // As divisor is at least 1, a strip of width 0 is turned away here too, and n is never 0.
    if (divisor > strip.width || rows_present < cell_height) return invalid_data("no glyphs in the strip");
    // Glyph i shows the byte 32 + i, so cells past the byte 255 can never be drawn; they are not
    // cut, which also keeps the pair table of a damaged, very wide picture small.
    const std::size_t n = std::min<std::size_t>(strip.width / divisor, kStripGlyphLimit);
    auto pixel = [&](std::size_t g, std::uint32_t x, std::uint32_t y) {
        return strip.pixels[std::size_t{y} * strip.width + g * cell_width + x];
    };

    std::vector<std::uint32_t> w(n);
    for (std::size_t g = 0; g < n; ++g) {
        // m becomes the rightmost inked column of the cell. Each row starts at m + 1, since only
        // ink further right can change the result. Column 0 is not looked at, so a glyph with ink
        // there alone counts as blank.
        std::uint32_t m = 0;
        for (std::uint32_t y = 0; y < cell_height; ++y) {
            for (std::uint32_t x = m + 1; x < cell_width; ++x) {
                if (width_ink(pixel(g, x, y))) m = x;
            }
        }
        // With the last ink in column 6 and a spacing of 1, w is 7 and the glyph's advance later
        // becomes 8. With m still 0 the cell is blank and takes blank_advance instead.
        w[g] = m + spacing;
        if (w[g] <= spacing) w[g] = blank_advance;
    }

    BitmapFont font;
    if (kerning) {
        // Free columns at the left (L) and right (R) of each row of each glyph.
        std::vector<std::uint32_t> left(n * cell_height);
        std::vector<std::uint32_t> right(n * cell_height);
        for (std::size_t g = 0; g < n; ++g) {
            for (std::uint32_t y = 0; y < cell_height; ++y) {
                // A row without ink counts as free over the whole width on both sides, so it does
                // not hold a pair apart.
                std::uint32_t l = w[g];
                std::uint32_t r = w[g];
                bool inked = false;
                // The scan stays inside the cell; a zero-wide cell has no columns to scan.
                const std::uint64_t end = std::min<std::uint64_t>(cell_width, std::uint64_t{w[g]} + 1);
                for (std::uint32_t k = 0; k < end; ++k) {
                    if (!kerning_ink(pixel(g, k, y))) continue;
                    if (!inked) l = k;
                    inked = true;
                    r = w[g] - k;
                }
                left[g * cell_height + y] = l;
                right[g * cell_height + y] = r;
            }
        }
        font.pair_advance.resize(n * n);
        for (std::size_t g = 0; g < n; ++g) {
            for (std::size_t j = 0; j < n; ++j) {
                std::uint32_t entry = 0;
                // The pairs of these characters keep a fixed step that ignores their shapes.
                if (never_kerned(g) || never_kerned(j)) {
                    entry = spacing + w[g];
                } else {
                    // The gap is the smallest free space between the two shapes over all rows, and
                    // the pair moves together by it. With w = 7, spacing 1 and a smallest right +
                    // left of 1 + 2 = 3, the entry is 1 + 7 - 3 + 1 = 6 instead of the plain
                    // advance of 8. Starting from w[g] limits the move, so the entry is at least
                    // spacing + 1.
                    std::uint32_t gap = w[g];
                    for (std::uint32_t y = 0; y < cell_height; ++y) {
                        gap = std::min(gap, right[g * cell_height + y] + left[j * cell_height + y]);
                    }
                    entry = spacing + w[g] - gap + 1;
                }
                font.pair_advance[g * n + j] = static_cast<std::uint8_t>(entry);
            }
        }
    }

    font.glyphs.reserve(n);
    for (std::size_t g = 0; g < n; ++g) {
        Glyph glyph;
        glyph.advance = w[g] + 1;
        // The advance may reach past the cell; the width may not, or the glyph would take in
        // columns of its right neighbour.
        glyph.width = std::min(cell_width, glyph.advance);
        glyph.pixels.reserve(std::size_t{glyph.width} * cell_height);
        for (std::uint32_t y = 0; y < cell_height; ++y) {
            for (std::uint32_t x = 0; x < glyph.width; ++x) {
                const std::uint32_t p = pixel(g, x, y);
                // The background becomes alpha 0, which draw_glyph skips, so the canvas shows
                // through.
                glyph.pixels.push_back(p == kOpaqueBlack ? 0 : p);
            }
        }
        font.glyphs.push_back(std::move(glyph));
    }
    font.default_glyph = 0;
    font.line_height = cell_height;
    font.first_char = 32;
    return font;
}

BitmapFont BitmapFont::with_bold(BitmapFont variant) const {
    BitmapFont font = *this;
    // The variant is held by a shared pointer, so later copies of the font share it. Its own bold
    // variant is not used: the text methods go one step deep.
    font.bold = std::make_shared<const BitmapFont>(std::move(variant));
    return font;
}

std::uint32_t BitmapFont::glyph_index(char32_t c) const {
    const auto byte = cp1252_byte(c);
    // With first_char 32, the letter A (65) gives glyph 33. A character without a Windows-1252
    // byte, or with a byte outside the font, falls back to default_glyph. That field is not
    // checked against the glyph count, so callers test the result themselves.
    if (byte && *byte >= first_char && std::size_t(*byte - first_char) < glyphs.size()) {
        return *byte - first_char;
    }
    return default_glyph;
}

std::uint32_t BitmapFont::advance(char32_t c, std::optional<char32_t> next) const {
    if (glyphs.empty()) return 0;
    const std::uint32_t g = glyph_index(c);
    if (g >= glyphs.size()) return 0;
    if (next && has_pair_advance()) {
        const std::uint32_t j = glyph_index(*next);
        // Ahead of glyph 0 the pair table is passed over and the glyph's plain advance is used. In
        // a strip font that is the space, which also stands in for characters the font lacks.
        if (j != 0 && j < glyphs.size()) return pair_advance[g * glyphs.size() + j];
    }
    return glyphs[g].advance;
}

std::uint32_t BitmapFont::text_width(std::string_view text, bool bold_text) const {
    // Without a bold variant, bold is imitated by drawing each glyph twice, one pixel apart, so
    // each character takes one pixel more. draw_text_clipped adds the same pixel; the two must
    // change together, or wrapped and drawn widths drift apart.
    const bool imitated = bold_text && !bold;
    const BitmapFont& font = bold_text && bold ? *bold : *this;
    std::uint32_t width = 0;
    each_char(text, [&](char32_t c, std::optional<char32_t> next) {
        width += font.advance(c, next) + (imitated ? 1 : 0);
    });
    return width;
}

void BitmapFont::draw_text_clipped(RgbaTarget target, std::int32_t x, std::int32_t y,
                                   std::string_view text, std::uint32_t colour, bool bold_text,
                                   std::int32_t right_limit) const {
    const bool imitated = bold_text && !bold;
    const BitmapFont& font = bold_text && bold ? *bold : *this;
    if (font.glyphs.empty()) return;
    // Held in 64 bits so that a long text starting at a large x does not overflow the pen.
    std::int64_t pen = x;
    each_char(text, [&](char32_t c, std::optional<char32_t> next) {
        const std::uint32_t g = font.glyph_index(c);
        if (font.line_height != 0 && g < font.glyphs.size()) {
            const Glyph& glyph = font.glyphs[g];
            draw_glyph(target, glyph, font.line_height, pen, y, colour, right_limit);
            if (imitated) draw_glyph(target, glyph, font.line_height, pen + 1, y, colour, right_limit);
        }
        // The pen moves on even when nothing was drawn, which keeps the rest of the text in the
        // place text_width gives it.
        pen += font.advance(c, next) + (imitated ? 1 : 0);
    });
}

void BitmapFont::draw_text(RgbaTarget target, std::int32_t x, std::int32_t y, std::string_view text,
                           std::uint32_t colour, bool bold_text) const {
    draw_text_clipped(target, x, y, text, colour, bold_text, kNoRightLimit);
}

std::vector<std::string> BitmapFont::wrap_lines(std::string_view text, std::uint32_t max_width,
                                                bool bold_text) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        // Each newline ends a paragraph that is wrapped on its own. An empty text gives one empty
        // line, and a text ending in a newline gives an empty last line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);

        std::size_t word_start = 0;
        std::size_t word_end = std::min(paragraph.find(' '), paragraph.size());
        std::string line(paragraph.substr(0, word_end));
        while (word_end < paragraph.size()) {
            word_start = word_end + 1;
            word_end = std::min(paragraph.find(' ', word_start), paragraph.size());
            const std::string_view word = paragraph.substr(word_start, word_end - word_start);
            std::string candidate = line;
            candidate += ' ';
            candidate += word;
            // The whole candidate is measured anew, because a pair advance depends on the
            // character that follows. A line must stay below max_width: at a limit of 100, a width
            // of 99 fits and 100 breaks. While the line is empty the word is taken unmeasured, so
            // an over-wide word cannot cause an empty line. The space at a break is dropped.
            if (!line.empty() && text_width(candidate, bold_text) >= max_width) {
                lines.push_back(std::move(line));
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
        }
        lines.push_back(std::move(line));

        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

void BitmapFont::draw_wrapped(RgbaTarget target, std::int32_t x, std::int32_t y, std::uint32_t max_width,
                              std::string_view text, std::uint32_t colour, bool bold_text) const {
    const std::vector<std::string> lines = wrap_lines(text, max_width, bold_text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The line step is the font's own height, also for bold text.
        const std::int64_t line_y = std::int64_t{y} + std::int64_t(i) * line_height;
        // draw_text_clipped takes a 32-bit y. Lines only go further down, so once one is out of
        // range the rest are too.
        if (line_y > std::numeric_limits<std::int32_t>::max()) break;
        draw_text_clipped(target, x, static_cast<std::int32_t>(line_y), lines[i], colour, bold_text,
                          kNoRightLimit);
    }
}

}  // namespace qz::bitmap_font
