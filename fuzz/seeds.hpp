// Seed corpora for the fuzz targets, written from the fixture kit. Each fuzz/seeds_<topic>.cpp
// registers the seeds of its targets with QZ_FUZZ_SEEDS; the program fuzz_seeds writes them into
// <corpus>/<target>/.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace qz::fuzz {

using Seeds = std::vector<std::vector<std::uint8_t>>;

struct SeedRegistrar {
    SeedRegistrar(const char* target, std::function<Seeds()> make);
};

}  // namespace qz::fuzz

#define QZ_FUZZ_SEEDS_CAT2(a, b) a##b
#define QZ_FUZZ_SEEDS_CAT(a, b) QZ_FUZZ_SEEDS_CAT2(a, b)
// QZ_FUZZ_SEEDS("fuzz_qtx") { return {bytes1, bytes2}; }
#define QZ_FUZZ_SEEDS(target)                                                              \
    static ::qz::fuzz::Seeds QZ_FUZZ_SEEDS_CAT(qz_seeds_, __LINE__)();                      \
    static ::qz::fuzz::SeedRegistrar QZ_FUZZ_SEEDS_CAT(qz_seeds_reg_, __LINE__)(            \
        target, QZ_FUZZ_SEEDS_CAT(qz_seeds_, __LINE__));                                    \
    static ::qz::fuzz::Seeds QZ_FUZZ_SEEDS_CAT(qz_seeds_, __LINE__)()
