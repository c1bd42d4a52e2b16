// Classic file basics shared by every reader, and the BAUM archive format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "qz_files/result.hpp"

namespace qz::cpr {

// The unsigned 32-bit little-endian value at `offset`, or "truncated file" when the four bytes
// are not all there (an offset so large that offset + 4 would wrap fails too).
Result<std::uint32_t> u32_at(std::span<const std::uint8_t> bytes, std::size_t offset);

// The invalid-data error that every format failure uses.
inline Error invalid_data(std::string message) { return qz::invalid_data(std::move(message)); }

}  // namespace qz::cpr
