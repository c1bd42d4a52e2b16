// Little-endian loads and stores on raw memory. Callers check bounds first; the checked forms
// live with each format (its cursor or its record accessors).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qz::le {

// Built from single bytes, so the result is the same at any alignment and on a host of either byte
// order: bytes 34 12 give 0x1234.
inline std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t u32(const std::uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more shifted by
    // 24 would not fit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t u64(const std::uint8_t* p) {
    // The high half must be 64 bits wide before it moves up, since shifting a 32-bit value by 32
    // is undefined.
    return static_cast<std::uint64_t>(u32(p)) | (static_cast<std::uint64_t>(u32(p + 4)) << 32);
}
// The signed forms reinterpret the same bits as two's complement: FF FF gives -1.
inline std::int16_t i16(const std::uint8_t* p) { return static_cast<std::int16_t>(u16(p)); }
inline std::int32_t i32(const std::uint8_t* p) { return static_cast<std::int32_t>(u32(p)); }
inline std::int64_t i64(const std::uint8_t* p) { return static_cast<std::int64_t>(u64(p)); }
// The bit pattern is kept, not converted as a number: 00 00 80 3F gives 1.0f.
inline float f32(const std::uint8_t* p) { return std::bit_cast<float>(u32(p)); }
inline double f64(const std::uint8_t* p) { return std::bit_cast<double>(u64(p)); }

inline void put_u16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put_u32(std::uint8_t* p, std::uint32_t v) {
    // The cast keeps the low 8 bits of each shifted value, so the lowest byte lands first.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void put_u64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Appending forms, for writers that build a byte buffer front to back.
inline void push_u8(std::vector<std::uint8_t>& out, std::uint8_t v) { out.push_back(v); }
// Appending may reallocate `out`, which invalidates pointers held into it.
inline void push_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void push_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void push_i32(std::vector<std::uint8_t>& out, std::int32_t v) {
    // The conversion wraps modulo 2^32, so -2 is appended as FE FF FF FF and `i32` reads it back
    // unchanged.
    push_u32(out, static_cast<std::uint32_t>(v));
}

}  // namespace qz::le
