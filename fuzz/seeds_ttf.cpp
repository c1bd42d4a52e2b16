// Seeds for the font reader: the fixture kit's one-glyph TrueType font.
#include "seeds.hpp"
#include "support/ttf_writer.hpp"

QZ_FUZZ_SEEDS("fuzz_ttf") { return {qz::testkit::square_font()}; }
