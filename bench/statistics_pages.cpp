// The statistics dialog's page dispatcher on the full-size world, each page beside the classic
// redraw of dialog 18 in the same run: every route of the page table built once per iteration,
// the empty page of a topic without a route, and the pages' shared builders (the line-up picture,
// the byte curves of the club's Extra lists, the player rows of the club's squad). The counters
// give the page's time, the redraw's time and their ratio; later pages join through the one page
// table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"
#include "support/full_size_world.hpp"
#include "support/statistics_pages.hpp"

namespace {

namespace st = qz::screens::statistics;
using Clock = std::chrono::steady_clock;

qz::testkit::StatisticsPagesRig& statistics_rig() {
    static const std::unique_ptr<qz::testkit::StatisticsPagesRig> rig = [] {
        const qz::testkit::FullSizeWorld& full = qz::testkit::full_size_world();
        const qz::HumanManager& human = full.game.humans.at(0);
        const auto& country = full.base.data_files.countries.at(human.country);
        auto r = std::make_unique<qz::testkit::StatisticsPagesRig>(country ? country->nation_id : std::uint16_t{0},
                                                                   static_cast<std::uint16_t>(human.club), human.country);
        r->state.world = full.builder.world();
        qz::testkit::StatisticsPagesRig::offer_every_topic(*r->state.world);
        r->state.game = full.game;
        r->state.game->current_human = 0;
        return r;
    }();
    return *rig;
}

double statistics_seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times `page`, then the classic redraw of the dialog as the page left it.
void statistics_measure(benchmark::State& state, const std::function<void()>& page) {
    auto& rig = statistics_rig();
    double page_seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        page();
        page_seconds += statistics_seconds_since(start);
        benchmark::ClobberMemory();
    }
    const qz::ClassicSkin skin =
        qz::ClassicSkin::load(*rig.game, rig.d, rig.view, qz::classic::dialog_canvas(*rig.game, rig.d));
    // At least 100 redraws and a tenth of a second of them: a page of nanoseconds runs a billion
    // iterations, which the redraw need not repeat.
    std::int64_t rounds = 0;
    const auto start = Clock::now();
    while (rounds < 100 || statistics_seconds_since(start) < 0.1) {
        auto frame = qz::classic::render_frame(skin, rig.d, rig.view, true, 0.0f);
        benchmark::DoNotOptimize(frame.pixels.data());
        ++rounds;
    }
    const double redraw = statistics_seconds_since(start) / static_cast<double>(rounds);
    const double built = page_seconds / static_cast<double>(state.iterations());
    state.counters["page_us"] = built * 1e6;
    state.counters["redraw_us"] = redraw * 1e6;
    state.counters["ratio"] = redraw > 0 ? built / redraw : 0;
}

void statistics_open_dialog() {
    auto& rig = statistics_rig();
    qz::ScreenContext context{*rig.game, rig.d, rig.state};
    rig.view = qz::View::make(rig.d, 18);
    rig.screen.open(context, rig.view, qz::args::Plain{});
}

void BM_StatisticsRoute(benchmark::State& state, std::pair<std::size_t, std::uint16_t> route) {
    auto& rig = statistics_rig();
    statistics_open_dialog();
    const st::PageBuilder builder = rig.screen.pages().at(route);
    st::StatisticsState s;
    s.table = st::topic_table(*rig.game);
    s.category = route.first;
    s.leagues = st::selector_leagues(*rig.state.world);
    statistics_measure(state, [&] {
        qz::ScreenContext context{*rig.game, rig.d, rig.state};
        benchmark::DoNotOptimize(builder(s, context, rig.view, st::page_argument(route.first, route.second)));
    });
}

void BM_StatisticsEveryRoute(benchmark::State& state) {
    auto& rig = statistics_rig();
    statistics_open_dialog();
    statistics_measure(state, [&] { benchmark::DoNotOptimize(rig.every_route(0)); });
}
BENCHMARK(BM_StatisticsEveryRoute)->Unit(benchmark::kMicrosecond);

void BM_StatisticsEmptyPage(benchmark::State& state) {
    auto& rig = statistics_rig();
    statistics_open_dialog();
    statistics_measure(state, [&] {
        qz::ScreenContext context{*rig.game, rig.d, rig.state};
        rig.screen.page_dispatch(context, rig.view);
    });
}
BENCHMARK(BM_StatisticsEmptyPage)->Unit(benchmark::kMicrosecond);

void BM_StatisticsLineupPage(benchmark::State& state) {
    auto& rig = statistics_rig();
    statistics_open_dialog();
    const qz::Team* club = qz::screen::active_club_record(*rig.game, rig.state);
    std::array<st::LineupPlace, 11> places{};
    const auto squad = club != nullptr ? club->squad() : std::vector<std::uint16_t>{};
    for (std::size_t k = 0; k < places.size() && k < squad.size(); ++k) {
        places[k] = {squad[k], static_cast<std::uint8_t>(club->club_number()), 1, static_cast<std::uint8_t>(k), 0};
    }
    statistics_measure(state, [&] {
        qz::ScreenContext context{*rig.game, rig.d, rig.state};
        benchmark::DoNotOptimize(st::lineup_page(context, rig.view, 2975,
                                                 static_cast<std::uint8_t>(rig.state.world->globals.main_country()),
                                                 places));
    });
}
BENCHMARK(BM_StatisticsLineupPage)->Unit(benchmark::kMicrosecond);

void BM_StatisticsSharedBuilders(benchmark::State& state) {
    auto& rig = statistics_rig();
    statistics_open_dialog();
    const std::vector<std::uint8_t> choices(40, 0);
    statistics_measure(state, [&] {
        qz::ScreenContext context{*rig.game, rig.d, rig.state};
        benchmark::DoNotOptimize(rig.shared_builders(context, choices));
    });
}
BENCHMARK(BM_StatisticsSharedBuilders)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // One benchmark per route of the page table, as the pages join it.
    for (const auto& [route, builder] : statistics_rig().screen.pages()) {
        benchmark::RegisterBenchmark(fmt::format("BM_StatisticsRoute/{}/{}", route.first, route.second).c_str(),
                                     BM_StatisticsRoute, route)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
