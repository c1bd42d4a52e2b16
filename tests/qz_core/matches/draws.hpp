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

inline GameRng rng_drawing(std::span<const Draw> draws) {
    for (std::int64_t s = 1;; ++s) {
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
inline GameRng rng_drawing(std::initializer_list<Draw> draws) {
    return rng_drawing(std::span<const Draw>(draws.begin(), draws.size()));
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
