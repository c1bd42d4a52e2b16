// Helpers of the targets that read world records from fuzzed bytes: a record filled from the
// input (the rest zero), and a sink that keeps every read value alive so that no read is
// optimised away.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace qz::fuzzing {

template <class R>
R record_from(std::span<const std::uint8_t> data) {
    R r;
    std::copy_n(data.begin(), std::min(data.size(), R::kSize), r.bytes.begin());
    return r;
}

// A record's bytes from the input's part, from its first byte on.
template <class R>
void patch(R& rec, std::span<const std::uint8_t> data) {
    std::copy_n(data.begin(), std::min(data.size(), R::kSize), rec.bytes.begin());
}

// Puts a block's bytes back as they were. The steps change a few regions of the large blocks, so
// only the chunks that differ are copied. True when something differed.
inline bool restore(std::vector<std::uint8_t>& now, const std::vector<std::uint8_t>& was) {
    if (now.size() != was.size()) {
        now = was;
        return true;
    }
    bool changed = false;
    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; at < was.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, was.size() - at);
        if (std::memcmp(now.data() + at, was.data() + at, n) != 0) {
            std::memcpy(now.data() + at, was.data() + at, n);
            changed = true;
        }
    }
    return changed;
}

inline volatile std::uint64_t sink;
inline void use(std::uint64_t v) { sink = sink + v; }

}  // namespace qz::fuzzing
