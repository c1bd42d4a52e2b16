/*
 * Computes a reflected CRC-32 over a byte span, one table lookup per byte, with the table built at
 * compile time.
 */
#include "support/cpu_time.hpp"

#include <array>

namespace qz::testkit {

namespace {

constexpr std::array<std::uint32_t, 256> crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto kCrcTable = crc_table();

}  // namespace

std::uint32_t plain_pass(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    // The low byte selects the entry; the other 24 bits move down.
    for (const std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace qz::testkit
