// The chunk decoder against a plain one-bit-at-a-time decoder written here from the scheme, on
// many generated streams: sound ones of every item kind and length, cut ones, and noise.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "qz_files/lz.hpp"
#include "support/lz_writer.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;
using qz::testkit::LzWriter;

// The scheme as it reads, with nothing done for speed.
qz::Result<Bytes> reference_unpack(std::span<const std::uint8_t> input, std::uint32_t size) {
    std::size_t bit = 0;
    auto take = [&](unsigned width, std::uint64_t& value) {
        if (input.size() * 8 - bit < width) return false;
        value = 0;
        for (unsigned i = 0; i < width; ++i, ++bit) {
            value |= std::uint64_t{(input[bit / 8] >> (bit % 8)) & 1u} << i;
        }
        return true;
    };
    Bytes out;
    while (out.size() < size) {
        std::uint64_t flag = 0;
        if (!take(1, flag)) return qz::invalid_data("chunk ends early");
        if (flag == 0) {
            std::uint64_t literal = 0;
            if (!take(8, literal)) return qz::invalid_data("chunk ends early");
            out.push_back(static_cast<std::uint8_t>(literal));
            continue;
        }
        std::uint64_t c = 0;
        std::uint64_t d = 0;
        if (!take(3, c) || !take(static_cast<unsigned>(c) + 1, d)) return qz::invalid_data("chunk ends early");
        const std::uint64_t distance = (std::uint64_t{2} << c) - 1 + d;
        std::uint64_t length = 2;
        for (unsigned width = 2;; ++width) {
            std::uint64_t group = 0;
            if (!take(width, group)) return qz::invalid_data("chunk ends early");
            length += group;
            if (group != (std::uint64_t{1} << width) - 1 || width == 32) break;
        }
        if (distance > out.size()) return qz::invalid_data("copy from before the chunk");
        for (std::uint64_t k = 0; k < length && out.size() < size; ++k) out.push_back(out[out.size() - distance]);
    }
    return out;
}

// A stream of random items: runs of literals, copies of every distance class, short lengths
// mostly and now and then a long one.
Bytes random_stream(std::mt19937& rng, std::size_t items, std::size_t& produced) {
    LzWriter w;
    produced = 0;
    for (std::size_t i = 0; i < items; ++i) {
        const unsigned kind = rng() % 8;
        if (kind < 4 || produced == 0) {
            w.literal(static_cast<std::uint8_t>(rng() % 4 == 0 ? 0 : rng()));
            ++produced;
            continue;
        }
        const unsigned max_distance = static_cast<unsigned>(std::min<std::size_t>(produced, 510));
        unsigned distance = kind == 4 ? 1 + rng() % std::min(max_distance, 7u) : 1 + rng() % max_distance;
        unsigned length = 2 + rng() % 5;
        if (rng() % 8 == 0) length = 2 + rng() % 40;
        if (rng() % 64 == 0) length = 2 + rng() % 3000;
        w.copy(distance, length);
        produced += length;
    }
    return w.bytes();
}

void expect_same(std::span<const std::uint8_t> stream, std::uint32_t size, const Bytes& prefix,
                 bool reserve) {
    const auto want = reference_unpack(stream, size);
    Bytes out = prefix;
    if (reserve) out.reserve(prefix.size() + size);
    const auto got = qz::unpack_chunk(stream, size, out);
    const auto checked = qz::check_chunk(stream, size);
    ASSERT_EQ(got.has_value(), want.has_value()) << "size " << size;
    ASSERT_EQ(checked.has_value(), want.has_value()) << "size " << size;
    if (!want) {
        EXPECT_EQ(got.error(), want.error());
        EXPECT_EQ(checked.error(), want.error());
        return;
    }
    ASSERT_EQ(out.size(), prefix.size() + size);
    EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), out.begin()));
    EXPECT_TRUE(std::equal(want->begin(), want->end(), out.begin() + static_cast<std::ptrdiff_t>(prefix.size())));
}

TEST(UnpackChunkEquivalence, SoundStreamsAtTheirSizeShorterAndLonger) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::size_t produced = 0;
        const Bytes stream = random_stream(rng, 1 + rng() % 4000, produced);
        const auto n = static_cast<std::uint32_t>(produced);
        const Bytes prefix(rng() % 3 == 0 ? rng() % 100 : 0, 0xEE);
        const bool reserve = rng() % 2 == 0;
        expect_same(stream, n, prefix, reserve);
        expect_same(stream, n - static_cast<std::uint32_t>(rng() % std::max<std::uint32_t>(1, n)), prefix, reserve);
        expect_same(stream, n + 1 + static_cast<std::uint32_t>(rng() % 50), prefix, reserve);
        // Cut anywhere: the stream ends inside an item or between two.
        const std::size_t cut = rng() % (stream.size() + 1);
        expect_same(std::span(stream).first(cut), n, prefix, reserve);
    }
}

