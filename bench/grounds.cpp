// The club grounds: drawing them at the widest zoom (57 × 57 cells of 8 pixels into a 449 × 449
// picture, a lawn tile in every cell and a tree on every third cell), beside a reference in the
// same run: copying the same lawn tiles row by row with memcpy, no key colour, no darkening; and
// one step of the grounds screen (BM_GroundsStep below). The counters give both times and their
// ratio. BM_GroundsEditorFrame times one frame of the grounds editor with the pointer moving over
// the map (cursor and tip drawn onto the cached picture) beside a full redraw of the same view.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qz_files/files.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/classic/buildings.hpp"
#include "qz_core/finances/grounds.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/finances/grounds.hpp"
#include "support/dialog_builder.hpp"
#include "support/grounds_plot.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"
#include "support/picture_writer.hpp"
#include "support/scratch.hpp"

namespace bench_grounds {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Setup {
    qz::testkit::ScratchDir dir;
    std::vector<qz::grounds::BuildingRow> table = std::vector<qz::grounds::BuildingRow>(103);
    std::vector<std::uint8_t> record = std::vector<std::uint8_t>(130440, 0);

    Setup() {
        const auto write = [&](const std::string& relative, const std::vector<std::uint8_t>& bytes) {
            fs::create_directories((dir.path() / relative).parent_path());
            if (!qz::files::write_file(dir.path() / relative, bytes)) throw std::runtime_error("cannot write " + relative);
        };
        const std::string patterns = "rasengruen 1 0 0\nbaum0 1 32 0\n";
        write("buildingmaps/patterns.txt", {patterns.begin(), patterns.end()});
        write("buildingmaps/3/256col_palette_01.bmp", qz::testkit::bmp_file(qz::testkit::pattern_pixels(64, 64, 7)));
        // The sheet of zoom level 1, where the grounds editor opens.
        write("buildingmaps/2/256col_palette_01.bmp", qz::testkit::bmp_file(qz::testkit::pattern_pixels(128, 128, 7)));
        table[5].bitmap = "baum%d.bmp";
        table[5].width = 1;
        table[5].height = 2;
        table[5].depth = 1;
        for (int c = 0; c < 10000; ++c) {
            qz::le::put_u16(record.data() + 80004 + 2 * c, 0xFFFF);
            record[100004 + c] = c % 7 == 0 ? 0 : 1;
        }
        for (int e = 0; e < 3334; ++e) {
            const int cell = e * 3;
            std::uint8_t* p = record.data() + 4 + 8 * e;
            qz::le::put_u16(p, 5);
            p[2] = static_cast<std::uint8_t>(cell % 100);
            p[3] = static_cast<std::uint8_t>(cell / 100);
            p[5] = 1;
            p[6] = 1;
            qz::le::put_u16(record.data() + 80004 + 2 * cell, static_cast<std::uint16_t>(e));
        }
    }
};

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_GroundsPicture(benchmark::State& state) {
    static Setup setup;
    const qz::Game game(setup.dir.path(), {}, nullptr, {}, {});
    qz::buildings::BuildingMapCache cache(setup.table);
    const qz::grounds::GroundsView view{1000, 1000, 8, 0, 56};
    (void)qz::buildings::grounds_picture(cache, game, setup.record, view, 449);  // fills the cache

    double draw_seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto picture = qz::buildings::grounds_picture(cache, game, setup.record, view, 449);
        draw_seconds += seconds_since(start);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    const double draw = draw_seconds / static_cast<double>(state.iterations());

    // The reference: 57 × 57 lawn tiles of 8 × 8 pixels copied by rows into a fresh picture.
    const qz::RgbaImage& sheet = qz::buildings::pattern_sheet(cache, game, 2, 1);
    const std::int64_t rounds = std::max<std::int64_t>(100, static_cast<std::int64_t>(state.iterations()));
    const auto start = Clock::now();
    for (std::int64_t r = 0; r < rounds; ++r) {
        std::vector<std::uint8_t> out(449 * 449 * 4, 0);
        for (int i = 0; i < 57; ++i) {
            for (int j = 0; j < 57; ++j) {
                const int x = j * 8 - 2, y = i * 8 - 2;  // the view's sub-cell offsets
                for (int k = 0; k < 8; ++k) {
                    const int row = y + k;
                    if (row < 0 || row >= 449) continue;
                    const int from = std::max(0, -x), to = std::min(8, 449 - x);
                    if (from >= to) continue;
                    std::memcpy(out.data() + (static_cast<std::size_t>(row) * 449 + x + from) * 4,
                                sheet.pixels.data() + (static_cast<std::size_t>(k) * sheet.width + from) * 4,
                                static_cast<std::size_t>(to - from) * 4);
                }
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const double reference = seconds_since(start) / static_cast<double>(rounds);

    state.counters["grounds_ms"] = draw * 1e3;
    state.counters["memcpy_ms"] = reference * 1e3;
    state.counters["ratio"] = reference > 0 ? draw / reference : 0;
}
BENCHMARK(BM_GroundsPicture)->Unit(benchmark::kMicrosecond);

// One step of the open grounds screen on grounds full of animated buildings (10,000 fountains,
// one per cell): a scroll step, the animation step with its 10,000 game draws, and the ambience
// levels of the widest view. The reference is a plain pass over the same entries that reads
// each one and changes its frame byte.
void BM_GroundsStep(benchmark::State& state) {
    qz::testkit::GroundsPlot plot;
    for (std::size_t e = 0; e < 10000; ++e) plot.stand(e, 44, static_cast<std::int32_t>(e % 100), static_cast<std::int32_t>(e / 100));
    qz::grounds::Grounds grounds = plot.grounds();
    qz::GameRng rng = qz::GameRng::from_seed(3);
    qz::grounds::GroundsView view{1000, 1000, 8, 0, 56};

    double step_seconds = 0;
    std::uint32_t flags = qz::grounds::kScrollRight;
    for (auto _ : state) {
        const auto start = Clock::now();
        grounds.scroll(view, flags);
        grounds.animate(rng);
        const auto levels = grounds.kinds_in_view(view);
        step_seconds += seconds_since(start);
        benchmark::DoNotOptimize(levels.data());
        if (view.x >= 1408) flags = qz::grounds::kScrollLeft;
        if (view.x <= 0) flags = qz::grounds::kScrollRight;
    }
    const double step = step_seconds / static_cast<double>(state.iterations());

    std::vector<std::uint8_t> entries(plot.bytes.begin(), plot.bytes.begin() + 80000);
    const std::int64_t rounds = std::max<std::int64_t>(100, static_cast<std::int64_t>(state.iterations()));
    const auto start = Clock::now();
    for (std::int64_t r = 0; r < rounds; ++r) {
        for (std::size_t e = 0; e < 10000; ++e) {
            std::uint8_t* p = entries.data() + 8 * e;
            if (p[6] == 1 && qz::le::u16(p) < 103) p[4] = static_cast<std::uint8_t>(p[4] == 0 ? 1 : 0);
        }
        benchmark::DoNotOptimize(entries.data());
        benchmark::ClobberMemory();
    }
    const double reference = seconds_since(start) / static_cast<double>(rounds);

    state.counters["step_ms"] = step * 1e3;
    state.counters["pass_ms"] = reference * 1e3;
    state.counters["ratio"] = reference > 0 ? step / reference : 0;
}
BENCHMARK(BM_GroundsStep)->Unit(benchmark::kMicrosecond);

// The editor on club 1 of a small country, its grounds built over with one field per cell.
void BM_GroundsEditorFrame(benchmark::State& state) {
    static Setup setup;
    qz::testkit::WorldBuilder b;
    constexpr qz::testkit::StatsCountry country{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};
    country.set_up(b);
    qz::testkit::put_i16(b.globals, 20, 1);
    qz::testkit::put_u8(b.teams.at(11), 149, 1);
    qz::testkit::put_u16(b.managers.at(0), 30, 3);
    qz::testkit::put_u16(b.managers.at(0), 32, 1);
    qz::testkit::GroundsPlot plot;
    plot.own(0, 0, 100, 100);
    for (std::size_t e = 0; e < 10000; e += 3) plot.stand(e, 3, static_cast<std::int32_t>(e % 100), static_cast<std::int32_t>(e / 100));
    std::vector<std::uint8_t> owners(40, 0);
    owners[0] = b.teams.at(11).country();
    qz::le::put_u16(&owners[2], b.teams.at(11).club_number());
    b.blocks.push_back({"0x8ef338", owners});
    b.blocks.push_back({"0x8ef380[0]", plot.bytes});

    auto base = std::make_shared<qz::BaseData>();
    qz::CountryData nation;
    nation.nation_id = 3;
    nation.clubs.resize(4);
    base->data_files.countries[0] = std::move(nation);
    const qz::Game game(setup.dir.path(), {}, base, {}, {});
    qz::SharedState shared;
    shared.game.emplace();
    shared.game->rng = qz::GameRng::from_seed(3);
    qz::HumanManager human;
    human.has_club = 1;
    human.club = 1;
    shared.game->humans.push_back(human);
    shared.world = b.world();
    qz::testkit::DialogBuilder builder("Gelaende");
    builder.button(1, 1272);
    qz::rch::DialogMap dialogs;
    dialogs[466] = builder.build();
    qz::screens::grounds::patch_dialogs(dialogs);
    const qz::rch::DialogTemplate& d = dialogs.at(466);
    qz::View view = qz::View::make(d, 466);
    qz::screens::grounds::GroundsEditorScreen editor;
    qz::ScreenContext context{game, d, shared};
    editor.open(context, view, qz::args::Plain{});
    if (!editor.copy()) throw std::runtime_error("the editor found no grounds");

    double frame_seconds = 0;
    std::int64_t i = 0;
    for (auto _ : state) {
        view.pointer = std::pair{2.0F + 16.0F * static_cast<float>(i % 28) + 3.0F, 25.0F + 16.0F * static_cast<float>((i / 28) % 28) + 3.0F};
        ++i;
        const auto start = Clock::now();
        editor.tick(context, view, 0.0F);  // no scroll or animation step: the pointer alone
        frame_seconds += seconds_since(start);
        benchmark::ClobberMemory();
    }
    const double frame = frame_seconds / static_cast<double>(state.iterations());

    qz::buildings::BuildingMapCache cache(qz::grounds::building_table());
    const auto record = editor.copy()->bytes();
    (void)qz::buildings::grounds_picture(cache, game, record, editor.map_view(), 448);  // fills the cache
    const std::int64_t rounds = std::max<std::int64_t>(20, static_cast<std::int64_t>(state.iterations()) / 10);
    const auto start = Clock::now();
    for (std::int64_t r = 0; r < rounds; ++r) {
        auto picture = qz::buildings::grounds_picture(cache, game, record, editor.map_view(), 448);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    const double full = seconds_since(start) / static_cast<double>(rounds);

    state.counters["frame_ms"] = frame * 1e3;
    state.counters["full_redraw_ms"] = full * 1e3;
    state.counters["ratio"] = full > 0 ? frame / full : 0;
}
BENCHMARK(BM_GroundsEditorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace bench_grounds

BENCHMARK_MAIN();
