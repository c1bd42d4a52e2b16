// Building the rule tables from a fake classic executable: the start-up cost of reading every
// table, and of opening the image.
#include <benchmark/benchmark.h>

#include "qz_core/world/rules.hpp"
#include "qz_files/exe.hpp"
#include "support/pe_builder.hpp"

namespace bench_exe {

const std::vector<std::uint8_t>& fake_exe() {
    static const std::vector<std::uint8_t> bytes = qz::testkit::fake_classic_exe();
    return bytes;
}

void BM_ParseExe(benchmark::State& state) {
    for (auto _ : state) {
        auto image = qz::ExeImage::parse(fake_exe());
        benchmark::DoNotOptimize(image);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fake_exe().size()));
}
BENCHMARK(BM_ParseExe);

void BM_LoadExeTables(benchmark::State& state) {
    const qz::ExeImage image = *qz::ExeImage::parse(fake_exe());
    for (auto _ : state) {
        auto tables = qz::load_exe_tables(image);
        if (!tables) state.SkipWithError(tables.error().message.c_str());
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_LoadExeTables);

}  // namespace bench_exe

BENCHMARK_MAIN();
