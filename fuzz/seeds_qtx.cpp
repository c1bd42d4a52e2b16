#include "seeds.hpp"

#include "support/lz_writer.hpp"
#include "support/save_builder.hpp"

#include "qz_files/qtx.hpp"
#include "qz_files/save_layout.hpp"

namespace seeds_qtx {

using qz::testkit::Bytes;
using qz::testkit::SaveBuilder;

Bytes pattern(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 3 + (i >> 4));
    return b;
}

// Windows of a few layout entries (first byte: the entry, second: how many less one), cut out
// of whole saves with blocks of each kind: each entry of the layout alone, and runs of three.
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
    SaveBuilder hostile;
    hostile.set_compressed("0xae6de8", pattern(60, 9)).set("names.size", {16, 0, 0, 0}).set("names", pattern(16, 10));

    qz::fuzz::Seeds seeds;
    const auto entries = qz::SaveLayout::entries();
    for (const Bytes& file : {kinds.bytes(), hostile.bytes()}) {
        // The entries' positions in the file, found by walking the layout one entry at a time.
        qz::SaveCursor cursor;
        cursor.bytes = file;
        cursor.position = qz::kSaveHeaderBytes;
        std::vector<std::size_t> at = {cursor.position};
        qz::IndexStack stack;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!qz::SaveLayout::read_blocks(cursor, entries.subspan(i, 1), stack)) break;
            at.push_back(cursor.position);
        }
        for (std::size_t i = 0; i + 1 < at.size(); ++i) {
            for (std::size_t n : {std::size_t{1}, std::size_t{3}}) {
                if (i + n >= at.size()) continue;
                Bytes seed = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(n - 1)};
                seed.insert(seed.end(), file.begin() + static_cast<std::ptrdiff_t>(at[i]),
                            file.begin() + static_cast<std::ptrdiff_t>(at[i + n]));
                if (seed.size() <= 8192) seeds.push_back(std::move(seed));
            }
        }
    }
    return seeds;
}

}  // namespace seeds_qtx
