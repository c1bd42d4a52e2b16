#include "qz_files/lz.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

namespace qz {
namespace {

std::uint64_t load_le64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, 8);
    } else {
        for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    }
    return v;
}

void store_le64(std::uint8_t* p, std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, 8);
    } else {
        for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// Bits come from each byte lowest first; a field is assembled lowest bit first. Bytes are
// gathered into a 64-bit buffer so that a field is one shift and mask. While eight bytes of input
// remain, a refill is one unaligned load that leaves at least 56 bits in hand; the bits above the
// count are then already the next bits of the input, which a later refill ORs in again unchanged.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> input)
        : next_(input.data()), end_(input.data() + input.size()) {}

    // Takes `width` bits (1 to 32); false when the input runs out.
    bool take(unsigned width, std::uint32_t& value) {
        if (count_ < width) {
            refill();
            if (count_ < width) return false;
        }
        value = static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << width) - 1));
        buffer_ >>= width;
        count_ -= width;
        return true;
    }

private:
    void refill() {
        if (end_ - next_ >= 8) {
            buffer_ |= load_le64(next_) << count_;
            next_ += (63 - count_) >> 3;
            count_ |= 56;
        } else {
            while (count_ <= 56 && next_ < end_) {
                buffer_ |= std::uint64_t{*next_++} << count_;
                count_ += 8;
            }
        }
    }

    const std::uint8_t* next_;     // next byte to gather
    const std::uint8_t* end_;
    std::uint64_t buffer_ = 0;     // gathered bits not yet taken, lowest first
    unsigned count_ = 0;           // number of them
};

// The unpacker's reader: a bit position into the input. While 16 bytes of input remain past the
// unpacker's reading point, it reads them through a bit buffer of its own; `take` tests every
// field against the input's end and serves the last bytes.
class BitCursor {
public:
    explicit BitCursor(std::span<const std::uint8_t> input) : input_(input) {}

    const std::uint8_t* data() const { return input_.data(); }
    std::size_t size() const { return input_.size(); }
    std::size_t position() const { return bit_; }
    void move_to(std::size_t bit) { bit_ = bit; }

    // Takes `width` bits (1 to 32); false when the input runs out.
    bool take(unsigned width, std::uint32_t& value) {
        if (input_.size() * 8 - bit_ < width) return false;
        const std::size_t byte = bit_ >> 3;
        const std::size_t n = std::min<std::size_t>(5, input_.size() - byte);
        std::uint64_t gathered = 0;
        for (std::size_t i = 0; i < n; ++i) gathered |= std::uint64_t{input_[byte + i]} << (8 * i);
        value = static_cast<std::uint32_t>((gathered >> (bit_ & 7)) & ((std::uint64_t{1} << width) - 1));
        bit_ += width;
        return true;
    }

private:
    std::span<const std::uint8_t> input_;
    std::size_t bit_ = 0;  // bits taken so far
};

// Reads the length groups after the first one (which was all ones): 3 bits, then 4, ... A length
// group wider than 32 bits cannot come from a chunk the program can hold; the length saturates
// there and the copy stops at the declared size anyway.
template <class Bits>
bool take_long_length(Bits& bits, std::uint64_t& length, unsigned first_width = 3) {
    for (unsigned width = first_width;; ++width) {
        std::uint32_t group = 0;
        if (!bits.take(width, group)) return false;
        length += group;
        const std::uint64_t all_ones = (std::uint64_t{1} << width) - 1;
        if (group != all_ones || width == 32) return true;
    }
}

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

// One item at a time with every bit tested: the checker's loop.
Result<void> count_items(std::span<const std::uint8_t> input, Counter& sink) {
    BitReader bits(input);
    const auto ends_early = [] { return invalid_data("chunk ends early"); };

    while (!sink.done()) {
        std::uint32_t flag = 0;
        if (!bits.take(1, flag)) return ends_early();
        if (flag == 0) {
            std::uint32_t literal = 0;
            if (!bits.take(8, literal)) return ends_early();
            sink.literal(static_cast<std::uint8_t>(literal));
            continue;
        }
        std::uint32_t c = 0;
        std::uint32_t d = 0;
        if (!bits.take(3, c) || !bits.take(c + 1, d)) return ends_early();
        const std::size_t distance = (std::size_t{1} << (c + 1)) - 1 + d;
        std::uint32_t group = 0;
        if (!bits.take(2, group)) return ends_early();
        std::uint64_t length = 2 + group;
        if (group == 3 && !take_long_length(bits, length)) return ends_early();
        if (distance > sink.produced()) return invalid_data("copy from before the chunk");
        sink.copy(distance, length);
    }
    return {};
}

