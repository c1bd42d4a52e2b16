/*
 * Turns UTF-8 strings into positioned glyphs, rasterising each glyph on first use into a shared
 * coverage atlas. A layout decodes the text, takes the font's metrics for the baseline, then
 * measures and places one word at a time through the glyph cache. Placed glyphs point into that
 * cache, so the cache must outlive the layouts made with it. A layout also records its own inputs,
 * which lets a later call with the same text return at once. The fallback font is loaded
 * separately and remembered as a world resource.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log.hpp"

namespace engine::ui {

GlyphCache::GlyphCache() : atlas_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0) {}

// Fills the atlas left to right in shelves, each as tall as its tallest glyph. From an empty atlas
// a 10x12 glyph lands at (1, 1) and the next starts at x = 12; once the row is full, the next
// shelf begins at y = 14. Space is never given back.
bool GlyphCache::pack(int w, int h, int& x, int& y) {
    // The 2 is the border pixel on both sides. Without this test an overwide glyph would open a
    // new shelf and still not fit.
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
    if (shelf_x_ + w + 1 > kAtlasSize) {
        shelf_y_ += shelf_h_ + 1;
        shelf_x_ = 1;
        shelf_h_ = 0;
    }
    if (shelf_y_ + h + 1 > kAtlasSize) return false;
    x = shelf_x_;
    y = shelf_y_;
    shelf_x_ += w + 1;
    shelf_h_ = std::max(shelf_h_, h);
    return true;
}

// The size is keyed by its exact bits, so sizes that differ by a fraction are rasterised
// separately. Returned pointers stay valid while the map grows, because unordered_map does not
// move its elements on a rehash.
const Glyph* GlyphCache::glyph(const Assets<Font>& fonts, Handle<Font> font, float size, char32_t c) {
    const Key key{font.id, std::bit_cast<std::uint32_t>(size), c};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    const Font* f = fonts.get(font);
    // Not remembered, so a font that is added later is found by the next call.
    if (f == nullptr) return nullptr;
    std::string error;
    auto bitmap = f->rasterize(c, size, error);
    if (!bitmap) {
        logger("engine::ui")->warn("glyph U+{:04X} at {}: {}", static_cast<std::uint32_t>(c), size, error);
        // Later calls find this entry and neither rasterise nor warn again; its advance of 0 takes
        // no room in a line.
        return &glyphs_.emplace(key, Glyph{}).first->second;  // remembered: an empty glyph
    }
    Glyph g;
    g.advance = bitmap->advance;
    g.left = bitmap->left;
    g.top = bitmap->top;
    g.width = bitmap->width;
    g.height = bitmap->height;
    if (g.width > 0 && g.height > 0) {
        if (pack(g.width, g.height, g.atlas_x, g.atlas_y)) {
            for (int row = 0; row < g.height; ++row) {
                std::memcpy(&atlas_[static_cast<std::size_t>(g.atlas_y + row) * kAtlasSize + g.atlas_x],
                            &bitmap->alpha[static_cast<std::size_t>(row) * g.width], static_cast<std::size_t>(g.width));
            }
            g.in_atlas = true;
            ++revision_;
        } else if (!full_logged_) {
            full_logged_ = true;
            logger("engine::ui")->warn("glyph atlas full: further glyphs are not drawn");
        }
    }
    return &glyphs_.emplace(key, g).first->second;
}

FontMetrics GlyphCache::metrics(const Assets<Font>& fonts, Handle<Font> font, float size) {
    // Metrics depend on font and size alone, so the key's character is fixed at 0.
    const Key key{font.id, std::bit_cast<std::uint32_t>(size), 0};
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    FontMetrics m;
    if (const Font* f = fonts.get(font)) {
        std::string error;
        if (auto got = f->metrics(size, error)) m = *got;
    }
    metrics_.emplace(key, m);
    return m;
}

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        // The smallest code point that needs this many bytes; a lower result is an overlong form
        // and is rejected, as C0 80 is for 0.
        char32_t min = 0;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, c = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, c = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, c = b0 & 0x07, min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j <= static_cast<std::size_t>(extra) && i + j < s.size(); ++j) {
            const auto b = static_cast<unsigned char>(s[i + j]);
            if ((b & 0xC0) != 0x80) break;
            c = (c << 6) | (b & 0x3F);
        }
        // After a complete sequence j is extra + 1, so a smaller j means it was cut short. E2 82
        // AC gives U+20AC, while E2 82 41 stops at j = 2, gives one U+FFFD, and the 41 is then
        // read as 'A'.
        if (j <= static_cast<std::size_t>(extra) || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            i += j;  // skip the bytes that were read as part of the broken sequence
            continue;
        }
        out.push_back(c);
        i += j;
    }
    return out;
}

void layout_text(TextLayout& out, GlyphCache& cache, const Assets<Font>& fonts, const Text& text, float scale,
                 float max_width) {
    const float px = text.size * scale;
    const float limit = text.wrap ? max_width : std::numeric_limits<float>::infinity();
    // A text measured without a limit at 180 wide is kept for a width of 200. Once a width has
    // broken a line, only that same width reuses the layout, since a wider one might join lines
    // again.
    if (out.text == text.text && out.font == text.font.id && out.size_px == px &&
        out.line_height == text.line_height && out.wrap == text.wrap &&
        // Lines that no width broke come out the same for any width that holds them.
        (out.max_width == limit || (!out.width_broke && limit + 0.01f >= out.size.x))) {
        return;
    }
    out.glyphs.clear();
    out.lines.clear();
    out.text = text.text;
    out.font = text.font.id;
    out.size_px = px;
    out.line_height = text.line_height;
    out.max_width = limit;
    out.wrap = text.wrap;
    out.width_broke = false;
    out.size = {};
    // Written as a negated range so that NaN is refused too. The layout then has no lines and zero
    // size.
    if (!(px >= 1.0f && px <= 1024.0f) || !fonts.contains(text.font)) return;

    const FontMetrics m = cache.metrics(fonts, text.font, px);
    // The line height is a multiple of the font size: 1.2 at 20 px gives 24, and with ascent 15
    // and descent 5 the baseline lies 17 below the line's top.
    const float line_h = text.line_height * px;
    // The glyphs sit on a baseline placed as in CSS: the line's extra room (or shortfall) split
    // evenly above the ascent and below the descent.
    const float baseline = (line_h - (m.ascent + m.descent)) * 0.5f + m.ascent;
    const std::u32string chars = decode_utf8(text.text);

    float pen = 0.0f;
    // Spaces are held back until a word follows, so those at the end of a line add no width and
    // those at a wrap vanish. Spaces that open a line after a line break are kept as an indent.
    float pending_space = 0.0f;
    bool line_has_word = false;
    std::uint32_t line = 0;
    // Even an empty text has one line, and so the height of one.
    out.lines.push_back({});
    auto new_line = [&] {
        out.lines.push_back({});
        ++line;
        pen = 0.0f;
        pending_space = 0.0f;
        line_has_word = false;
    };
    auto advance_of = [&](char32_t c) {
        const Glyph* g = cache.glyph(fonts, text.font, px, c);
        return g != nullptr ? g->advance : 0.0f;
    };

    std::size_t i = 0;
    while (i < chars.size()) {
        const char32_t c = chars[i];
        if (c == U'\n') {
            new_line();
            ++i;
            continue;
        }
        if (c == U' ' || c == U'\t') {
            pending_space += advance_of(U' ');
            ++i;
            continue;
        }
        // A word: everything up to the next space or line break.
        std::size_t end = i;
        float word = 0.0f;
        while (end < chars.size() && chars[end] != U' ' && chars[end] != U'\t' && chars[end] != U'\n') {
            word += advance_of(chars[end]);
            ++end;
        }
        // A little slack: a line measured at exactly the available width must fit it again.
        if (line_has_word && pen + pending_space + word > limit + 0.01f) {
            new_line();
            out.width_broke = true;
        }
        pen += pending_space;
        pending_space = 0.0f;
        for (std::size_t k = i; k < end; ++k) {
            const Glyph* g = cache.glyph(fonts, text.font, px, chars[k]);
            if (g == nullptr) continue;
            if (g->in_atlas) {
                PlacedGlyph p;
                // Only the drawn position is rounded, while the pen keeps its fraction: advances
                // of 7.4 put glyphs at 0, 7 and 15, so rounding errors do not add up.
                p.x = std::round(pen) + static_cast<float>(g->left);
                p.y = std::round(static_cast<float>(line) * line_h + baseline) - static_cast<float>(g->top);
                p.glyph = g;
                p.line = line;
                out.glyphs.push_back(p);
            }
            // Outside the atlas test, so a glyph without pixels or without atlas room still takes
            // its width.
            pen += g->advance;
        }
        line_has_word = true;
        out.lines[line].width = pen;
        i = end;
    }
    float widest = 0.0f;
    for (const TextLine& l : out.lines) widest = std::max(widest, l.width);
    out.size = Vec2{widest, static_cast<float>(out.lines.size()) * line_h};
}

Handle<Font> default_font(World& world) {
    if (const auto* known = world.resource<DefaultFont>()) return known->font;
    constexpr const char* kPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    Handle<Font> handle;
    std::ifstream file(kPath, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that did
    // not open yields no bytes, which the next check reports.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error = file.bad() || bytes.empty() ? "cannot be read" : "";
    if (error.empty()) {
        if (auto font = Font::from_bytes(std::move(bytes), error)) {
            if (!world.has_resource<Assets<Font>>()) world.insert_resource(Assets<Font>{});
            handle = world.resource_mut<Assets<Font>>()->add(std::move(*font));
        }
    }
    if (!handle) logger("engine::ui")->warn("the built-in font {}: {}; texts in it are not drawn", kPath, error);
    // Stored even when the handle is empty, so a failed load is not tried again on the next call.
    world.insert_resource(DefaultFont{handle});
    return handle;
}

}  // namespace engine::ui
