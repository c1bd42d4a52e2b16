// Seed corpora for the fuzz targets, written from the fixture kit. Each fuzz/seeds_<topic>.cpp
// registers the seeds of its targets with QZ_FUZZ_SEEDS; the program fuzz_seeds writes them into
// <corpus>/<target>/. Each file keeps its own helpers in a namespace seeds_<topic>, so that the
// files may compile in batches.
#pragma once

#include <cstdint>
#include <algorithm>
#include <functional>
#include <span>
#include <vector>

namespace qz::fuzz {

using Seeds = std::vector<std::vector<std::uint8_t>>;

struct SeedRegistrar {
    SeedRegistrar(const char* target, std::function<Seeds()> make);
};

// Appends one part of a tagged input: the tag byte, a u16 length, then at most 0xFFFF bytes.
inline void append_part(std::vector<std::uint8_t>& out, std::size_t tag, std::span<const std::uint8_t> bytes) {
    const std::size_t n = std::min<std::size_t>(bytes.size(), 0xFFFF);
    out.push_back(static_cast<std::uint8_t>(tag));
    out.push_back(static_cast<std::uint8_t>(n));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace qz::fuzz

#define QZ_FUZZ_SEEDS_CAT2(a, b) a##b
#define QZ_FUZZ_SEEDS_CAT(a, b) QZ_FUZZ_SEEDS_CAT2(a, b)
// QZ_FUZZ_SEEDS("fuzz_qtx") { return {bytes1, bytes2}; }
// Each use names its function by a counter of its own translation unit, so that several files of
// seeds may compile as one.
#define QZ_FUZZ_SEEDS(target) QZ_FUZZ_SEEDS_NUMBERED(target, __COUNTER__)
#define QZ_FUZZ_SEEDS_NUMBERED(target, n)                                                  \
    static ::qz::fuzz::Seeds QZ_FUZZ_SEEDS_CAT(qz_seeds_, n)();                             \
    static ::qz::fuzz::SeedRegistrar QZ_FUZZ_SEEDS_CAT(qz_seeds_reg_, n)(                   \
        target, QZ_FUZZ_SEEDS_CAT(qz_seeds_, n));                                           \
    static ::qz::fuzz::Seeds QZ_FUZZ_SEEDS_CAT(qz_seeds_, n)()
