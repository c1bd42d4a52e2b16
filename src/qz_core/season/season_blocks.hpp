// Writes into a save block's bytes that land only where the whole field lies inside the block:
// the season steps run on saves of any condition and must never write past a block's end.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_core/world/block_read.hpp"
#include "qz_files/le.hpp"

namespace qz::season_blocks {

inline void put_u8(std::vector<std::uint8_t>& b, std::uint64_t at, std::uint8_t v) {
    if (block_read::fits(b, at, 1)) b[at] = v;
}
inline void put_u16(std::vector<std::uint8_t>& b, std::uint64_t at, std::uint16_t v) {
    if (block_read::fits(b, at, 2)) le::put_u16(b.data() + at, v);
}
inline void put_u32(std::vector<std::uint8_t>& b, std::uint64_t at, std::uint32_t v) {
    if (block_read::fits(b, at, 4)) le::put_u32(b.data() + at, v);
}

}  // namespace qz::season_blocks
