// Writes LZ chunk bit streams from literal and copy items that a test states, so that readers
// of archives and savegames can be given compressed data of known content.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qz::testkit {

class LzWriter {
public:
    // One literal byte.
    LzWriter& literal(std::uint8_t byte);
    LzWriter& literals(std::span<const std::uint8_t> bytes);
    // A copy of `length` (>= 2) bytes from `distance` (1..510) bytes back.
    LzWriter& copy(unsigned distance, unsigned length);
    // Raw bits, lowest first, for streams that tests want to break on purpose.
    LzWriter& bits(std::uint32_t value, unsigned width);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t bit_count_ = 0;
};

// A valid stream that unpacks to `data`: literals, with copies wherever the last 3+ bytes repeat
// nearby, so both item kinds occur.
std::vector<std::uint8_t> lz_compress(std::span<const std::uint8_t> data);

}  // namespace qz::testkit
