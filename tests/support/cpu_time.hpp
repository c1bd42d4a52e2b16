// The processor time of the calling thread, for tests that bound what an operation costs: on a
// machine busy with other work the wall clock would count the waits for a processor too.
#pragma once

#include <time.h>

#include <chrono>
#include <utility>

namespace qz::testkit {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// What a forged input of a megabyte may cost: 100 ms in the program as shipped. The test
// programs run under AddressSanitizer and UndefinedBehaviorSanitizer, which make tight decoding
// loops about three times slower, so there the bound is scaled by three.
inline constexpr std::chrono::milliseconds kForgedInputBudget{kSanitized ? 300 : 100};
// The same bound for work that allocates at every step (a user-interface tree of tens of
// thousands of nodes): the address sanitizer's allocator makes that about five times slower, so
// there the bound is scaled by five. The program as shipped keeps the 100 ms.
inline constexpr std::chrono::milliseconds kForgedTreeBudget{kSanitized ? 500 : 100};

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

}  // namespace qz::testkit
