// Text of UI nodes: glyphs rasterised once per font, size and character into one coverage atlas,
// and lines laid out from their advances (measured for the layout, placed for drawing).
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"
#include "engine/font.hpp"
#include "engine/ui/node.hpp"
#include "engine/world.hpp"

namespace engine::ui {

// One cached glyph: its advance and, when it has pixels, its place in the atlas.
struct Glyph {
    float advance = 0.0f;
    int left = 0;  // bitmap offset from the pen on the baseline (top grows upwards)
    int top = 0;
    int width = 0;
    int height = 0;
    int atlas_x = 0;
    int atlas_y = 0;
    bool in_atlas = false;
};

// The glyph cache and its atlas (a resource). The atlas is one 8-bit coverage picture; glyphs are
// packed in shelves with a pixel of space around each. A glyph that no longer fits keeps its
// advance and is not drawn (logged once).
class GlyphCache {
public:
    static constexpr int kAtlasSize = 1024;

    GlyphCache();

    // Null when the font is missing or cannot render the character at that size.
    const Glyph* glyph(const Assets<Font>& fonts, Handle<Font> font, float size, char32_t c);
    // Ascent and descent (pixels) of the font at a size; zeros when the font is missing.
    FontMetrics metrics(const Assets<Font>& fonts, Handle<Font> font, float size);

    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    // Moves on whenever glyphs were added to the atlas.
    std::uint64_t revision() const { return revision_; }

private:
    struct Key {
        std::uint64_t font;
        std::uint32_t size_bits;
        char32_t c;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>{}(k.font * 0x9E3779B97F4A7C15ull ^ (std::uint64_t{k.size_bits} << 21) ^ k.c);
        }
    };
    bool pack(int w, int h, int& x, int& y);

    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::unordered_map<Key, FontMetrics, KeyHash> metrics_;
    std::vector<std::uint8_t> atlas_;
    std::uint64_t revision_ = 1;
    int shelf_x_ = 1;
    int shelf_y_ = 1;
    int shelf_h_ = 0;
    bool full_logged_ = false;
};

// A laid-out text, in logical window units relative to the top-left corner of the text's box.
// Glyph x positions are those of a left-justified line; `lines` tell how much room each line
// leaves, so drawing can move a line for centre or right justification within the box.
struct PlacedGlyph {
    float x = 0.0f;  // top-left corner of the glyph's bitmap
    float y = 0.0f;
    const Glyph* glyph = nullptr;  // owned by the cache, which never drops a glyph
    std::uint32_t line = 0;
};

struct TextLine {
    float width = 0.0f;
};

// Kept on a text node by the layout pass, with what it was laid out for, so that an unchanged
// text is not laid out again.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    Vec2 size;  // widest line, lines times line height

    // what it was made from
    std::string text;
    std::uint64_t font = 0;
    float size_px = 0.0f;
    float line_height = 0.0f;
    float max_width = -1.0f;
    bool wrap = false;
    bool width_broke = false;  // some line was broken to fit max_width
};

// UTF-8 into code points; bytes that do not form a character give U+FFFD.
std::u32string decode_utf8(std::string_view text);

// Lays out `text` at `scale` window units per UI pixel, breaking lines (when it wraps) to fit
// `max_width` window units.
void layout_text(TextLayout& out, GlyphCache& cache, const Assets<Font>& fonts, const Text& text, float scale,
                 float max_width = std::numeric_limits<float>::infinity());

// The engine's built-in font: DejaVu Sans from the system's font folder, added to the world's
// `Assets<Font>` on first use and kept in the resource `DefaultFont`. The empty handle (text
// draws nothing) when the file cannot be read; a warning says so once.
struct DefaultFont {
    Handle<Font> font;
};
Handle<Font> default_font(World& world);

}  // namespace engine::ui
