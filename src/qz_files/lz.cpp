#include "qz_files/lz.hpp"

#include <algorithm>
#include <cstddef>

namespace qz {
namespace {

// Bits come from each byte lowest first; a field is assembled lowest bit first. Bytes are
// gathered into a 64-bit buffer so that a field is one shift and mask.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> input) : input_(input) {}

    // Takes `width` bits (1 to 32); false when the input runs out.
    bool take(unsigned width, std::uint32_t& value) {
        if (count_ < width) {
            while (count_ <= 56 && next_ < input_.size()) {
                buffer_ |= std::uint64_t{input_[next_++]} << count_;
                count_ += 8;
            }
            if (count_ < width) return false;
        }
        value = static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << width) - 1));
        buffer_ >>= width;
        count_ -= width;
        return true;
    }

private:
    std::span<const std::uint8_t> input_;
    std::size_t next_ = 0;         // next byte to gather
    std::uint64_t buffer_ = 0;     // gathered bits not yet taken, lowest first
    unsigned count_ = 0;           // number of them
};

// Appends the chunk's bytes to the caller's buffer.
struct Appender {
    std::vector<std::uint8_t>& out;
    std::size_t start;
    std::size_t end;

    std::size_t produced() const { return out.size() - start; }
    bool done() const { return out.size() >= end; }
    void literal(std::uint8_t byte) { out.push_back(byte); }
    void copy(std::size_t distance, std::uint64_t length) {
        // What a copy would produce past the declared size is not part of the output.
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(length, end - out.size()));
        const std::size_t pos = out.size();
        if (n <= 16) {
            // Short copies are most of them: no zero-filling resize.
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint8_t byte = out[pos + k - distance];
                out.push_back(byte);
            }
            return;
        }
        out.resize(pos + n);
        std::uint8_t* dst = out.data() + pos;
        const std::uint8_t* src = dst - distance;
        // Byte by byte: a copy may overlap the bytes it produces.
        for (std::size_t k = 0; k < n; ++k) dst[k] = src[k];
    }
};

// Only counts: a copy's source bytes do not matter for whether the stream is sound, so a whole
// chunk can be checked without holding any of its output.
struct Counter {
    std::size_t count = 0;
    std::size_t end;

    std::size_t produced() const { return count; }
    bool done() const { return count >= end; }
    void literal(std::uint8_t) { ++count; }
    void copy(std::size_t, std::uint64_t length) {
        count += static_cast<std::size_t>(std::min<std::uint64_t>(length, end - count));
    }
};

template <typename Sink>
Result<void> run(std::span<const std::uint8_t> input, Sink& sink) {
    BitReader bits(input);
    const Error ends_early = invalid_data("chunk ends early");

    while (!sink.done()) {
        std::uint32_t flag = 0;
        if (!bits.take(1, flag)) return ends_early;
        if (flag == 0) {
            std::uint32_t literal = 0;
            if (!bits.take(8, literal)) return ends_early;
            sink.literal(static_cast<std::uint8_t>(literal));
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

        if (distance > sink.produced()) return invalid_data("copy from before the chunk");
        sink.copy(distance, length);
    }
    return {};
}

}  // namespace

Result<void> unpack_chunk(std::span<const std::uint8_t> input, std::uint32_t declared_size,
                          std::vector<std::uint8_t>& out) {
    // No reservation here: the declared size comes from the file, and only the caller knows
    // whether it has been checked against a limit.
    Appender sink{out, out.size(), out.size() + declared_size};
    return run(input, sink);
}

Result<void> check_chunk(std::span<const std::uint8_t> input, std::uint32_t declared_size) {
    Counter sink{0, declared_size};
    return run(input, sink);
}

}  // namespace qz
