// Rendering a 640×480 classic dialog full of choice controls (spin boxes and sliders with their
// thumbs, bars, option groups, check boxes and tip cards) in the classic look, beside a reference
// in the same run: copying the finished picture's bytes with memcpy. The counters give both
// times and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>

#include <fmt/format.h>

#include "bar_skin.hpp"
#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"
#include "render_measure.hpp"
#include "support/dialog_builder.hpp"
#include "support/font_writer.hpp"

namespace bench_render_controls {

using Kind = qz::rch::ControlKind;

// Makes a picture of one colour, four bytes a pixel in the order r, g, b, a, opaque unless `a` is
// given. The sizes are widened to size_t before multiplying, so the product is not formed in 32
// bits.
qz::RgbaImage solid(std::uint32_t w, std::uint32_t h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    qz::RgbaImage image{w, h, std::vector<std::uint8_t>(std::size_t{w} * h * 4)};
    for (std::size_t i = 0; i < std::size_t{w} * h; ++i) {
        image.pixels[i * 4] = r;
        image.pixels[i * 4 + 1] = g;
        image.pixels[i * 4 + 2] = b;
        image.pixels[i * 4 + 3] = a;
    }
    return image;
}

// Builds the skin in memory on top of bar_font_skin, with no game installation to load. Bitmaps
// are keyed by name and pictures by number, and the entries have to cover what dialog and view_of
// ask for, such as the card's icons.
qz::ClassicSkin skin() {
    qz::ClassicSkin s = qz::bench::bar_font_skin();
    // The tracks have alpha 200 and the thumbs are opaque, so the skin holds both translucent and
    // solid pictures.
    for (const char* name : {"ScrBlauV.tga", "ScrRotV.tga"}) s.bitmaps[name] = solid(13, 480, 40, 40, 200, 200);
    for (const char* name : {"ScrGrossBlau.bmp", "ScrGrossRot.bmp"}) s.bitmaps[name] = solid(20, 445, 200, 40, 40);
    s.bitmaps["ScrBlauH.tga"] = solid(640, 13, 40, 200, 40, 200);
    s.bitmaps["ScrGrossBlauHori.bmp"] = solid(445, 20, 200, 200, 40);
    for (const char* name : {"Pfeile/PfeilO1.bmp", "Pfeile/PfeilU1.bmp", "Pfeile/PfeilL1.bmp", "Pfeile/PfeilR1.bmp"}) {
        s.bitmaps[name] = solid(20, 20, 90, 90, 90);
    }
    s.bitmaps["CheckHacken.tga"] = solid(12, 10, 0, 120, 0, 180);
    // The cast keeps the low byte of the number, which gives each picture its own green: 1130
    // becomes 106, 2510 becomes 206. The size, 320 by 24, is that of the bar controls.
    for (std::uint16_t id : {1130, 1131, 1132, 1133, 2510}) s.pictures[id] = solid(320, 24, 60, static_cast<std::uint8_t>(id), 90);
    s.pictures[1253] = solid(100, 26, 30, 30, 30);
    s.pictures[1255] = solid(100, 26, 230, 230, 200);
    for (std::uint16_t id = 700; id < 706; ++id) s.pictures[id] = solid(12, 12, 250, 100, static_cast<std::uint8_t>(id));
    return s;
}

// view_of addresses the controls by their position here: spin boxes 0 to 7, sliders 8 to 15, bars
// 16 to 19, option groups 20 to 25, check boxes 26 to 35, tips 36 and 37. Changing a count or the
// order means changing the indices there.
qz::rch::DialogTemplate dialog() {
    qz::testkit::DialogBuilder builder;
    for (int k = 0; k < 8; ++k) {
        const float x = 10.0f + 25.0f * static_cast<float>(k);
        builder.control(Kind::Spin{static_cast<std::uint16_t>(k % 3), 0x100}, {x, 10, x + 20, 230});
    }
    for (int k = 0; k < 8; ++k) {
        const float y = 240.0f + 25.0f * static_cast<float>(k);
        builder.control(Kind::Slider{0, 0x100}, {10, y, 300, y + 20});
    }
    for (int k = 0; k < 4; ++k) {
        Kind::Bar bar;
        // Part rectangles are relative to the bar: the last, p = 7, spans 280 to 320 and ends at
        // the bar's right edge. Counting in float is exact for such small whole numbers.
        for (float p = 0; p < 8; ++p) bar.parts.push_back({{{p * 40, 0}, {p * 40 + 40, 24}}});
        const float y = 10.0f + 30.0f * static_cast<float>(k);
        builder.control(std::move(bar), {310, y, 630, y + 24});
    }
    for (int k = 0; k < 6; ++k) {
        Kind::Options options;
        for (int i = 0; i < 5; ++i) {
            const auto y = static_cast<float>(16 * i);
            options.items.push_back({fmt::format("Wahl {}", i), {0, y, 100, y + 14}, {0, 0}});
        }
        options.flags = k % 2 == 0 ? 0 : 0x100;
        // Three groups to a row: k = 4 goes to column 1, row 1, at x = 420, y = 230. The fifth
        // item ends at 64 + 14 = 78, inside the group's height of 80.
        const float x = 310.0f + 110.0f * static_cast<float>(k % 3);
        const float y = 140.0f + 90.0f * static_cast<float>(k / 3);
        builder.control(std::move(options), {x, y, x + 105, y + 80});
    }
    for (int k = 0; k < 10; ++k) {
        const float y = 330.0f + 14.0f * static_cast<float>(k);
        builder.control(Kind::Check{k % 2 == 0}, {310, y, 460, y + 14}, std::nullopt, fmt::format("Auswahl Nummer {}", k));
    }
    builder.control(Kind::Tip{}, {500, 330, 600, 356});
    builder.control(Kind::Tip{}, {500, 370, 600, 396});
    return builder.build();
}

qz::View view_of(const qz::rch::DialogTemplate& d) {
    qz::View view = qz::View::make(d, 1);
    for (std::size_t i = 0; i < 16; ++i) {
        // Spin and Slider share the base Range; the casts give both branches one type, so a single
        // block can set either.
        auto* range = i < 8 ? static_cast<qz::widget::Range*>(view.states[i].as<qz::widget::Spin>())
                            : static_cast<qz::widget::Range*>(view.states[i].as<qz::widget::Slider>());
        range->min = 0;
        range->max = 100;
        // Values rise by 6 from 0 to 90 and so stay within the range. Controls 0, 4, 8 and 12 also
        // get a knob length, two of each kind.
        range->value = static_cast<std::int32_t>(i * 6);
        if (i % 4 == 0) range->knob_length = 40;
    }
    for (std::size_t i = 16; i < 20; ++i) {
        auto& bar = *view.states[i].as<qz::widget::Bar>();
        // With current running from 0 to 3, bars 17 and 18 have a disabled current part, bars 16
        // and 19 an enabled one.
        bar.disabled = {false, true, true, false, false, true};
        bar.current = i - 16;
    }
    // Index 17 is the second bar, and its part 4 is not among the disabled ones.
    view.hovered = qz::ev::Item{17, 4};
    // Leaves 27, 30 and 33 unchecked, so both states are drawn.
    for (std::size_t i = 26; i < 36; ++i) view.states[i].as<qz::widget::Check>()->checked = i % 3 != 0;
    qz::TipContent card;
    card.title = "Spieler";
    card.text = "Sturm";
    card.sub_text = "27";
    card.icons = {700, 701, 702, 703};
    card.extra_icon = 705;
    card.rating = 8;
    card.card = true;
    view.set_tip_at(36, card);
    // The second tip keeps the texts, icons and rating and differs only in this flag and a longer
    // title. The change has to follow the first set_tip_at, or both tips would be of the same
    // kind.
    card.card = false;
    card.title = "Ein langer Name, der umbricht";
    view.set_tip_at(37, card);
    return view;
}

void BM_RenderChoiceControls(benchmark::State& state) {
    const auto d = dialog();
    const auto view = view_of(d);
    // The temporary skin lives until the call returns, and building it falls outside the timed
    // loop. The dialog is rendered as not active.
    qz::bench::measure_render(state, skin(), d, view, false);
}
BENCHMARK(BM_RenderChoiceControls)->Unit(benchmark::kMicrosecond);

}  // namespace bench_render_controls

BENCHMARK_MAIN();
