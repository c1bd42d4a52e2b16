// Helpers of the targets that read world records from fuzzed bytes: a record filled from the
// input (the rest zero), and a sink that keeps every read value alive so that no read is
// optimised away.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace qz::fuzzing {

template <class R>
R record_from(std::span<const std::uint8_t> data) {
    R r;
    std::copy_n(data.begin(), std::min(data.size(), R::kSize), r.bytes.begin());
    return r;
}

inline volatile std::uint64_t sink;
inline void use(std::uint64_t v) { sink = sink + v; }

}  // namespace qz::fuzzing
