// IMA ADPCM decode throughput, beside a copy of the same number of output bytes as the
// reference in the same run: "ratio" is the decoder's output rate over memcpy's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "qz_files/adpcm.hpp"
#include "support/adpcm_writer.hpp"

namespace bench_adpcm {

// A minute of stereo sound at 22050 Hz, as the intro stores it.
std::vector<std::uint8_t> minute_of_sound(std::size_t block_size) {
    return qz::testkit::encode_ima_adpcm(qz::testkit::stereo_tone(22050 * 60, 11), block_size);
}

void BM_DecodeImaAdpcm(benchmark::State& state) {
    const auto block = static_cast<std::size_t>(state.range(0));
    const auto input = minute_of_sound(block);
    std::size_t out_bytes = 0;
    for (auto _ : state) {
        auto samples = qz::adpcm::decode_ima_adpcm(input, block);
        out_bytes = samples.size() * 2;
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out_bytes));
}
BENCHMARK(BM_DecodeImaAdpcm)->Arg(136)->Arg(2048)->Unit(benchmark::kMillisecond);

// Decode and memcpy timed in turn in each iteration, so both see the same machine state.
void BM_DecodeVsMemcpy(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::size_t block = 136;
    const auto input = minute_of_sound(block);
    const std::size_t out_bytes = qz::adpcm::decode_ima_adpcm(input, block).size() * 2;
    std::vector<std::uint8_t> source(out_bytes, 0x5A);
    std::vector<std::uint8_t> target(out_bytes);
    double decode_s = 0;
    double copy_s = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto samples = qz::adpcm::decode_ima_adpcm(input, block);
        benchmark::DoNotOptimize(samples.data());
        const auto t1 = Clock::now();
        std::memcpy(target.data(), source.data(), out_bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        decode_s += std::chrono::duration<double>(t1 - t0).count();
        copy_s += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["decode_MB/s"] = static_cast<double>(out_bytes) * n / decode_s / 1e6;
    state.counters["memcpy_MB/s"] = static_cast<double>(out_bytes) * n / copy_s / 1e6;
    state.counters["ratio"] = copy_s / decode_s;
}
BENCHMARK(BM_DecodeVsMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace bench_adpcm

BENCHMARK_MAIN();