// The flag bits of six literals in a row: a literal is a 0 flag and 8 bits.
constexpr std::uint64_t kLiteralFlags = 1 | (1ull << 9) | (1ull << 18) | (1ull << 27) |
                                        (1ull << 36) | (1ull << 45);

// The number of literals in a run of `skip` bits (a multiple of 9, at most 54).
constexpr auto kLiteralsTaking = [] {
    std::array<std::uint8_t, 55> t{};
    for (unsigned k = 0; k <= 6; ++k) t[9 * k] = static_cast<std::uint8_t>(k);
    return t;
}();

// A copy's first two words, by its distance d (16 standing for every distance from 16 on): the
// mask of the first word's bytes that are source bytes, and the factor that repeats them side by
// side (d from 1 to 7); the second word's bytes that come from the source, and how far the first
// word moves up to give the others; where the second word is stored. Below 8, the repeated word
// holds the source bytes at every multiple of d, and its second store is at the largest multiple
// of d up to 8.
struct CopyTables {
    std::array<std::uint64_t, 17> unit_mask{};
    std::array<std::uint64_t, 17> repeat{};
    std::array<std::uint64_t, 17> keep{};
    std::array<std::uint8_t, 17> shift{};
    std::array<std::uint8_t, 17> step{};
};
constexpr CopyTables kCopyTables = [] {
    CopyTables t;
    for (unsigned d = 1; d <= 16; ++d) {
        const auto bytes_mask = [](unsigned n) { return n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1; };
        if (d < 8) {
            t.unit_mask[d] = bytes_mask(d);
            for (unsigned at = 0; at < 8; at += d) t.repeat[d] |= std::uint64_t{1} << (8 * at);
            t.keep[d] = 0;
            t.shift[d] = 0;
            t.step[d] = static_cast<std::uint8_t>(8 / d * d);
        } else {
            t.unit_mask[d] = ~std::uint64_t{0};
            t.repeat[d] = 1;
            t.keep[d] = bytes_mask(d - 8);
            t.shift[d] = static_cast<std::uint8_t>(d < 16 ? 8 * (d - 8) : 0);
            t.step[d] = 8;
        }
    }
    return t;
}();
constexpr const auto& kCopyUnitMask = kCopyTables.unit_mask;
constexpr const auto& kCopyRepeat = kCopyTables.repeat;
constexpr const auto& kCopyKeep = kCopyTables.keep;
constexpr const auto& kCopyShift = kCopyTables.shift;
constexpr const auto& kCopyStep = kCopyTables.step;

// The bytes of six literals in a row, side by side: the 8-bit fields at bits 1, 10, 19, ... are
// closed up in three steps, field j moving by the bits of j (1, then 2, then 4).
constexpr std::uint64_t bit_range(unsigned from, unsigned to) {
    return ((std::uint64_t{1} << (to - from)) - 1) << from;
}
inline std::uint64_t literal_bytes(std::uint64_t bits) {
    std::uint64_t x = bits >> 1;
    x = (x & (bit_range(0, 8) | bit_range(18, 26) | bit_range(36, 44))) |
        ((x >> 1) & (bit_range(8, 16) | bit_range(26, 34) | bit_range(44, 52)));
    x = (x & (bit_range(0, 16) | bit_range(36, 52))) | ((x >> 2) & bit_range(16, 32));
    x = (x & bit_range(0, 32)) | ((x >> 4) & bit_range(32, 48));
    return x;
}

