#include "qz_files/lz.hpp"

#include <cstddef>

namespace qz {
namespace {

// Bits come from each byte lowest first; a field is assembled lowest bit first.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> input) : input_(input) {}

    // Takes `width` bits (at most 32); false when the input runs out.
    bool take(unsigned width, std::uint32_t& value) {
        value = 0;
        if (width > bits_left()) return false;
        for (unsigned i = 0; i < width; ++i) {
            std::uint32_t bit = (input_[pos_ >> 3] >> (pos_ & 7)) & 1u;
            value |= bit << i;
            ++pos_;
        }
        return true;
    }

private:
    std::size_t bits_left() const { return input_.size() * 8 - pos_; }

    std::span<const std::uint8_t> input_;
    std::size_t pos_ = 0;
};

}  // namespace

Result<void> unpack_chunk(std::span<const std::uint8_t> input, std::uint32_t declared_size,
                          std::vector<std::uint8_t>& out) {
    const std::size_t start = out.size();
    const std::size_t end = start + declared_size;
    out.reserve(end);
    BitReader bits(input);
    const Error ends_early = invalid_data("chunk ends early");

    while (out.size() < end) {
        std::uint32_t flag = 0;
        if (!bits.take(1, flag)) return ends_early;
        if (flag == 0) {
            std::uint32_t literal = 0;
            if (!bits.take(8, literal)) return ends_early;
            out.push_back(static_cast<std::uint8_t>(literal));
            continue;
        }
        std::uint32_t c = 0;
        std::uint32_t d = 0;
        if (!bits.take(3, c) || !bits.take(c + 1, d)) return ends_early;
        const std::size_t distance = (std::size_t{1} << (c + 1)) - 1 + d;

        // A length group wider than 32 bits cannot come from a chunk the program can hold; the
        // length saturates there and the copy stops at the declared size anyway.
        std::uint64_t length = 2;
        unsigned width = 2;
        for (;;) {
            std::uint32_t group = 0;
            if (!bits.take(width, group)) return ends_early;
            length += group;
            const std::uint64_t all_ones = (std::uint64_t{1} << width) - 1;
            if (group != all_ones || width == 32) break;
            ++width;
        }

        if (distance > out.size() - start) return invalid_data("copy from before the chunk");
        for (std::uint64_t k = 0; k < length && out.size() < end; ++k) {
            out.push_back(out[out.size() - distance]);
        }
    }
    return {};
}

}  // namespace qz
