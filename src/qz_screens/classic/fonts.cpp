/*
 * Turns strip pictures into the bitmap fonts of the dialogs and draws text with them.
 * `Game::classic_fonts` and `Game::settle_classic_fonts` share one once-flag, so whichever
 * completes first fixes the set that later calls return. A source that fails to load leaves its
 * entry empty; lookups then fall back to entry 0, which can be absent too, so users of the set
 * must handle a null font. The drawing functions keep no state of their own: `draw_combo_text`
 * splits a text at tabs and hands the columns to `draw_fields`, while `draw_wrapped` draws through
 * a clipped copy of the canvas.
 */
#include "qz_screens/classic/fonts.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "qz_core/log.hpp"
#include "qz_screens/host/game.hpp"

namespace qz {
namespace {

std::shared_ptr<spdlog::logger> fonts_log() { return logger("qz_screens::fonts"); }


}  // namespace

// The pointer reaches into `entries`, so it is valid only while this set lives and the entry is
// not replaced.
const BitmapFont* ClassicFonts::by_index(std::size_t k) const {
    if (k < entries.size() && entries[k]) return &*entries[k];
    return first();
}

namespace fonts {

// The order of the steps matters: strips first, then the fallback for entry 0, then the bold
// pairing, so that a fallback font gets its bold partner as well. A failed source is logged and
// skipped, never fatal.
ClassicFonts load_classic_fonts(const Game& game, const std::filesystem::path& fallback) {
    ClassicFonts set;
    for (std::size_t k = 0; k < kStrips.size(); ++k) {
        const StripSource& strip = kStrips[k];
        auto picture = game.graphic_file(strip.file);
        if (!picture) {
            fonts_log()->warn("{}: {}", strip.file, picture.error().message);
            continue;
        }
        const std::size_t n = std::size_t{picture->width} * picture->height;
        std::vector<std::uint32_t> words(n);
        // The words start as zero and the copy is bounded by both sizes, so a pixel buffer shorter
        // than width * height * 4 bytes leaves the remaining pixels transparent black.
        if (n != 0 && !picture->pixels.empty()) std::memcpy(words.data(), picture->pixels.data(), std::min(n * 4, picture->pixels.size()));
        auto font = BitmapFont::from_strip({picture->width, picture->height, words}, strip.cell_width,
                                           strip.cell_height, strip.spacing, strip.blank_advance, strip.kerning);
        if (!font) {
            fonts_log()->warn("{}: {}", strip.file, font.error().message);
            continue;
        }
        set.entries[k] = std::move(*font);
    }
    if (!set.entries[0]) {
        auto font = BitmapFont::from_fon(fallback, 13);
        if (font) {
            set.entries[0] = std::move(*font);
        } else {
            fonts_log()->warn("{}: {}; the classic look has no text", fallback.string(), font.error().message);
        }
    }
    // Entry 5 serves as the bold face of entries 0 to 4. Without it they stay as loaded.
    if (set.entries[5]) {
        for (std::size_t k = 0; k < 5; ++k) {
            if (set.entries[k]) set.entries[k] = set.entries[k]->with_bold(*set.entries[5]);
        }
    }
    return set;
}

std::shared_ptr<const ClassicFonts> classic_fonts(const Game& game) { return game.classic_fonts(); }

std::vector<std::string_view> split(std::string_view text, char separator) {
    // The view of the local `separator` ends with this call, which is fine because the returned
    // pieces point into `text` alone.
    return split(text, std::string_view(&separator, 1));
}

// Gives one piece more than there are separators, keeping empty ones: "a,,b" at "," gives "a", ""
// and "b", and an empty text gives one empty piece. The separator must not be empty, since `start`
// advances by its length. The pieces are views, so the characters of `text` must outlive them.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
}

void draw_wrapped(const BitmapFont& font, ClassicCanvas& canvas, std::string_view text, const WrappedText& place,
                  std::uint32_t colour) {
    const std::vector<std::string> lines = font.wrap_lines(text, place.wrap_width, false);
    if (lines.empty()) return;
    const auto [left, top, right, bottom] = place.clip;
    classic::ClipArea area(canvas, left, top, right, bottom);
    if (area.empty()) return;
    const std::int64_t lh = font.line_height;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto lw = static_cast<std::int32_t>(font.text_width(lines[k], false));
        std::int64_t start = place.x;
        if (place.align == 1) start = place.x + place.wrap_width / 2 - lw / 2;
        else if (place.align != 0) start = place.right - lw;
        // `ClipArea` counts from the clip's corner, hence the subtraction of `left` and `top`.
        // Nothing shows on the canvas until `put_back`.
        area.text(font, start - left, place.top + static_cast<std::int64_t>(k) * lh - top, lines[k], colour);
    }
    area.put_back(canvas);
}

