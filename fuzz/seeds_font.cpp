/*
 * Builds font files from generated fonts, one of them with an added glyph 12 columns wide, a file
 * of two typed resources, and 64 zero bytes.
 */
#include "seeds.hpp"
#include "support/font_writer.hpp"

QZ_FUZZ_SEEDS("fuzz_font") {
    using namespace qz::testkit;
    FntFont wide = bar_font(16, 0x0200);
    wide.first_char = 32;
    wide.last_char = 40;
    wide.default_char = 3;
    wide.glyphs.push_back({12, {"#..........#", ".##########.", "#....##....#"}});
    return {
        fon_file({bar_font(16)}),
        fon_file({bar_font(13, 0x0200), bar_font(20)}),
        fon_file({wide}),
        ne_file({{0x8007, {1, 2, 3, 4}}, {0x8008, fnt_resource(bar_font(16))}}, 0),
        std::vector<std::uint8_t>(64, 0),
    };
}
