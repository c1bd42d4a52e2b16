// Writing a fixed-size text field of a record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qz::records {

// Stores `text` in the `size` bytes from stored offset `start`: its Windows-1252 bytes cut to
// size - 1, so that a terminating NUL always fits, and zeros to the field's end. A field that
// does not lie inside the record is an access fault.
void write_text(std::span<std::uint8_t> rec, std::size_t start, std::size_t size,
                std::string_view text, std::string_view record, std::string_view accessor);

}  // namespace qz::records
