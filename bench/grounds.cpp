// The club grounds: drawing them at the widest zoom (57 × 57 cells of 8 pixels into a 449 × 449
// picture, a lawn tile in every cell and a tree on every third cell), beside a reference in the
// same run: copying the same lawn tiles row by row with memcpy, no key colour, no darkening; and
// one step of the grounds screen (BM_GroundsStep below). The counters give both times and their
// ratio.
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
#include "qz_screens/host/game.hpp"
#include "support/grounds_plot.hpp"
#include "support/picture_writer.hpp"
#include "support/scratch.hpp"

namespace {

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
        table[5] = {"baum%d.bmp", 1, 2, 1};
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

}  // namespace

BENCHMARK_MAIN();
