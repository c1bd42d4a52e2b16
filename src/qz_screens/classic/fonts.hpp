// The bitmap fonts of the classic look: six fonts cut from strip pictures of the installation,
// made once per `Game` and shared read-only, with a system font file standing in for the first
// one when its strip is missing; and the text drawing the control drawers share (fields at tab
// stops, combo box texts).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "qz_files/bitmap_font.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/host/view.hpp"

namespace qz {

class Game;
using BitmapFont = bitmap_font::BitmapFont;

struct ClassicFonts {
    std::array<std::optional<BitmapFont>, 6> entries;

    // Entry k when k < 6 and present, otherwise entry 0; none when entry 0 is absent too.
    const BitmapFont* by_index(std::size_t k) const;
    // Entry 0, the font of every text of the classic look that does not choose its own.
    const BitmapFont* first() const { return entries[0] ? &*entries[0] : nullptr; }
};

namespace fonts {

// The Windows bitmap font that stands in for the first font when its strip is missing.
inline constexpr const char* kSystemFontPath = "/usr/share/wine/fonts/sserife.fon";

struct StripSource {
    const char* file;
    std::uint32_t cell_width;
    std::uint32_t cell_height;
    std::uint8_t spacing;
    std::uint8_t blank_advance;
    bool kerning;
};
inline constexpr std::array<StripSource, 6> kStrips{{
    {"MSSans8_Neu.bmp", 14, 13, 0, 2, false},
    {"MSSans8_Neu.bmp", 14, 13, 0, 2, false},
    {"MSSans10_Neu.bmp", 14, 16, 0, 2, false},
    {"font15_18px.tga", 14, 18, 0, 4, false},
    {"MSSans8Kursiv.bmp", 14, 13, 1, 0, true},
    {"MSSansBold8.bmp", 14, 13, 0, 2, false},
}};

// Builds the set from the game's strips; entry 0 falls back to `fallback` (a font file, 13 px).
// Every missing source is logged once.
ClassicFonts load_classic_fonts(const Game& game, const std::filesystem::path& fallback = kSystemFontPath);

// The game's set, made on first use (with the system fallback) and then shared.
std::shared_ptr<const ClassicFonts> classic_fonts(const Game& game);

// Fields of a text drawn at tab stops with per-column formats (alignment 0 left, 1 centred, 255
// unformatted, others right-aligned; width 0: the column's width). Fields beyond the tab stops
// are not drawn.
void draw_fields(const BitmapFont& font, ClassicCanvas& canvas, std::int32_t x, std::int32_t y,
                 const std::vector<std::string_view>& fields, const std::vector<float>& tab_stops,
                 const std::vector<ColumnFormat>& formats, std::uint32_t colour, std::int32_t limit_x,
                 std::int32_t gap);
// The text split at a character, or at a string.
std::vector<std::string_view> split(std::string_view text, char separator);
std::vector<std::string_view> split(std::string_view text, std::string_view separator);

// Where `draw_wrapped` puts a text: its lines wrapped at `wrap_width`, one line height apart from
// `top`; each starts at `x` (align 0), is centred on x + wrap_width / 2 (align 1) or ends at
// `right` (any other align). Only the pixels inside `clip` (left, top, right, bottom) change.
struct WrappedText {
    std::int64_t x = 0, top = 0, right = 0;
    std::uint32_t wrap_width = 0;
    std::uint8_t align = 0;
    std::array<std::int64_t, 4> clip{};
};
// The text of Text controls and check boxes.
void draw_wrapped(const BitmapFont& font, ClassicCanvas& canvas, std::string_view text, const WrappedText& place,
                  std::uint32_t colour);

// One combo box text: in columns for a combo of more than one column, else its first field.
void draw_combo_text(const BitmapFont& font, ClassicCanvas& canvas, const rch::DialogControl& control, std::int32_t x,
                     std::int32_t y, std::int32_t x_offset, std::string_view text, std::int32_t limit_x,
                     std::uint32_t colour);

}  // namespace fonts
}  // namespace qz
