// Rendering a full 640×480 classic dialog in the classic look, beside a reference in the same
// run: copying the finished picture's bytes with memcpy. The counters give both times and their
// ratio. Two dialogs: one of text (a background, forty text lines, buttons, a Static with picture
// and label, a paint control), and one of lists (a long list with columns, bars and marked rows,
// an open combo box, a bar chart and a cross table).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include <fmt/format.h>

#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/host/game.hpp"
#include "render_measure.hpp"
#include "support/dialog_builder.hpp"
#include "support/game_installation.hpp"
#include "support/picture_writer.hpp"
#include "support/scratch.hpp"

namespace bench_render {

using Kind = qz::rch::ControlKind;

// The function-local statics are built on the first call only, so both benchmarks share one
// installation. `dir` stands before `loaded` because statics are destroyed in reverse order: the
// directory outlives the game that was read from it.
const qz::Game& game() {
    static qz::testkit::ScratchDir dir;
    static const qz::Game loaded = [] {
        auto plan = qz::testkit::small_game();
        // A numbered picture needs two entries that agree on the name: the graphics table leads
        // from number to name, and the archive holds the bytes under that name. The dialogs below
        // refer to these pictures by number alone.
        auto add = [&](std::uint16_t number, const std::string& name, const qz::testkit::Pixels& pixels) {
            plan.graphics.push_back({number, name});
            plan.main_archive.push_back({name, qz::testkit::bmp_file(pixels), false});
        };
        add(500, "Bilder/Hinter.bmp", qz::testkit::pattern_pixels(640, 480));
        add(501, "Bilder/Knopf1.bmp", qz::testkit::pattern_pixels(60, 24, 3));
        add(502, "Bilder/Knopf2.bmp", qz::testkit::pattern_pixels(60, 24, 5));
        add(503, "Bilder/Bild.bmp", qz::testkit::pattern_pixels(120, 90, 9));
        add(504, "Bilder/Zeile.bmp", qz::testkit::pattern_pixels(12, 12, 11));
        // The skin bitmaps of the scroll columns, at their classic sizes.
        auto skin = [&](const std::string& name, const qz::testkit::Pixels& pixels) {
            // The extension picks the writer, so the bytes match the format the name promises. No
            // graphics entry is added here; these bitmaps are known by name only.
            const bool tga = name.ends_with(".tga");
            plan.main_archive.push_back({name, tga ? qz::testkit::tga_file(pixels) : qz::testkit::bmp_file(pixels), false});
        };
        for (const char* arrow : {"Pfeile/PfeilO1.bmp", "Pfeile/PfeilU1.bmp", "Pfeile/PfeilU2.bmp", "Pfeile/PfeilL1.bmp",
                                  "Pfeile/PfeilR1.bmp"}) {
            skin(arrow, qz::testkit::pattern_pixels(16, 16, 13));
        }
        for (const char* thumb : {"ScrGrossBlau.bmp", "ScrGrossRot.bmp", "ScrGrossGruen.bmp", "ScrGrossGelb.bmp"}) {
            skin(thumb, qz::testkit::pattern_pixels(20, 445, 17));
        }
        for (const char* track : {"ScrBlauV.tga", "ScrRotV.tga", "ScrGruenV.tga", "ScrGelbV.tga"}) {
            skin(track, qz::testkit::pattern_pixels(13, 400, 19));
        }
        skin("ScrGelbH.tga", qz::testkit::pattern_pixels(400, 6, 23));
        skin("ScrGrossGelbHori.bmp", qz::testkit::pattern_pixels(445, 20, 29));
        qz::testkit::write_game_installation(dir.path(), plan);
        auto result = qz::Game::load(dir.path());
        // A failed load throws out of the initialiser, so no benchmark goes on to measure an empty
        // game.
        if (!result) throw std::runtime_error(result.error().message);
        return std::move(*result);
    }();
    return loaded;
}

// The order of the controls is a contract with full_view, which finds them by index: texts 0 to
// 39, buttons 40 and 41, the Static 42 and the paint control 43. The background takes no index. A
// control put in earlier shifts all later ones, and the casts there would then meet the wrong
// widget.
qz::rch::DialogTemplate full_dialog() {
    qz::testkit::DialogBuilder builder;
    builder.background(500);
    for (int k = 0; k < 40; ++k) {
        // Two columns of twenty lines, 20 apart: k = 25 lands in the right column at x = 330, y =
        // 10 + 5 * 20 = 110.
        const float x = k < 20 ? 10.0f : 330.0f;
        const float y = 10.0f + static_cast<float>(k % 20) * 20.0f;
        builder.control(Kind::Text{}, {x, y, x + 300, y + 18}, std::nullopt,
                        fmt::format("Zeile {} mit einem Text von klassischer Länge, der umbricht", k));
    }
    builder.control(Kind::Button{501, 502}, {500, 440, 560, 464}, 1);
    builder.control(Kind::Button{501, 502}, {570, 440, 630, 464}, 2);
    // The rectangle measures 120 by 90, the size of picture 503 that full_view puts into it.
    builder.control(Kind::Static{}, {200, 300, 320, 390});
    builder.control(Kind::Paint{}, {10, 420, 300, 470});
    return builder.build();
}

qz::View full_view(const qz::rch::DialogTemplate& d) {
    qz::View view = qz::View::make(d, 1);
    // Control 0 is made clickable and is also the one hovered, so the two settings belong
    // together.
    view.states[0].as<qz::widget::Text>()->clickable = true;
    view.hovered = qz::ev::ControlClick{0};
    auto& shown = *view.states[42].as<qz::widget::Static>();
    shown.picture = qz::Picture{qz::source::Graphic{503}, std::nullopt, false};
    shown.label = std::vector<std::string>{"Stadion", "Nordkurve"};
    shown.label_at = {220, 380};
    auto& paint = *view.states[43].as<qz::widget::Paint>();
    for (int k = 0; k < 20; ++k) {
        // The control is 290 wide and 50 high. The last fill starts at 19 * 14 = 266, and its red
        // value, 19 * 12 = 228, still fits a byte. The lines slope in both directions: k = 0 runs
        // from 0 to 49, k = 19 from 38 to 11.
        paint.fills.push_back({k * 14, 0, 10, 50, {static_cast<std::uint8_t>(k * 12), 80, 40, 255}});
        paint.lines.push_back({0, k * 2, 280, 49 - k * 2, {0, 0, 0, 255}});
    }
    return view;
}

// A dialog of lists: a long list of three columns with bars, marked rows and row pictures, an
// open combo box with a scroll column, a bar chart with axes and a cross table with a page
// scroller.
qz::rch::DialogTemplate lists_dialog() {
    // lists_view relies on this order: list 0, combo box 1, bar chart 2, cross table 3, button 4.
    qz::testkit::DialogBuilder builder;
    builder.background(500);
    qz::rch::ControlKind::List list;
    list.tab_stops = {{255, 0, 0}, {2, 60, 150}, {1, 80, 220}};
    list.row_height = 14;
    list.style = 0x08;
    builder.control(list, {10, 10, 330, 430});
    qz::rch::ControlKind::Combo combo;
    combo.drop_height = 200;
    builder.control(combo, {340, 10, 630, 30});
    // Both tables are alike in the template; only the view makes the first a bar chart, through
    // its layout.
    builder.control(Kind::Table{}, {340, 240, 630, 470});
    builder.control(Kind::Table{}, {10, 435, 330, 475});
    builder.control(Kind::Button{501, 502}, {570, 440, 630, 464}, 1);
    return builder.build();
}

qz::View lists_view(const qz::rch::DialogTemplate& d) {
    qz::View view = qz::View::make(d, 1);
    auto& list = *view.states[0].as<qz::widget::List>();
    // Each row adds one entry to every one of the five vectors, which keeps them parallel. Row
    // 504, for example, reads "Spieler 504", 18 + 11 = 29 and "8 Tore", and is marked because 504
    // is a multiple of 7.
    for (int k = 0; k < 1000; ++k) {
        list.items.push_back(fmt::format("Spieler {}\t{}\t{} Tore", k, 18 + k % 17, k % 31));
        list.row_colours.push_back(qz::Rgb{static_cast<std::uint8_t>(k % 200), 0, 0});
        list.marked.push_back(k % 7 == 0);
        list.bars.push_back(qz::widget::RowBar{250, 60, k % 101, qz::rgba(0, 160, 0)});
        list.row_pictures.push_back({{230.0f, 504}});
    }
    list.selected = 3;
    // Starting in the middle puts rows on both sides of the visible part. At 14 a row, the
    // control's height of 420 has room for 30 of the 1000 rows.
    list.first_row = 500;
    view.hovered = qz::ev::Row{0, 4};
    auto& combo = *view.states[1].as<qz::widget::Combo>();
    for (int k = 0; k < 40; ++k) combo.items.push_back(fmt::format("Verein {}", k));
    combo.selected = 6;
    combo.first_row = 3;
    combo.open = true;
    auto& chart = *view.states[2].as<qz::widget::Table>();
    chart.layout = qz::widget::BarChart{};
    chart.tick_count = 10;
    chart.title = "Zuschauer";
    // Rows and bar values are added in pairs, so each label has its bar; the values climb from 20
    // to 20 + 13 * 19 = 267. The lines lie 10 apart, from 0 to 190.
    for (int k = 0; k < 20; ++k) {
        qz::widget::TableRow row;
        row.text = fmt::format("Saison {}", k);
        chart.rows.push_back(row);
        chart.bar_values.push_back({20 + 13 * k, qz::Rgb{0, 0, 200}});
        chart.primitives.push_back(qz::widget::chart::Line{3, k * 10, 280, k * 10, qz::Rgb{180, 180, 180}});
    }
    auto& cross = *view.states[3].as<qz::widget::Table>();
    cross.page = 4;
    cross.width = 320;
    // Six positions for the six fields that five tabs make in each row below: a wide one for the
    // name, then results 31 apart.
    cross.column_words = {0, 147, 178, 209, 240, 271};
    for (int k = 0; k < 18; ++k) {
        qz::widget::TableRow row;
        row.text = fmt::format("Verein {}\t1:0\t2:2\t0:1\t3:1\t1:1", k);
        cross.rows.push_back(row);
    }
    return view;
}

void measure(benchmark::State& state, const qz::rch::DialogTemplate& d, const qz::View& view) {
    // The skin is loaded before measure_render starts its loop, so reading and decoding stay out
    // of the render time. It is given the view too, which therefore has to be complete by now.
    const qz::ClassicSkin skin = qz::ClassicSkin::load(game(), d, view, qz::classic::dialog_canvas(game(), d));
    qz::bench::measure_render(state, skin, d, view, true);
}

void BM_RenderDialog(benchmark::State& state) {
    const auto d = full_dialog();
    // The template comes first, since the view's states are made from it; the temporary view lives
    // until measure returns.
    measure(state, d, full_view(d));
}
// The unit applies to the library's own time column; the counters set by measure_render remain in
// milliseconds.
BENCHMARK(BM_RenderDialog)->Unit(benchmark::kMicrosecond);

void BM_RenderListsDialog(benchmark::State& state) {
    const auto d = lists_dialog();
    measure(state, d, lists_view(d));
}
BENCHMARK(BM_RenderListsDialog)->Unit(benchmark::kMicrosecond);

}  // namespace bench_render

BENCHMARK_MAIN();
