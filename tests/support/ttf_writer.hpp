// A tiny TrueType font for tests of font loading and rasterising.
#pragma once

#include <cstdint>
#include <vector>

namespace qz::testkit {

// Two glyphs of advance 1024 units: glyph 0 (the missing glyph) empty, glyph 1 a rectangle from
// (128, 0) to (128 + width, 768), mapped from 'A'. Checksums are left 0. With 1024 units per em
// the default square is 0.75 em; fewer units per em make it larger.
std::vector<std::uint8_t> square_font(int units_per_em = 1024, int width = 768);

}  // namespace qz::testkit
