// The classic skin the screen benchmarks draw with: a plain 640 × 480 canvas and a first font
// whose printable glyphs are 3-px bars, so that a redraw costs what the real text would.
#pragma once

#include <memory>
#include <utility>

#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"
#include "support/font_writer.hpp"

namespace qz::bench {

inline ClassicSkin bar_font_skin() {
    ClassicSkin s;
    s.canvas = ClassicCanvas::filled(640, 480, rgba(224, 222, 226));
    testkit::Picture strip = testkit::bar_strip(14, 13, 3);
    auto font = BitmapFont::from_strip(strip.view(), 14, 13, 0, 2, false);
    auto fonts = std::make_shared<ClassicFonts>();
    if (font) fonts->entries[0] = std::move(*font);
    s.fonts = fonts;
    return s;
}

}  // namespace qz::bench
