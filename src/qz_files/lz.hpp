// The LZ77 bit-stream scheme that compresses archive chunks and savegame blocks.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qz_files/result.hpp"

namespace qz {

// Unpacks one chunk of `declared_size` bytes and appends them to `out`. Copies reach back only
// into this chunk's own output (the bytes appended from `out.size()` on entry). Bits left over
// after the last byte are ignored. Errors: "chunk ends early", "copy from before the chunk"; on
// failure `out` may hold part of the chunk. The buffer is not reserved here: callers reserve
// what they have checked the declared size against.
Result<void> unpack_chunk(std::span<const std::uint8_t> input, std::uint32_t declared_size,
                          std::vector<std::uint8_t>& out);

// Whether `unpack_chunk` would succeed, with the same errors, without producing any output: it
// costs time in proportion to the input, not to the declared size, so a declared size taken from
// a file can be tested before anything is allocated for it.
Result<void> check_chunk(std::span<const std::uint8_t> input, std::uint32_t declared_size);

}  // namespace qz
