// Times a step and, right after it in the same run, copies of the whole world as its reference, on
// the wall clock and in the thread's own time (steadier on a shared machine). The counters give
// both times and their ratio.
//
// A world copy shares the bytes of its player and save blocks with the original (they are copied
// only when written), so it costs little more than the records. Where that is too kind a
// reference, `with_deep_copies` also times copies that own every block's bytes, and reports
// them beside the shared ones.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "qz_core/world/world.hpp"
#include "thread_time.hpp"

namespace qz::bench {

// A copy of the world that holds bytes of its own in every player and save block.
inline World deep_copy(const World& world) {
    World copy = world;
    for (std::size_t b = 0; b < copy.players.block_count(); ++b) copy.players.edit_block(b);
    for (SaveBlock& block : copy.save.blocks) {
        if (!block.data.empty()) block.data.edit();
    }
    return copy;
}

class BesideCopies {
public:
    explicit BesideCopies(const World& world, int copies = 10, bool with_deep_copies = false)
        : world_(world), copies_(copies), deep_(with_deep_copies) {}

    // Runs `step` on the clocks, then the copies.
    template <class Step>
    void run(Step&& step) {
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        const double c0 = thread_seconds();
        step();
        const auto t1 = Clock::now();
        const double c1 = thread_seconds();
        for (int k = 0; k < copies_; ++k) {
            World copy = world_;
            benchmark::DoNotOptimize(copy);
        }
        const auto t2 = Clock::now();
        const double c2 = thread_seconds();
        step_ += std::chrono::duration<double>(t1 - t0).count();
        copy_ += std::chrono::duration<double>(t2 - t1).count() / copies_;
        step_cpu_ += c1 - c0;
        copy_cpu_ += (c2 - c1) / copies_;
        if (!deep_) return;
        for (int k = 0; k < copies_; ++k) {
            World copy = deep_copy(world_);
            benchmark::DoNotOptimize(copy);
        }
        const auto t3 = Clock::now();
        const double c3 = thread_seconds();
        deep_copy_ += std::chrono::duration<double>(t3 - t2).count() / copies_;
        deep_copy_cpu_ += (c3 - c2) / copies_;
    }

    double copy_seconds() const { return copy_; }

    // Counters `<name>_<unit>`, `world_copy_<unit>`, `<name>_per_copy` and `<name>_per_copy_cpu`,
    // per iteration; `per_second` turns seconds into the unit (1000 for ms, 1e6 for us). With deep
    // copies also `world_deep_copy_<unit>`, `<name>_per_deep_copy` and `<name>_per_deep_copy_cpu`.
    void report(benchmark::State& state, const std::string& name, const std::string& unit = "ms",
                double per_second = 1000) const {
        const auto n = static_cast<double>(state.iterations());
        state.counters[name + "_" + unit] = per_second * step_ / n;
        state.counters["world_copy_" + unit] = per_second * copy_ / n;
        state.counters[name + "_per_copy"] = copy_ > 0 ? step_ / copy_ : 0;
        state.counters[name + "_per_copy_cpu"] = copy_cpu_ > 0 ? step_cpu_ / copy_cpu_ : 0;
        if (!deep_) return;
        state.counters["world_deep_copy_" + unit] = per_second * deep_copy_ / n;
        state.counters[name + "_per_deep_copy"] = deep_copy_ > 0 ? step_ / deep_copy_ : 0;
        state.counters[name + "_per_deep_copy_cpu"] = deep_copy_cpu_ > 0 ? step_cpu_ / deep_copy_cpu_ : 0;
    }

private:
    const World& world_;
    int copies_;
    bool deep_;
    double step_ = 0, copy_ = 0, step_cpu_ = 0, copy_cpu_ = 0;
    double deep_copy_ = 0, deep_copy_cpu_ = 0;
};

}  // namespace qz::bench
