// Helpers of the targets that read world records from fuzzed bytes: a record filled from the
// input (the rest zero), and a sink that keeps every read value alive so that no read is
// optimised away.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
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

// One part of the targets that replace whole blocks and patch records: a tag byte, a u16 length,
// then that many bytes (fewer at the input's end).
struct Part {
    std::uint8_t tag = 0;
    std::span<const std::uint8_t> bytes;
};

// The part at the front of the input, taking it off; none when fewer than three bytes are left.
inline std::optional<Part> next_part(std::span<const std::uint8_t>& in) {
    if (in.size() < 3) return std::nullopt;
    const std::size_t len = std::min<std::size_t>(static_cast<std::size_t>(in[1] | in[2] << 8), in.size() - 3);
    Part p{in[0], in.subspan(3, len)};
    in = in.subspan(3 + len);
    return p;
}

// One edit of the targets that write into several blocks and records: a target byte, a 24-bit
// offset, a u16 length, then that many bytes (fewer at the input's end).
struct Edit {
    std::uint8_t target = 0;
    std::size_t at = 0;
    std::span<const std::uint8_t> bytes;
};

// The edit at position i of the input, moving i past it; none when fewer than six bytes are left.
inline std::optional<Edit> next_edit(std::span<const std::uint8_t> in, std::size_t& i) {
    if (i + 6 > in.size()) return std::nullopt;
    Edit e;
    e.target = in[i];
    e.at = static_cast<std::size_t>(in[i + 1] | in[i + 2] << 8 | in[i + 3] << 16);
    const std::size_t len = std::min<std::size_t>(static_cast<std::size_t>(in[i + 4] | in[i + 5] << 8), in.size() - i - 6);
    e.bytes = in.subspan(i + 6, len);
    i += 6 + len;
    return e;
}

// Writes an edit into a block, growing it up to max bytes; an edit that starts at or past what
// may be written cuts the block there instead, so that short blocks are reached too.
inline void write_into(std::vector<std::uint8_t>& b, const Edit& e, std::size_t max) {
    const std::size_t end = std::min(e.at + e.bytes.size(), max);
    if (e.at >= end) {
        b.resize(std::min(e.at, max));
        return;
    }
    if (b.size() < end) b.resize(end);
    std::copy_n(e.bytes.begin(), end - e.at, b.begin() + static_cast<std::ptrdiff_t>(e.at));
}

inline volatile std::uint64_t sink;
inline void use(std::uint64_t v) { sink = sink + v; }

}  // namespace qz::fuzzing
