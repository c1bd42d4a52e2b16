// Filling a classic money template ("%c %d,%02d Mio. DM" with a sign and two numbers) with our
// own placeholder expander, beside a reference in the same run: snprintf with the same template
// as a literal of the program. The counters give both times and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "qz_screens/screens/finances/format.hpp"

namespace bench_texts {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_FormatPrintf(benchmark::State& state) {
    const std::string text = "%c %d,%02d Mio. DM";
    std::uint64_t n = 0;
    const auto own_start = Clock::now();
    for (auto _ : state) {
        auto out = qz::screens::finances::format_printf(text, {' ', n % 1000, n % 100});
        benchmark::DoNotOptimize(out.data());
        ++n;
    }
    const double own = seconds_since(own_start) / static_cast<double>(state.iterations());

    const std::int64_t rounds = std::max<std::int64_t>(1000, static_cast<std::int64_t>(state.iterations()));
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < rounds; ++i) {
        char buffer[64];
        const auto v = static_cast<unsigned long long>(i);
        const int len = std::snprintf(buffer, sizeof buffer, "%c %llu,%02llu Mio. DM", ' ', v % 1000, v % 100);
        std::string out(buffer, static_cast<std::size_t>(len));
        benchmark::DoNotOptimize(out.data());
    }
    const double reference = seconds_since(start) / static_cast<double>(rounds);

    state.counters["own_ns"] = own * 1e9;
    state.counters["snprintf_ns"] = reference * 1e9;
    state.counters["ratio"] = reference > 0 ? own / reference : 0;
}
BENCHMARK(BM_FormatPrintf);

}  // namespace bench_texts

BENCHMARK_MAIN();
