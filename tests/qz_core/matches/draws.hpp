// Generators whose next draws are known: a test states the bounds and results it wants and gets a
// generator that gives them (`GameRng::scripted`), whatever the generator's arithmetic. A step
// that asks for another bound than the stated one ends the test program with a message naming
// the draw.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/world/rng.hpp"

namespace qz::testdraws {

using Draw = ScriptedDraw;

// A generator whose next draws are `draws`; after them it goes on as a generator of states 1, 1.
inline GameRng rng_drawing(std::span<const Draw> draws) {
    return GameRng::scripted(std::vector<Draw>(draws.begin(), draws.end()));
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