// A copy's first three length groups (2, 3 and 4 bits), indexed by the 9 bits that hold them
// when all three are there: the bits the groups take, and the length they give. At 511 all three
// groups are all ones and the length goes on.
struct ShortLengths {
    std::array<std::uint8_t, 512> bits{};
    std::array<std::uint8_t, 512> length{};
};
constexpr ShortLengths kShortLengths = [] {
    ShortLengths t;
    for (unsigned g = 0; g < 512; ++g) {
        unsigned length = 2;
        unsigned taken = 0;
        for (unsigned width = 2; width <= 4; ++width) {
            const unsigned group = (g >> taken) & ((1u << width) - 1);
            length += group;
            taken += width;
            if (group != (1u << width) - 1) break;
        }
        t.bits[g] = static_cast<std::uint8_t>(taken);
        t.length[g] = static_cast<std::uint8_t>(length);
    }
    return t;
}();

// Where a pass's run of literals ends at the latest: five literals take 45 bits, and the run
// stops at the flag after them as if it were a copy's. A copy thus follows at most four literals
// in a pass, and its header (at most 21 bits) lies within the 64 bits gathered before the run.
constexpr unsigned kRunBits = 45;

// Room the fast path keeps free past an item's output: literal runs store 8 bytes, copies store
// in steps of up to 16.
constexpr std::ptrdiff_t kSlack = 64;

// Appends one chunk to the caller's buffer. The buffer is sized up front when the caller has
// reserved the whole chunk; otherwise it grows with the output, so that a declared size that the
// stream does not back costs no allocation of its size.
class Unpacker {
public:
    Unpacker(std::vector<std::uint8_t>& out, std::uint32_t declared_size)
        : out_(out), start_(out.size()), final_(out.size() + declared_size) {
        const std::size_t window = out.capacity() >= final_
                                       ? final_
                                       : std::min(final_, std::max(out.capacity(), start_ + 65536));
        out_.resize(window);
        rebase(start_);
    }

    Result<void> run(std::span<const std::uint8_t> input) {
        BitCursor bits(input);
        auto result = loop(bits);
        out_.resize(static_cast<std::size_t>(op_ - base_));
        return result;
    }

private:
    std::size_t position() const { return static_cast<std::size_t>(op_ - base_); }

    void rebase(std::size_t position) {
        base_ = out_.data();
        op_ = base_ + position;
        chunk_ = base_ + start_;
        window_end_ = base_ + out_.size();
    }

    // Makes the window reach at least `needed` (an index up to the chunk's end).
    void grow(std::size_t needed) {
        const std::size_t pos = position();
        const std::size_t size = out_.size();
        const std::size_t target =
            std::min(final_, std::max(needed, size + std::max<std::size_t>(size - start_, 65536)));
        out_.resize(target);
        rebase(pos);
    }

    Result<void> loop(BitCursor& bits) {
        for (;;) {
            QZ_TRY_VOID(fast_items(bits));
            if (position() >= final_) return {};
            if (window_end_ - op_ < kSlack && out_.size() < final_) {
                grow(std::min(final_, position() + static_cast<std::size_t>(kSlack)));
                continue;
            }
            QZ_TRY_VOID(careful_item(bits));
        }
    }