TEST(UnpackChunkEquivalence, Noise) {
    std::mt19937 rng(11);
    for (int round = 0; round < 3000; ++round) {
        Bytes stream(rng() % (round % 10 == 0 ? 5000 : 300));
        const unsigned zero_bias = rng() % 4;
        for (auto& b : stream) b = static_cast<std::uint8_t>(rng() % 4 < zero_bias ? rng() & 0x0F : rng());
        const auto size = static_cast<std::uint32_t>(rng() % (round % 10 == 0 ? 40000 : 2000));
        expect_same(stream, size, rng() % 2 ? Bytes(5, 1) : Bytes{}, rng() % 2 == 0);
    }
}

TEST(UnpackChunkEquivalence, LongLengthGroupsUpToSaturation) {
    // A copy whose length groups are all ones from 2 bits up to `widths` bits, then a last group.
    for (unsigned widths = 2; widths <= 32; ++widths) {
        LzWriter w;
        w.literal('q');
        w.bits(1, 1).bits(0, 3).bits(0, 1);  // copy, distance 1
        std::uint64_t length = 2;
        for (unsigned width = 2; width < widths; ++width) {
            w.bits(static_cast<std::uint32_t>((std::uint64_t{1} << width) - 1), width);
            length += (std::uint64_t{1} << width) - 1;
        }
        w.bits(1, widths);
        const auto size = static_cast<std::uint32_t>(std::min<std::uint64_t>(1 + length + 3, 70000));
        expect_same(w.bytes(), size, {}, true);
        expect_same(w.bytes(), size, {}, false);
    }
}

TEST(UnpackChunkEquivalence, ItemsAfterALongCopyThatGrowsTheBuffer) {
    // Without a reserved buffer the output grows as it goes; a long copy in the middle of the
    // stream makes it grow, to the chunk's end or short of it, and many short items follow.
    struct Case {
        unsigned before;  // literals before the copy
        unsigned length;  // the long copy's length
        unsigned after;   // items after it
    };
    const Case cases[] = {{20, 70000, 3000}, {100, 65500, 2000}, {300, 131000, 500}, {40, 200000, 4000}};
    std::mt19937 rng(5);
    for (const Case& c : cases) {
        LzWriter w;
        std::size_t produced = 0;
        for (unsigned i = 0; i < c.before; ++i, ++produced) w.literal(static_cast<std::uint8_t>(rng()));
        w.copy(1 + rng() % 16, c.length);
        produced += c.length;
        for (unsigned i = 0; i < c.after; ++i) {
            if (rng() % 2 == 0) {
                w.literal(static_cast<std::uint8_t>(rng()));
                ++produced;
            } else {
                const unsigned length = 2 + rng() % 30;
                w.copy(1 + rng() % 510, length);
                produced += length;
            }
        }
        const auto size = static_cast<std::uint32_t>(produced);
        for (const bool reserve : {false, true}) {
            expect_same(w.bytes(), size, {}, reserve);
            expect_same(w.bytes(), size, Bytes(7, 3), reserve);
        }
    }
}

TEST(UnpackChunkEquivalence, EveryCodeOfTheFirstThreeLengthGroupsInEveryDistanceClass) {
    // The nine bits after d decide, in one step, how many length groups follow and what they
    // add; every value of them, after each distance class at its nearest and farthest distance,
    // with literals around so that the copy is read in the middle of the stream and of the
    // output.
    for (unsigned c = 0; c < 8; ++c) {
        for (const bool farthest : {false, true}) {
            for (unsigned groups = 0; groups < 512; ++groups) {
                LzWriter w;
                for (unsigned i = 0; i < 520; ++i) w.literal(static_cast<std::uint8_t>(i * 7 + c));
                w.bits(1, 1).bits(c, 3).bits(farthest ? (2u << c) - 1 : 0, c + 1).bits(groups, 9);
                if (groups == 511) w.bits(9, 5);  // the length goes on: a fourth group
                for (unsigned i = 0; i < 100; ++i) w.literal(static_cast<std::uint8_t>(i));
                unsigned length = groups == 511 ? 2 + 3 + 7 + 15 + 9 : 2;
                for (unsigned width = 2, taken = 0; width <= 4 && groups != 511; taken += width++) {
                    const unsigned all_ones = (1u << width) - 1;
                    length += (groups >> taken) & all_ones;
                    if (((groups >> taken) & all_ones) != all_ones) break;
                }
                const std::uint32_t size = 520 + length + 100;
                expect_same(w.bytes(), size, {}, groups % 2 == 0);
                expect_same(w.bytes(), size - 101, Bytes(3, 9), groups % 2 != 0);
                expect_same(w.bytes(), size + 1, {}, groups % 2 != 0);
            }
        }
    }
}

TEST(UnpackChunkEquivalence, CopiesThatReachTheChunkStartOrOnePast) {
    // A copy from exactly the chunk's first byte is sound; one byte further back it is not, even
    // when earlier chunks' bytes lie there. Both at many points of the chunk's beginning.
    std::mt19937 rng(3);
    for (unsigned before = 1; before <= 510; before += before < 40 ? 1 : 47) {
        for (const unsigned extra : {0u, 1u}) {
            if (before + extra > 510) continue;  // beyond the farthest distance there is
            LzWriter w;
            for (unsigned i = 0; i < before; ++i) w.literal(static_cast<std::uint8_t>(rng()));
            w.copy(before + extra, 2 + rng() % 20);
            for (unsigned i = 0; i < 30; ++i) w.literal(static_cast<std::uint8_t>(rng()));
            for (const bool reserve : {false, true}) {
                expect_same(w.bytes(), before + 60, Bytes(600, 0x55), reserve);
                expect_same(w.bytes(), before + 60, {}, reserve);
            }
        }
    }
}

