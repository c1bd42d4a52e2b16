// The time the calling thread has run: on a shared machine steadier than the wall clock.
#pragma once

#include <ctime>

namespace qz::bench {

inline double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace qz::bench
