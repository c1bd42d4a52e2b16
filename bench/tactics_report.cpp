// Opening the tactics dialog 271 (settings, the next match, four player lists of the two clubs'
// squads and the head-to-head picture) and filling the opponent report 83 (standing, records,
// cup and European state, attendance, counters and ten seasons of meetings), each for the
// full-size world's first human club and its next opponent, beside the classic redraw of the
// same dialog with the view it filled, in the same run. The figures to watch are
// `open_per_redraw` and `fill_per_redraw`: the share of one redraw that an opening costs (aim: at
// most 0.25).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <fmt/format.h>

#include "bar_skin.hpp"
#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/opponent.hpp"
#include "qz_screens/screens/squad/tactics_screen.hpp"
#include "support/dialog_builder.hpp"
#include "support/font_writer.hpp"
#include "support/full_size_world.hpp"

namespace bench_tactics_report {

using namespace qz;
using Clock = std::chrono::steady_clock;

// The same number is written as the human club's next opponent and passed in the report's request,
// so both benchmarks deal with one club.
constexpr std::uint16_t kOpponentClub = 6;

// Option rectangles start at 0 whatever control they go into, each 14 high and 16 below the one
// before. Two options therefore end at 30, inside a control 32 high.
rch::ControlKind::Options bench_options(std::size_t n) {
    rch::ControlKind::Options o;
    for (std::size_t i = 0; i < n; ++i) {
        const float y = 16.0f * static_cast<float>(i);
        o.items.push_back(rch::OptionItem{fmt::format("Punkt {}", i), {0, y, 100, y + 14}, {}});
    }
    return o;
}

// Controls of the left column go through the builder. The rest are appended to the finished
// template, because they stand at positions of their own and must not move the column's running
// height.
DialogTemplate bench_tactics_dialog() {
    testkit::DialogBuilder b("Taktik");
    float y = 30;
    // The lambda advances y by reference, so the order of the calls is the order down the column.
    // With the default height the first control spans 30 to 48 and the second starts at 50.
    const auto row = [&](rch::ControlKind::Payload p, std::uint16_t id, float height = 18, std::string text = {}) {
        b.control(std::move(p), {10, y, 300, y + height}, id, std::move(text));
        y += height + 2;
    };
    row(rch::ControlKind::Text{}, 3735);
    row(rch::ControlKind::Text{}, 3736);
    // Pairs of control id and number of states. The button gets one picture entry per state, all
    // with the same picture number, so 3737 holds seven equal entries.
    for (const auto& [id, states] : {std::pair{3737, 7}, std::pair{3738, 5}, std::pair{3739, 5}, std::pair{3756, 4},
                                     std::pair{3757, 2}}) {
        rch::ControlKind::StateButton button;
        button.pictures.assign(static_cast<std::size_t>(states), 1300);
        row(button, static_cast<std::uint16_t>(id));
    }
    for (const std::uint16_t id : {6278, 6277, 6276, 3754}) row(rch::ControlKind::Text{}, id, 14, "Wahl");
    for (const std::uint16_t id : {3742, 3745, 5523, 3751}) row(bench_options(2), id, 32);
    row(bench_options(8), 3762, 32);
    for (const std::uint16_t id : {5517, 6293, 6294}) row(bench_options(1), id, 16);
    DialogTemplate d = b.build();
    // The sliders form a second column from x 320. Four of them at steps of 20 end at 106, which
    // leaves the space from 120 down to the player lists.
    float slider_top = 30;
    for (const std::uint16_t id : {5520, 5521, 5522, 5519}) {
        d.controls.push_back(DialogControl{{}, {rch::ControlKind::Slider{}}, {320, slider_top, 470, slider_top + 16}, id, 0, 0, {}});
        slider_top += 20;
    }
    for (const std::uint16_t id : {5518, 3741}) d.controls.push_back(DialogControl{{}, {rch::ControlKind::Text{}}, {480, 30, 630, 44}, id, 0, 0, {}});
    float top = 120;
    for (const std::uint16_t id : screens::tactics::kPlayerLists) {
        rch::ControlKind::List list;
        // A list 70 high shows five rows of 14, and the step of 75 leaves a gap of 5 before the
        // next list.
        list.row_height = 14;
        d.controls.push_back(DialogControl{{}, {std::move(list)}, {320, top, 630, top + 70}, id, 0, 0, {}});
        top += 75;
    }
    d.controls.push_back(DialogControl{{}, {rch::ControlKind::Static{}}, {280, 400, 312, 432}, screens::tactics::kRecordPicture, 0, 0, {}});
    const std::vector<std::uint16_t> bar = {16, 48, 80, 112, 144, 176, 208, 240, 272, 304, 336, 368, 400, 432, 464, 496, 528, 560, 592};
    screens::hub::add_navigation_bar(d, bar);
    return d;
}

// Lays the texts out in two columns, with the heading and the meetings list below them. The
// finished template then passes through the opponent screen's own patch, so the benchmark opens
// the patched dialog.
DialogTemplate bench_report_dialog() {
    testkit::DialogBuilder b("Gegnerbericht");
    b.control(rch::ControlKind::Static{}, {10, 30, 74, 94}, 1827);
    float y = 30;
    for (std::uint16_t id = 1825; id <= 1853; ++id) {
        // 1827 is the static control already placed above. Skipping it before y advances leaves no
        // hole in the column.
        if (id == 1827) continue;
        const float x = id < 1840 ? 90 : 360;
        // The second column starts again at the top. Both columns hold 14 texts, so the last one
        // starts at 238 and ends at 252, above the heading at 280.
        if (id == 1840) y = 30;
        b.control(rch::ControlKind::Text{}, {x, y, x + 260, y + 14}, id, "leer");
        y += 16;
    }
    b.control(rch::ControlKind::Text{}, {90, 280, 350, 294}, 1770, "Bericht über %s");
    rch::ControlKind::List list;
    for (const float stop : {0.0f, 60.0f, 100.0f, 140.0f, 200.0f, 240.0f}) list.tab_stops.push_back(rch::TabStop{255, 0, stop});
    list.row_height = 14;
    // The height of 140 holds exactly ten rows of 14, the number of meetings the benchmark demands
    // after its loop.
    b.control(std::move(list), {10, 300, 430, 440}, 5248);
    b.control(rch::ControlKind::Button{1272, 1273}, {560, 440, 620, 464}, 1);
    rch::DialogMap map;
    // The patch works on a map of dialogs, so the template is stored under its number and read
    // back afterwards.
    map[83] = b.build();
    screens::opponent::patch_dialogs(map);
    return map[83];
}

std::map<std::uint16_t, std::string> bench_texts() {
    std::map<std::uint16_t, std::string> texts;
    // fmt replaces only the braces. The percent placeholders stay in the text for the screens to
    // fill, so 1040 becomes "Text 1040 %1 %2 %s %d".
    for (std::uint16_t id = 1040; id < 1999; ++id) texts[id] = fmt::format("Text {} %1 %2 %s %d", id);
    texts[2155] = "%s %d,%02d Mio";
    texts[2156] = "%s %d.%03d";
    texts[2157] = "%s %d";
    for (std::uint16_t id = 3660; id < 3670; ++id) texts[id] = "%s";
    texts[4242] = "%s %d";
    texts[4243] = "%s %d";
    return texts;
}

// The full-size world with the first human club's next match against club 6 of its league.
struct BenchGame {
    std::shared_ptr<BaseData> base;
    SharedState shared;
    // Both come from the first human manager. The country is an index into the base data's country
    // list, and the club counts from that country's first team.
    std::uint64_t country = 0;
    std::uint64_t club = 0;

