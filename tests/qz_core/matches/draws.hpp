// Generators whose next draws are known: a test states the bounds and results it wants and gets a
// generator state that gives them, found by trying states one after another. Search before
// switching the draw log on (the search draws too).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/world/rng.hpp"

namespace qz::testdraws {

struct Draw {
    std::uint32_t n = 0;
    std::uint32_t result = 0;
};

// The first state from `from` on that gives them. A long list with a large bound needs billions of
// tries (minutes under the sanitizers): a test that knows where the search ends may start it
// there. The states are still tried, so a start past the answer, or a changed generator, only
// makes the search slow, never the test wrong.
inline GameRng rng_drawing(std::span<const Draw> draws, std::int64_t from = 1) {
    for (std::int64_t s = from;; ++s) {
        GameRng probe{s, 48271 + 7 * s};
        bool ok = true;
        for (const Draw& d : draws) {
            if (probe.below(d.n) != d.result) {
                ok = false;
                break;
            }
        }
        if (ok) return GameRng{s, 48271 + 7 * s};
    }
}
inline GameRng rng_drawing(std::initializer_list<Draw> draws, std::int64_t from = 1) {
    return rng_drawing(std::span<const Draw>(draws.begin(), draws.size()), from);
}

// (bound, result) of every recorded draw.
inline std::vector<std::pair<std::uint32_t, std::uint32_t>> recorded() {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (const DrawEntry& e : DrawLog::take()) out.emplace_back(e.n, e.result);
    return out;
}

// Every test leaves the process-wide log off again.
struct Recording {
    Recording() { DrawLog::set_recording(true); }
    ~Recording() { DrawLog::set_recording(false); }
};

}  // namespace qz::testdraws
