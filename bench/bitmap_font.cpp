// Text drawing speed: glyphs blended into a classic 640 × 480 canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "qz_files/bitmap_font.hpp"
#include "support/font_writer.hpp"

namespace bench_bitmap_font {

using qz::bitmap_font::BitmapFont;

// A strip like the classic dialog fonts: 14 × 13 cells, glyphs 7 columns of ink.
BitmapFont dialog_font(bool kerning) {
    const qz::testkit::Picture strip = qz::testkit::bar_strip(14, 13, 7);
    return *BitmapFont::from_strip(strip.view(), 14, 13, kerning ? 1 : 0, 2, kerning);
}

// The literal is split after \xBC because a hex escape takes in every hex digit that follows, and
// the b of "ber" would be read as one.
const std::string kLine = "Der Spieler wechselt fuer 1,5 Mio. zum Verein \xC3\xBC" "ber die Saison.";

void BM_DrawText(benchmark::State& state) {
    const BitmapFont font = dialog_font(state.range(0) != 0);
    qz::testkit::Picture canvas = qz::testkit::filled_picture(640, 480, 0xFF203040u);
    std::size_t glyphs = 0;
    for (auto _ : state) {
        // Rows start at 0, 16, up to 464: 30 lines per iteration, the last ending at row 476, so
        // no 13-pixel cell is cut off by the canvas's lower edge.
        for (std::int32_t y = 0; y < 480 - 13; y += 16) {
            font.draw_text(canvas.target(), 4, y, kLine, 0x00FFFFFFu, false);
            glyphs += kLine.size() - 1;  // one two-byte character
        }
        benchmark::ClobberMemory();
    }
    // The count already runs over all iterations, so it is not multiplied by them here.
    state.SetItemsProcessed(static_cast<std::int64_t>(glyphs));
}
// Argument 0 draws without kerning, 1 with it.
BENCHMARK(BM_DrawText)->Arg(0)->Arg(1);

void BM_TextWidth(benchmark::State& state) {
    const BitmapFont font = dialog_font(true);
    std::size_t glyphs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(font.text_width(kLine, false));
        glyphs += kLine.size() - 1;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(glyphs));
}
BENCHMARK(BM_TextWidth);

void BM_WrapLines(benchmark::State& state) {
    const BitmapFont font = dialog_font(false);
    std::string text;
    // The added space keeps a break point between one copy's last word and the next one's first.
    for (int i = 0; i < 8; ++i) text += kLine + " ";
    for (auto _ : state) benchmark::DoNotOptimize(font.wrap_lines(text, 300, false));
}
BENCHMARK(BM_WrapLines);

}  // namespace bench_bitmap_font

BENCHMARK_MAIN();
