// Loading the classic resources of a generated installation of the classic size (every dialog
// the screens serve, thousands of texts and graphics, all three archives, the data folder and
// the executable), beside a reference in the same run: reading every file that the load opens,
// whole and plainly, without parsing. The counters give both times and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "qz_files/files.hpp"
#include "qz_screens/host/game.hpp"
#include "support/full_size_installation.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace bench_game_load {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path& installation() { return qz::testkit::full_size_installation(); }

// Every regular file below the installation: the dialog file, the headers, the archives, the
// data folder and the executable.
std::vector<fs::path> installation_files() {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(installation())) {
        if (entry.is_regular_file()) paths.push_back(entry.path());
    }
    return paths;
}

std::size_t read_plainly(const std::vector<fs::path>& paths) {
    std::size_t bytes = 0;
    for (const auto& path : paths) {
        auto data = qz::files::read_file(path);
        if (data) bytes += data->size();
        benchmark::DoNotOptimize(data);
    }
    return bytes;
}

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_GameLoad(benchmark::State& state) {
    const fs::path& dir = installation();
    double load_seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto game = qz::Game::load(dir);
        load_seconds += seconds_since(start);
        if (!game) {
            state.SkipWithError(game.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(game);
    }
    const double load = load_seconds / static_cast<double>(state.iterations());

    // The reference, measured in the same run, as often as the load ran (at least 5 times).
    const auto paths = installation_files();
    const std::int64_t rounds = std::max<std::int64_t>(5, static_cast<std::int64_t>(state.iterations()));
    std::size_t bytes = 0;
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < rounds; ++i) bytes = read_plainly(paths);
    const double plain = seconds_since(start) / static_cast<double>(rounds);

    state.counters["load_ms"] = load * 1e3;
    state.counters["plain_read_ms"] = plain * 1e3;
    state.counters["ratio"] = plain > 0 ? load / plain : 0;
    state.counters["installation_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_GameLoad)->Unit(benchmark::kMillisecond);

void BM_ReadInstallationPlainly(benchmark::State& state) {
    const auto paths = installation_files();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = read_plainly(paths);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadInstallationPlainly)->Unit(benchmark::kMillisecond);

}  // namespace bench_game_load

BENCHMARK_MAIN();