    // Items while 16 bytes of input remain past the reading point and the window has room for
    // any short item's stores. What is rare (a length with a fourth group, a copy from before
    // the chunk) leaves the loop, is handled with the careful reader, and the loop starts again
    // where that left off.
    //
    // The bits are gathered in a 64-bit buffer, lowest first. A refill ORs in the 8 bytes at
    // `next` above the `count` bits in hand and moves `next` past the whole bytes that fitted;
    // afterwards all 64 bits of the buffer are bits of the input (the bits above the count are
    // the next ones, which a later refill ORs in again unchanged), and the count is at least 56.
    // The load's address is known one refill ahead, so its latency stays off the chain of
    // dependent steps from one item to the next. The bit position is `8 * (next - in) - count`.
    // Everything the loop changes lives in locals, so that the compiler keeps it in registers.
    Result<void> fast_items(BitCursor& bits) {
        if (window_end_ - base_ < kSlack || bits.size() < 16) return {};
        const std::uint8_t* const in = bits.data();
        // The last place from which a refill, and the one after it, stay inside the input.
        const std::uint8_t* const next_last = in + bits.size() - 16;
        for (;;) {
            const std::size_t start = bits.position();
            const std::uint8_t* next = in + (start >> 3);
            if (next > next_last) return {};  // the second refill reads up to 15 bytes on
            std::uint64_t buffer = load_le64(next) >> (start & 7);
            unsigned count = 56 - static_cast<unsigned>(start & 7);
            next += 7;
            const auto refill = [&] {
                buffer |= load_le64(next) << count;
                next += (63 - count) >> 3;
                count |= 56;
            };
            refill();
            std::uint8_t* op = op_;
            const std::uint8_t* const chunk = chunk_;
            const std::uint8_t* const op_end = window_end_ - kSlack;
            std::size_t distance = 0;
            std::uint64_t length = 0;
            bool long_length = false;
            // A pass of the loop below stores at most 33 bytes past `op` (a word of literals, of
            // which at most four count before a copy of at most 27) and moves `next` on by at most
            // 10 bytes (it takes at most 57 bits): the passes that surely stay inside both limits run without testing them, and
            // the last few near a limit one at a time, each tested.
            while (!long_length) {
                const auto room = static_cast<std::size_t>(op < op_end ? op_end - op : 0);
                const auto ahead = static_cast<std::size_t>(next <= next_last ? next_last - next : 0);
                std::size_t passes = std::min(room / 33, ahead / 10);
                if (passes == 0) {
                    if (op >= op_end || next > next_last) break;
                    passes = 1;
                }
                for (; passes > 0; --passes) {
                    // A run of up to five literals, stored in one go; the run ends at the first
                    // copy flag, or after five literals, found with one count of trailing zeros.
                    // A refill puts 64 bits of input in the buffer, so a copy after at most four
                    // literals (36 bits) is read from what the buffer holds, with no refill in
                    // between: the chain of dependent steps from one item to the next is shorter.
                    const auto skip =
                        static_cast<unsigned>(std::countr_zero((buffer & kLiteralFlags) | (1ull << kRunBits)));
                    store_le64(op, literal_bytes(buffer));
                    op += kLiteralsTaking[skip];
                    buffer >>= skip;
                    count -= skip;
                    if (skip == kRunBits) {
                        refill();
                        continue;
                    }

                    // A copy: flag, c, d and the first three length groups take at most 21 bits;
                    // the groups come from a table indexed by the 9 bits they would take.
                    const auto c = static_cast<unsigned>(buffer >> 1) & 7;
                    const std::size_t mask = (std::size_t{2} << c) - 1;
                    distance = mask + static_cast<std::size_t>((buffer >> 4) & mask);
                    const std::uint64_t after_d = (buffer >> 5) >> c;
                    const auto groups = static_cast<unsigned>(after_d) & 511;
                    const unsigned group_bits = kShortLengths.bits[groups];
                    length = kShortLengths.length[groups];
                    buffer = after_d >> group_bits;
                    count -= 5 + c + group_bits;
                    // Four literals and a 21-bit header take 57 bits, one more than a refill may
                    // have counted: the last bit taken is then the first of the byte at `next`.
                    if (count > 63) [[unlikely]] {
                        ++next;
                        count += 8;
                    }
                    if (groups == 511) {
                        long_length = true;
                        break;
                    }
                    if (distance > static_cast<std::size_t>(op - chunk)) {
                        op_ = op;
                        return invalid_data("copy from before the chunk");
                    }
                    op = short_copy(op, distance, static_cast<std::size_t>(length));
                    refill();
                }
            }
            op_ = op;
            bits.move_to(static_cast<std::size_t>(next - in) * 8 - count);
            if (!long_length) return {};
            if (!take_long_length(bits, length, 5)) return invalid_data("chunk ends early");
            if (distance > static_cast<std::size_t>(op_ - chunk_)) {
                return invalid_data("copy from before the chunk");
            }
            copy(distance, length);
        }
    }