    BenchGame() {
        const testkit::FullSizeWorld& full = testkit::full_size_world();
        base = std::make_shared<BaseData>(full.base);
        // A copy of the builder, since the full-size world is held by reference and the change to
        // the team below must stay in this benchmark.
        testkit::WorldBuilder b = full.builder;
        shared.game = full.game;
        const HumanManager& human = shared.game->humans.at(0);
        country = human.country;
        club = human.club;
        const auto& nation = *base->data_files.countries.at(country);
        // The table holds two bytes per nation and is indexed by nation_id, not by the country
        // index. A nation_id of 3 reads offset 958; if that gives 40, club 2 is team 42.
        const auto first = static_cast<std::size_t>(b.countries.get_at<records::I16>(952 + 2 * nation.nation_id, "bench"));
        Team& own = b.teams.at(first + club);
        testkit::put_u8(own, 562, static_cast<std::uint8_t>(nation.nation_id));
        testkit::put_u16(own, 564, kOpponentClub);
        testkit::put_u8(own, 568, 2);
        // The world is built last so that it contains the next match written into the team above.
        shared.world = b.world();
    }
};

// One view and one screen serve all iterations, so from the second opening on, the screen fills a
// view that already has contents. Building the world, dialog and skin stays outside the measured
// times.
void BM_TacticsOpen(benchmark::State& state) {
    BenchGame bench;
    rch::DialogMap map;
    map[271] = bench_tactics_dialog();
    const Game game({}, std::move(map), bench.base, bench_texts(), {});
    // The reference points to the template the game holds, and the context keeps using it, so the
    // game has to outlive both.
    const DialogTemplate& d = *game.dialog(271);
    const ClassicSkin skin = bench::bar_font_skin();
    View view = View::make(d, 271);
    ScreenContext context{game, d, bench.shared};
    screens::tactics::TacticsScreen screen;

    double open_seconds = 0;
    double redraw_seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // The opening comes before the redraw because the frame is drawn from the view it has just
        // filled. The reading t1 ends one interval and starts the other.
        screen.open(context, view, args::Plain{});
        const auto t1 = Clock::now();
        auto frame = classic::render_frame(skin, d, view, true, 0.0f);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(frame.pixels.data());
        open_seconds += std::chrono::duration<double>(t1 - t0).count();
        redraw_seconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["open_us"] = 1e6 * open_seconds / n;
    state.counters["redraw_us"] = 1e6 * redraw_seconds / n;
    // The ratio uses the summed times, as the iteration count cancels out. For example, 0.5 s of
    // opening against 2.5 s of redraw gives 0.2, within the aim of 0.25.
    state.counters["open_per_redraw"] = redraw_seconds > 0 ? open_seconds / redraw_seconds : 0;
    const auto* opponents = view.states[*screen::control_index(d, 3769)].as<widget::List>();
    // An opening that found no players would do less work and make the ratio look too good, so
    // such a run is reported as an error.
    if (opponents == nullptr || opponents->items.size() < 2) state.SkipWithError("the opponent's list is empty");
}
// No iteration count is fixed here, so the library chooses it, and the counters divide by the
// count actually run.
BENCHMARK(BM_TacticsOpen)->Unit(benchmark::kMicrosecond);

void BM_OpponentReport(benchmark::State& state) {
    BenchGame bench;
    rch::DialogMap map;
    map[83] = bench_report_dialog();
    const Game game({}, std::move(map), bench.base, bench_texts(), {});
    const DialogTemplate& d = *game.dialog(83);
    const ClassicSkin skin = bench::bar_font_skin();
    View view = View::make(d, 83);
    ScreenContext context{game, d, bench.shared};
    screens::opponent::OpponentScreen screen;
    // The opponent plays in the human club's own country, so that country goes with the club
    // number. The request is made once, outside the timed part.
    const DialogArgs request = args::Club{bench.country, kOpponentClub};

    double fill_seconds = 0;
    double redraw_seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        screen.open(context, view, request);
        const auto t1 = Clock::now();
        auto frame = classic::render_frame(skin, d, view, true, 0.0f);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(frame.pixels.data());
        fill_seconds += std::chrono::duration<double>(t1 - t0).count();
        redraw_seconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fill_us"] = 1e6 * fill_seconds / n;
    state.counters["redraw_us"] = 1e6 * redraw_seconds / n;
    state.counters["fill_per_redraw"] = redraw_seconds > 0 ? fill_seconds / redraw_seconds : 0;
    const auto* meetings = view.states[*screen::control_index(d, 5248)].as<widget::List>();
    // The count must be exactly ten, one row per season. A shorter list would mean that less than
    // the full report was timed.
    if (meetings == nullptr || meetings->items.size() != 10) state.SkipWithError("the meetings are not filled");
}
BENCHMARK(BM_OpponentReport)->Unit(benchmark::kMicrosecond);

}  // namespace bench_tactics_report

// The macro defines main, which must stand in the global namespace, and runs the benchmarks
// registered above.
BENCHMARK_MAIN();
