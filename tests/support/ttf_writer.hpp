// A tiny TrueType font for tests of font loading and rasterising.
#pragma once

#include <cstdint>
#include <vector>

namespace qz::testkit {

// 1024 units per em, two glyphs of advance 1024: glyph 0 (the missing glyph) empty, glyph 1 a
// square from (128, 0) to (896, 768), mapped from 'A'. Checksums are left 0.
std::vector<std::uint8_t> square_font();

}  // namespace qz::testkit