void draw_fields(const BitmapFont& font, ClassicCanvas& canvas, std::int32_t x, std::int32_t y,
                 const std::vector<std::string_view>& fields, const std::vector<float>& tab_stops,
                 const std::vector<ColumnFormat>& formats, std::uint32_t colour, std::int32_t limit_x,
                 std::int32_t gap) {
    const std::size_t count = std::min(fields.size(), tab_stops.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view field = fields[i];
        // Compared with the number of tab stops, not of fields, so that `tab_stops[i + 1]` exists
        // whenever `last` is false.
        const bool last = i + 1 == tab_stops.size();
        const std::int32_t stop = classic::whole(tab_stops[i]);
        const std::int32_t cx = x + stop;
        if (i < formats.size() && formats[i].first != 255) {
            // The last column has no next stop and reaches to `limit_x`: with x 10, stops 0 and 50
            // and limit 200, the columns are 50 and 140 px wide.
            const float cw = last ? static_cast<float>(limit_x - stop - x) : tab_stops[i + 1] - tab_stops[i];
            const std::int32_t w = classic::whole(formats[i].second == 0.0f ? cw : formats[i].second);
            const std::int32_t limit = std::min(limit_x, cx + w);
            switch (formats[i].first) {
                case 0:
                    font.draw_text_clipped(canvas.target(), cx, y, field, colour, false, limit);
                    break;
                case 1: {
                    const auto tw = static_cast<std::int32_t>(font.text_width(field, false));
                    font.draw_text_clipped(canvas.target(), cx + w / 2 - classic::half_down(tw), y, field, colour, false, limit);
                    break;
                }
                default: {
                    const auto tw = static_cast<std::int32_t>(font.text_width(field, false));
                    // Drawn without a limit: a text of 60 px in a column of 50 starts 10 px left
                    // of the column.
                    font.draw_text(canvas.target(), cx + w - tw, y, field, colour, false);
                    break;
                }
            }
        } else {
            const std::int32_t limit = last ? limit_x : std::min(limit_x, x + classic::whole(tab_stops[i + 1]) - gap);
            font.draw_text_clipped(canvas.target(), cx, y, field, colour, false, limit);
        }
    }
}

void draw_combo_text(const BitmapFont& font, ClassicCanvas& canvas, const rch::DialogControl& control, std::int32_t x,
                     std::int32_t y, std::int32_t x_offset, std::string_view text, std::int32_t limit_x,
                     std::uint32_t colour) {
    const auto* combo = control.kind.get<rch::ControlKind::Combo>();
    if (combo && combo->tab_stops.size() > 1) {
        std::vector<float> stops;
        std::vector<ColumnFormat> formats;
        for (const auto& column : combo->tab_stops) {
            // Only unformatted columns move by `x_offset`; the formatted ones keep their stop.
            stops.push_back(column.position + (column.align == 255 ? static_cast<float>(x_offset) : 0.0f));
            formats.emplace_back(column.align, column.width);
        }
        draw_fields(font, canvas, x, y, split(text, '\t'), stops, formats, colour, limit_x, 0);
        return;
    }
    // `find` gives npos when there is no tab, and the minimum then takes the whole text.
    const std::string_view first = text.substr(0, std::min(text.find('\t'), text.size()));
    font.draw_text_clipped(canvas.target(), x + x_offset, y, first, colour, false, limit_x);
}

}  // namespace fonts

std::shared_ptr<const ClassicFonts> Game::classic_fonts() const {
    // If loading throws, the flag stays unset and the next call tries again. The loader must not
    // ask this game for its classic fonts, as that would re-enter the same flag.
    std::call_once(fonts_->once, [this] {
        fonts_->fonts = std::make_shared<const ClassicFonts>(fonts::load_classic_fonts(*this));
    });
    return fonts_->fonts;
}

// Has an effect only before the set exists; afterwards the argument is dropped and the earlier set
// stays.
void Game::settle_classic_fonts(std::shared_ptr<const ClassicFonts> fonts) const {
    std::call_once(fonts_->once, [&] { fonts_->fonts = std::move(fonts); });
}

}  // namespace qz