    // One item with every bit tested, for the last bytes of the input and of the output.
    Result<void> careful_item(BitCursor& bits) {
        const auto ends_early = [] { return invalid_data("chunk ends early"); };
        std::uint32_t flag = 0;
        if (!bits.take(1, flag)) return ends_early();
        if (flag == 0) {
            std::uint32_t literal = 0;
            if (!bits.take(8, literal)) return ends_early();
            if (op_ == window_end_) grow(position() + 1);
            *op_++ = static_cast<std::uint8_t>(literal);
            return {};
        }
        std::uint32_t c = 0;
        std::uint32_t d = 0;
        if (!bits.take(3, c) || !bits.take(c + 1, d)) return ends_early();
        const std::size_t distance = (std::size_t{1} << (c + 1)) - 1 + d;
        std::uint32_t group = 0;
        if (!bits.take(2, group)) return ends_early();
        std::uint64_t length = 2 + group;
        if (group == 3 && !take_long_length(bits, length)) return ends_early();
        if (distance > static_cast<std::size_t>(op_ - chunk_)) {
            return invalid_data("copy from before the chunk");
        }
        copy(distance, length);
        return {};
    }

    // Copies `length` bytes from `distance` back, cut at the chunk's end. The distance has been
    // checked against the chunk's output.
    void copy(std::size_t distance, std::uint64_t length) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(length, final_ - position()));
        if (static_cast<std::size_t>(window_end_ - op_) < n + 16) {
            // Near the end of the window: grow it to hold the copy, then byte by byte (a copy may
            // overlap the bytes it produces).
            if (static_cast<std::size_t>(window_end_ - op_) < n) grow(position() + n);
            const std::uint8_t* src = op_ - distance;
            for (std::size_t k = 0; k < n; ++k) op_[k] = src[k];
            op_ += n;
            return;
        }
        op_ = short_copy(op_, distance, n);
    }

    // A copy with room for stores up to 15 bytes past it: whole words, their excess overwritten
    // by the output that follows. Most copies are short, and the first two words are made
    // without a branch on the distance, from two loads that come before any store (so that no
    // load waits for a store of this copy that it partly overlaps):
    // - from 16 bytes back on, the words are the 16 source bytes;
    // - from 8 to 15 bytes back, the second word's bytes from the d-th on are the source's
    //   first bytes again (the first word moved up by d - 8 bytes);
    // - below 8, a word holds the d source bytes repeated side by side; it is stored at the copy's
    //   start and `step` bytes on (the largest multiple of d up to 8).
    // Longer copies go on in words: from 8 bytes back, a word of source bytes is complete before
    // it is read; below 8, the repeated word every `step` bytes.
    static std::uint8_t* short_copy(std::uint8_t* dst, std::size_t distance, std::size_t n) {
        const std::uint8_t* src = dst - distance;
        const std::size_t k = std::min<std::size_t>(distance, 16);
        const std::uint64_t first = load_le64(src);
        const std::uint64_t second = load_le64(src + 8);
        const std::uint64_t unit = (first & kCopyUnitMask[k]) * kCopyRepeat[k];
        const std::uint64_t keep = kCopyKeep[k];
        const std::uint64_t high = (second & keep) | ((unit << kCopyShift[k]) & ~keep);
        const std::size_t step = kCopyStep[k];
        store_le64(dst, unit);
        store_le64(dst + step, high);
        if (n <= step + 8) [[likely]] return dst + n;
        if (distance >= 8) {
            for (std::size_t i = 16; i < n; i += 8) std::memcpy(dst + i, src + i, 8);
        } else {
            for (std::size_t i = 2 * step; i < n; i += step) store_le64(dst + i, unit);
        }
        return dst + n;
    }

    std::vector<std::uint8_t>& out_;
    const std::size_t start_;  // index of the chunk's first byte
    const std::size_t final_;  // index just past its last byte
    std::uint8_t* base_ = nullptr;
    std::uint8_t* op_ = nullptr;          // next output byte
    std::uint8_t* chunk_ = nullptr;       // the chunk's first byte
    std::uint8_t* window_end_ = nullptr;  // end of the buffer as sized so far
};

}  // namespace

Result<void> unpack_chunk(std::span<const std::uint8_t> input, std::uint32_t declared_size,
                          std::vector<std::uint8_t>& out) {
    if (declared_size == 0) return {};
    Unpacker unpacker(out, declared_size);
    return unpacker.run(input);
}

Result<void> check_chunk(std::span<const std::uint8_t> input, std::uint32_t declared_size) {
    Counter sink{0, declared_size};
    return count_items(input, sink);
}

}  // namespace qz
