#include "qz_core/world/step_scale.hpp"

namespace qz::discipline {
namespace {

// The steps a segment holds. Done in 64 bits: a forged step of -1 against a span of 2^31 would
// trap in 32. A step of 0 (which the table reader never keeps) holds no steps.
std::int64_t steps_in(std::int64_t prev, const StepSegment& s) {
    if (s.step == 0) return 0;
    return (static_cast<std::int64_t>(s.limit) - prev) / s.step;
}

std::int32_t wrap32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// prev + left x step, wrapped to 32 bits like the 32-bit original: on forged segments the count
// of steps left can grow past what a 64-bit product holds, and only the low 32 bits are kept.
std::int32_t amount_at(std::int64_t prev, std::int64_t left, std::int32_t step) {
    const std::uint64_t product =
        static_cast<std::uint64_t>(left) * static_cast<std::uint64_t>(static_cast<std::int64_t>(step));
    return wrap32(static_cast<std::int64_t>(static_cast<std::uint64_t>(prev) + product));
}

}  // namespace

std::int32_t amount_for_steps(const StepScale& scale, std::int32_t n) {
    if (scale.segments.empty()) return n;
    std::int64_t prev = 0;
    std::int64_t left = n;
    for (const StepSegment& s : scale.segments) {
        if (s.limit == kOpenLimit) return amount_at(prev, left, s.step);
        const std::int64_t c = steps_in(prev, s);
        if (c >= left) return amount_at(prev, left, s.step);
        left -= c;
        prev = s.limit;
    }
    return amount_at(prev, left, scale.segments.back().step);
}

std::int32_t steps_for_amount(const StepScale& scale, std::int64_t amount) {
    if (scale.segments.empty()) return 0;
    std::int64_t prev = 0;
    std::int64_t sum = 0;
    for (const StepSegment& s : scale.segments) {
        if (s.limit == kOpenLimit || static_cast<std::int64_t>(s.limit) >= amount) {
            if (s.step == 0) return wrap32(sum);
            return wrap32(sum + (amount - prev) / s.step);
        }
        sum += steps_in(prev, s);
        prev = s.limit;
    }
    return wrap32(sum);
}

const StepScale& listing_scale() {
    static const StepScale scale{{{50, 1},
                                  {100, 2},
                                  {300, 5},
                                  {1000, 10},
                                  {3000, 20},
                                  {6000, 50},
                                  {10000, 100},
                                  {kOpenLimit, 200}}};
    return scale;
}

}  // namespace qz::discipline
