// Saving the full-size world from the save dialog, beside the weekly auto-save of the same world
// in the same run: both encode the world, write it whole under a temporary name, sync it and
// rename it into place, so the dialog's save should cost what the auto-save costs. The counters
// give both times and their ratio, on the wall clock and in the thread's own time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "qz_core/cycle/auto_save.hpp"
#include "qz_files/qtx.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/save.hpp"
#include "support/full_size_world.hpp"
#include "support/scratch.hpp"
#include "thread_time.hpp"

namespace bench_save_game {

using namespace qz;

// The full-size world as a loaded game has it, with the auto-save switched on for every week.
World saving_world() {
    World world = World::from_save(QtxSave::parse(testkit::full_size_world().file).value()).value();
    world.globals.put_at<records::U8>(1460 + 15, 1, "bench");
    world.globals.put_at<records::U8>(1460 + 31, 0, "bench");
    return world;
}

void BM_SaveDialogBesideAutoSave(benchmark::State& state) {
    testkit::ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "saves");
    const Game game(dir.path(), {}, nullptr, {}, {});
    SharedState shared;
    shared.world = saving_world();

    using Clock = std::chrono::steady_clock;
    double save = 0, autos = 0, save_cpu = 0, autos_cpu = 0;
    std::uint64_t week = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = bench::thread_seconds();
        if (!screens::save::write_game(game, shared, "Spiel.qtx")) state.SkipWithError("the save failed");
        const auto t1 = Clock::now();
        const double c1 = bench::thread_seconds();
        if (cycle::auto_save(*shared.world, dir.path(), ++week) != cycle::AutoSaveOutcome::Saved) {
            state.SkipWithError("the auto-save failed");
        }
        const auto t2 = Clock::now();
        const double c2 = bench::thread_seconds();
        save += std::chrono::duration<double>(t1 - t0).count();
        autos += std::chrono::duration<double>(t2 - t1).count();
        save_cpu += c1 - c0;
        autos_cpu += c2 - c1;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = 1000 * save / n;
    state.counters["auto_save_ms"] = 1000 * autos / n;
    state.counters["save_per_auto_save"] = autos > 0 ? save / autos : 0;
    state.counters["save_per_auto_save_cpu"] = autos_cpu > 0 ? save_cpu / autos_cpu : 0;
}
BENCHMARK(BM_SaveDialogBesideAutoSave)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace bench_save_game

BENCHMARK_MAIN();
