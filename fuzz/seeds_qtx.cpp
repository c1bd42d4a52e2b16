#include "seeds.hpp"

#include "support/lz_writer.hpp"
#include "support/save_builder.hpp"

namespace {

using qz::testkit::Bytes;
using qz::testkit::SaveBuilder;

Bytes pattern(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 3 + (i >> 4));
    return b;
}

}  // namespace

// Whole saves are tens of KB (thousands of blocks and the large raw fields), so every seed is a
// complete save with a few blocks of each kind set.
QZ_FUZZ_SEEDS("fuzz_qtx") {
    SaveBuilder kinds;
    kinds.set("0xb5cb68", pattern(64, 1))
        .set_compressed("0xb1f860", pattern(200, 2))
        .set_padded("0x1a72ff8[0]", pattern(8, 3), 5)
        .set_compressed("players[17]", pattern(300, 4))
        .sized_raw(1, 0, 5)
        .names(2, pattern(12, 6))
        .counted_blocks(2)
        .set_compressed("0x8eb8b0[1]", pattern(50, 7))
        .own(0)
        .own(3)
        .set("0x8ef380[3]", pattern(9, 8));
    SaveBuilder empty;
    empty.stored_empty_by_default();
    SaveBuilder hostile;
    hostile.set_compressed("0xae6de8", pattern(60, 9)).set("names.size", {16, 0, 0, 0}).set("names", pattern(16, 10));
    return {SaveBuilder().bytes(), kinds.bytes(), empty.bytes(), hostile.bytes()};
}
