// Tolerant reads of save blocks for the shared lookups: a field that does not lie wholly inside
// the block reads as 0 (an empty text), so damaged or short blocks never fault.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "qz_files/le.hpp"
#include "qz_files/text.hpp"

namespace qz::block_read {

using Bytes = std::span<const std::uint8_t>;

// Whether `width` bytes from `offset` lie inside the block (no overflow for huge offsets).
inline bool fits(Bytes b, std::uint64_t offset, std::uint64_t width) {
    return offset <= b.size() && b.size() - offset >= width;
}

inline std::uint8_t u8(Bytes b, std::uint64_t at) { return fits(b, at, 1) ? b[at] : 0; }
inline std::uint16_t u16(Bytes b, std::uint64_t at) {
    return fits(b, at, 2) ? le::u16(b.data() + at) : 0;
}
inline std::int16_t i16(Bytes b, std::uint64_t at) { return static_cast<std::int16_t>(u16(b, at)); }
inline std::uint32_t u32(Bytes b, std::uint64_t at) {
    return fits(b, at, 4) ? le::u32(b.data() + at) : 0;
}
inline std::int32_t i32(Bytes b, std::uint64_t at) { return static_cast<std::int32_t>(u32(b, at)); }

// Windows-1252 text from `at` up to the first NUL, at most `max` bytes and never past the end;
// empty when `at` lies at or past the end.
inline std::string text(Bytes b, std::uint64_t at, std::size_t max) {
    if (at >= b.size()) return {};
    const std::size_t n = std::min<std::size_t>(max, b.size() - at);
    return cp1252_cstring(b.subspan(at, n));
}

}  // namespace qz::block_read
