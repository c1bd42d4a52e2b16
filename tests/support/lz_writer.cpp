/*
 * Packs items into bytes lowest bit first, with one running bit count, so that items follow each
 * other without padding. `lz_compress` feeds the writer from a greedy search.
 */
#include "support/lz_writer.hpp"

#include <stdexcept>

namespace qz::testkit {

LzWriter& LzWriter::bits(std::uint32_t value, unsigned width) {
    for (unsigned i = 0; i < width; ++i, ++bit_count_) {
        if (bit_count_ % 8 == 0) bytes_.push_back(0);
        bytes_.back() |= static_cast<std::uint8_t>(((value >> i) & 1u) << (bit_count_ % 8));
    }
    return *this;
}

LzWriter& LzWriter::literal(std::uint8_t byte) {
    bits(0, 1);
    return bits(byte, 8);
}

LzWriter& LzWriter::literals(std::span<const std::uint8_t> bytes) {
    for (auto b : bytes) literal(b);
    return *this;
}

LzWriter& LzWriter::copy(unsigned distance, unsigned length) {
    if (distance < 1 || distance > 510 || length < 2) throw std::invalid_argument("lz copy");
    // Class c covers 2^(c+1) distances starting at 2^(c+1) - 1: distance 10 takes c = 2 with base
    // 7 and writes 3 in 3 bits.
    unsigned c = 0;
    while (distance > (2u << c) - 1 + ((1u << (c + 1)) - 1)) ++c;
    bits(1, 1);
    bits(c, 3);
    bits(distance - ((2u << c) - 1), c + 1);
    unsigned rest = length - 2;
    unsigned width = 2;
    for (;;) {
        // All ones means that a wider field follows, so an exact fit needs one more: length 5
        // writes 3 in 2 bits, then 0 in 3 bits.
        unsigned all_ones = (1u << width) - 1;
        if (rest < all_ones) {
            bits(rest, width);
            break;
        }
        bits(all_ones, width);
        rest -= all_ones;
        ++width;
    }
    return *this;
}

std::vector<std::uint8_t> lz_compress(std::span<const std::uint8_t> data) {
    LzWriter w;
    std::size_t i = 0;
    while (i < data.size()) {
        unsigned best_len = 0;
        unsigned best_dist = 0;
        for (unsigned dist = 1; dist <= 510 && dist <= i; ++dist) {
            // A match may run into the bytes it produces: five equal bytes become a literal and a
            // copy of 4 from distance 1.
            unsigned len = 0;
            while (i + len < data.size() && len < 300 && data[i + len] == data[i + len - dist]) ++len;
            if (len > best_len) {
                best_len = len;
                best_dist = dist;
            }
        }
        if (best_len >= 3) {
            w.copy(best_dist, best_len);
            i += best_len;
        } else {
            w.literal(data[i++]);
        }
    }
    return w.bytes();
}

}  // namespace qz::testkit
