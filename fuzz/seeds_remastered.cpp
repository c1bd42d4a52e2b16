// Seeds for the remastered rendition: dialog files with the dialogs the remastered look builds,
// with titles, headings over the base picture's coloured bands, spin boxes with labels, buttons,
// bars and tab texts; one of them a window dialog.
#include <vector>

#include "seeds.hpp"
#include "support/game_installation.hpp"
#include "support/rch_writer.hpp"

namespace seeds_remastered {

using namespace qz::testkit;

RchDialog remastered_seed_dialog(std::uint16_t number, std::uint32_t width, std::uint32_t height) {
    RchDialog d;
    d.number = number;
    d.width = width;
    d.height = height;
    d.title = "Titel";
    const std::vector<RchTabStop> stops = {{0, 255, 0}, {120, 255, 0}};
    d.controls = {
        rch_item(1, 40, 30, 300, 24, "Titel", text_tail({0, 0, 0}, 5)),
        rch_item(1, 20, 22, 100, 10, "Gruppe", text_tail({0, 0, 0}, 5)),
        rch_item(1, 60, 130, 120, 16, "Wert", text_tail({0, 0, 0}, 0)),
        rch_item(8, 182, 126, 20, 24, "", slider_tail(1, 0)),
        rch_item(1, 40, 206, 240, 40, "Ein langer Text, der umbricht", text_tail({0, 0, 0}, 0)),
        rch_item(9, 40, 260, 400, 16, "A\\tB\\tC", tab_text_tail(stops, 0)),
        rch_item(2, 490, 440, 60, 24, "OK", button_tail(1272, 1273, false), 1),
        rch_item(2, 560, 440, 60, 24, "Abbruch", button_tail(1260, 1261, false), 2),
        rch_item(4, 330, 300, 200, 120, "", list_tail(stops, {}, 14, 0)),
    };
    return d;
}

QZ_FUZZ_SEEDS("fuzz_remastered") {
    return {
        write_rch({remastered_seed_dialog(9, 640, 480), remastered_seed_dialog(147, 640, 480)}),
        write_rch({remastered_seed_dialog(1002, 640, 480), remastered_seed_dialog(384, 400, 300)}),
        write_rch({remastered_seed_dialog(381, 640, 480)}),
    };
}

namespace {

// A forged dialog's bytes: the layout (even: one that stretches), the list's row height, the
// bar's cells (two bytes each), the option group's picture and items (four coordinates each),
// the three rectangles, then the list's rows, tab stops, icons and first row.
std::vector<std::uint8_t> remastered_forged_seed(std::uint8_t layout, std::uint8_t cells, std::uint8_t items, std::uint8_t rows) {
    std::vector<std::uint8_t> b = {layout, 14, 0, cells};
    for (std::uint8_t k = 0; k < cells; ++k) b.insert(b.end(), {16, 12});
    b.insert(b.end(), {0, 0, items});
    for (std::uint8_t k = 0; k < items; ++k) b.insert(b.end(), {0, 40, 0, static_cast<std::uint8_t>(20 * k), 0, 120, 0, static_cast<std::uint8_t>(20 * k + 16)});
    const std::uint8_t rects[] = {0, 20, 0, 20, 1, 44, 1, 144, 0, 20, 1, 160, 1, 144, 1, 184, 0, 200, 0, 20, 1, 144, 1, 100};
    b.insert(b.end(), std::begin(rects), std::end(rects));
    b.insert(b.end(), {0, rows, 2});
    for (std::uint8_t k = 0; k < rows; ++k) b.insert(b.end(), {static_cast<std::uint8_t>(k % 4), 8});
    b.insert(b.end(), {0, 1});
    return b;
}

}  // namespace

QZ_FUZZ_SEEDS("fuzz_remastered_controls") {
    return {remastered_forged_seed(0, 3, 2, 5), remastered_forged_seed(1, 12, 4, 40), remastered_forged_seed(0, 0, 0, 200)};
}

}  // namespace seeds_remastered
