// The processor time of the calling thread, and what a test may say about it. A test never
// compares a measured time with a constant: CI machines differ threefold in speed. It bounds a
// forged input's cost by a count of the work done, or by a ratio to a plain pass over the same
// bytes measured in the same process, which a slower machine slows alike. The absolute figure
// (100 ms for a megabyte in the program as shipped) is a benchmark's.
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <utility>

namespace qz::testkit {

inline std::chrono::nanoseconds thread_cpu_time() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

// Calls f and gives the processor time it took on this thread.
template <class F>
std::chrono::nanoseconds cpu_time_of(F&& f) {
    const auto start = thread_cpu_time();
    std::forward<F>(f)();
    return thread_cpu_time() - start;
}

// A plain pass over the bytes: a table-driven CRC-32, the least work a reader of them can do.
// It is compiled with the fixture kit, as the libraries are (optimised, with the sanitizers of
// the build), so that both sides of a ratio pay the same instrumentation. Gives the checksum so
// that the pass cannot be left out.
std::uint32_t plain_pass(std::span<const std::uint8_t> bytes);

// The processor time of f over that of a plain pass over `bytes`, each the fastest of `rounds`
// runs (one slow run, when the machine is busy, then decides neither side). The plain pass is
// repeated until it takes at least a millisecond, so that a small input still gives a ratio.
template <class F>
double cost_ratio_to_plain_pass(std::span<const std::uint8_t> bytes, F&& f, int rounds = 3) {
    using std::chrono::nanoseconds;
    nanoseconds fastest = nanoseconds::max();
    for (int r = 0; r < rounds; ++r) fastest = std::min(fastest, cpu_time_of(f));
    int repeats = 1;
    nanoseconds pass = nanoseconds::max();
    volatile std::uint32_t sink = 0;
    for (;;) {
        pass = nanoseconds::max();
        for (int r = 0; r < rounds; ++r) {
            pass = std::min(pass, cpu_time_of([&] {
                for (int i = 0; i < repeats; ++i) sink = sink + plain_pass(bytes);
            }));
        }
        if (pass >= std::chrono::milliseconds(1) || repeats >= (1 << 20)) break;
        repeats *= 2;
    }
    const double per_pass = static_cast<double>(pass.count()) / repeats;
    return static_cast<double>(fastest.count()) / std::max(per_pass, 1.0);
}

// A forged input's cost measured at the whole input and at a quarter of it: a cost that grows
// as the input does grows about four times between the two (a little less where fixed work
// weighs, a little more where sorting or the caches do), one that grows with the square of the
// input sixteen times. A ratio to a plain pass alone lets a quadratic blow-up of a few thousand
// elements pass when the linear work beside it is large (as it is under the sanitizers); the
// growth between the two sizes shows it. A light quadratic part lies close to the clean growth
// (one put into the share list grew 4.8 to 5.4 where the clean run grows 3.4 to 3.7), so a bound
// of a fixed growth for every test would let it pass: each test states the growth of its own
// clean run, and the measured growth may be at most a fifth above it.
inline constexpr double kGrowthAboveClean = 1.2;

// The least of up to `attempts` growths that `measure` gives (each measured afresh), stopping at
// the first below `bound`: a busy machine slows the larger run now and then, a quadratic part
// slows every one.
template <class Measure>
double least_growth(Measure&& measure, double bound, int attempts = 3) {
    double least = measure();
    for (int k = 1; k < attempts && least >= bound; ++k) least = std::min(least, measure());
    return least;
}

}  // namespace qz::testkit
