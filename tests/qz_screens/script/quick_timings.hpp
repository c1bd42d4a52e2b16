// The runner's timings for tests against a probe of their own: polls and pauses of a
// millisecond, a screen settled after five, and the waiting limits short enough that a test of
// a screen that never changes ends quickly.
#pragma once

#include <chrono>

#include "qz_screens/script/probe.hpp"

namespace qz::script {

inline ClassicTimings quick_classic_timings() {
    ClassicTimings t;
    t.read_timeout = std::chrono::milliseconds(200);
    t.poll = std::chrono::milliseconds(1);
    t.settle = std::chrono::milliseconds(5);
    t.limit = std::chrono::milliseconds(500);
    t.pause = std::chrono::milliseconds(1);
    return t;
}

}  // namespace qz::script
