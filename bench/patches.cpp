// The one-time dialog patches over a generated dialog file of the classic size (every dialog the
// screens serve, with a few dozen controls each), beside two references in the same run: copying
// the dialog file's bytes (memcpy) and loading the whole game (`Game::load`), which the patches
// follow at start-up. The screen modules' own patches are not built yet; they stand in as steps
// that do nothing, so the figure is the pass's own edits and its walk over every dialog.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "qz_files/files.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "support/full_size_installation.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace bench_patches {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path& installation() { return qz::testkit::full_size_installation(); }

const qz::Game& loaded_game() {
    static const qz::Game game = [] {
        auto loaded = qz::Game::load(installation());
        if (!loaded) std::abort();
        return std::move(*loaded);
    }();
    return game;
}

std::vector<qz::patches::PatchStep> steps_without_modules() {
    std::vector<qz::patches::PatchStep> steps(qz::patches::patch_steps().begin(), qz::patches::patch_steps().end());
    for (auto& step : steps) {
        if (step.module) step.run = [](qz::rch::DialogMap&, std::span<const std::uint16_t>) {};
    }
    return steps;
}

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A fresh game for each pass (the pass runs once per game): the loaded game's dialogs and base
// data, without texts and graphics, which the pass does not read.
qz::Game fresh_game() {
    const qz::Game& loaded = loaded_game();
    return qz::Game(loaded.game_dir(), loaded.dialogs(), loaded.base(), {}, {});
}

void BM_PatchDialogs(benchmark::State& state) {
    const auto steps = steps_without_modules();
    const auto file = qz::files::read_file(installation() / qz::game::kDialogFile);
    if (!file) {
        state.SkipWithError("no dialog file");
        return;
    }
    double pass_seconds = 0;
    std::size_t dialogs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qz::Game game = fresh_game();
        state.ResumeTiming();
        const auto start = Clock::now();
        qz::patches::patch_dialogs(game, steps);
        pass_seconds += seconds_since(start);
        dialogs = game.dialogs().size();
        benchmark::DoNotOptimize(game);
    }
    const double pass = pass_seconds / static_cast<double>(state.iterations());

    // References in the same run: copying the dialog file's bytes, and the game's load.
    const std::int64_t rounds = std::max<std::int64_t>(20, static_cast<std::int64_t>(state.iterations()));
    std::vector<std::uint8_t> copy(file->size());
    auto start = Clock::now();
    for (std::int64_t i = 0; i < rounds; ++i) {
        std::memcpy(copy.data(), file->data(), file->size());
        benchmark::ClobberMemory();
    }
    const double memcpy_seconds = seconds_since(start) / static_cast<double>(rounds);
    start = Clock::now();
    for (int i = 0; i < 3; ++i) {
        auto game = qz::Game::load(installation());
        benchmark::DoNotOptimize(game);
    }
    const double load = seconds_since(start) / 3;

    state.counters["pass_ms"] = pass * 1e3;
    state.counters["memcpy_ms"] = memcpy_seconds * 1e3;
    state.counters["pass_per_memcpy"] = memcpy_seconds > 0 ? pass / memcpy_seconds : 0;
    state.counters["load_ms"] = load * 1e3;
    state.counters["load_plus_pass_ms"] = (load + pass) * 1e3;
    state.counters["dialogs"] = static_cast<double>(dialogs);
    state.counters["dialog_file_KB"] = static_cast<double>(file->size()) / 1e3;
}
BENCHMARK(BM_PatchDialogs)->Unit(benchmark::kMicrosecond);

}  // namespace bench_patches

BENCHMARK_MAIN();