TEST(UnpackChunkEquivalence, StreamsEndingExactlyWithTheirLastItem) {
    // The last item ends in the input's last byte and at the declared size, for streams of
    // every length up to a few hundred bytes: the change from the quick reader to the careful
    // one falls at every point of the last items.
    std::mt19937 rng(13);
    for (int round = 0; round < 400; ++round) {
        std::size_t produced = 0;
        const Bytes stream = random_stream(rng, 1 + static_cast<std::size_t>(round), produced);
        const auto n = static_cast<std::uint32_t>(produced);
        for (const bool reserve : {false, true}) {
            expect_same(stream, n, {}, reserve);
            expect_same(std::span(stream).first(stream.size() - 1), n, {}, reserve);
        }
    }
}

TEST(UnpackChunkEquivalence, CopiesOfEveryShortDistanceAndLengthInTheMiddleAndAtTheEnd) {
    // Copies are made in words: their first 16 bytes from two loads, a source that overlaps the
    // copy's own output (distances below 16) repeated or moved up, longer ones word by word. Every
    // distance where that changes, at lengths around each word's end, with random bytes before
    // the copy so that a byte from the wrong place shows; the copy in the middle of the stream,
    // as the last item at the declared size, cut by it, and with the stream cut inside it.
    std::mt19937 rng(17);
    const unsigned lengths[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 23, 24, 25,
                                27, 28, 31, 32, 33, 40, 63, 64, 65, 100, 257};
    for (unsigned distance = 1; distance <= 40; ++distance) {
        for (const unsigned length : lengths) {
            Bytes head(48 + rng() % 8);
            for (auto& b : head) b = static_cast<std::uint8_t>(rng());
            LzWriter last;
            last.literals(head).copy(distance, length);
            const auto at_end = static_cast<std::uint32_t>(head.size() + length);
            LzWriter middle = last;
            for (unsigned i = 0; i < 40; ++i) middle.literal(static_cast<std::uint8_t>(rng()));
            const unsigned next_length = 2 + rng() % 20;
            middle.copy(1 + rng() % 40, next_length);
            for (unsigned i = 0; i < 80; ++i) middle.literal(static_cast<std::uint8_t>(rng()));
            for (const bool reserve : {false, true}) {
                expect_same(last.bytes(), at_end, {}, reserve);
                expect_same(last.bytes(), at_end - 1, Bytes(3, 0xA5), reserve);
                expect_same(last.bytes(), at_end - length / 2, {}, reserve);
                expect_same(last.bytes(), at_end + 1, {}, reserve);
                expect_same(std::span(last.bytes()).first(last.bytes().size() - 1), at_end, {}, reserve);
                expect_same(middle.bytes(), at_end + 40 + next_length + 80, Bytes(9, 0x5A), reserve);
            }
        }
    }
}

TEST(UnpackChunkEquivalence, RunsOfLiteralsBeforeTheLongestCopyHeadersAtEveryBitOffset) {
    // Up to a dozen literals, then a copy whose header is as long as three length groups make
    // it (the farthest distance classes, 9 bits of groups), then more items; the stream starts at
    // every bit offset, so that the run and the header fall at every place of the bits read at once.
    std::mt19937 rng(23);
    for (unsigned offset = 0; offset < 16; ++offset) {
        for (unsigned run = 0; run <= 12; ++run) {
            for (const unsigned c : {5u, 6u, 7u}) {
                LzWriter w;
                std::size_t produced = 0;
                for (unsigned i = 0; i < 300 + offset; ++i, ++produced) w.literal(static_cast<std::uint8_t>(rng()));
                for (unsigned i = 0; i < run; ++i, ++produced) w.literal(static_cast<std::uint8_t>(rng()));
                const unsigned d = rng() % std::min(2u << c, 300u - (2u << c) + 1);  // stays inside the chunk
                const unsigned last_group = rng() % 15;
                w.bits(1, 1).bits(c, 3).bits(d, c + 1).bits(3, 2).bits(7, 3).bits(last_group, 4);
                produced += 2 + 3 + 7 + last_group;
                for (unsigned i = 0; i < 60; ++i) {
                    if (i % 3 == 0) {
                        const unsigned length = 2 + rng() % 12;
                        w.copy(1 + rng() % 200, length);
                        produced += length;
                    } else {
                        w.literal(static_cast<std::uint8_t>(rng()));
                        ++produced;
                    }
                }
                const auto size = static_cast<std::uint32_t>(produced);
                expect_same(w.bytes(), size, {}, true);
                expect_same(w.bytes(), size, Bytes(2, 4), false);
            }
        }
    }
}

}  // namespace
