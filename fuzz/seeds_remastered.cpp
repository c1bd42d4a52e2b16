// Seeds for the remastered rendition: dialog files with the dialogs the remastered look builds,
// with titles, headings over the base picture's coloured bands, spin boxes with labels, buttons,
// bars and tab texts; one of them a window dialog.
#include <vector>

#include "seeds.hpp"
#include "support/game_installation.hpp"
#include "support/rch_writer.hpp"

namespace {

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

}  // namespace

QZ_FUZZ_SEEDS("fuzz_remastered") {
    return {
        write_rch({remastered_seed_dialog(9, 640, 480), remastered_seed_dialog(147, 640, 480)}),
        write_rch({remastered_seed_dialog(1002, 640, 480), remastered_seed_dialog(384, 400, 300)}),
        write_rch({remastered_seed_dialog(381, 640, 480)}),
    };
}
