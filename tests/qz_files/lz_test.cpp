#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_files/lz.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ascii(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(UnpackChunk, WorkedExamples) {
    struct Case {
        Bytes input;
        std::uint32_t size;
        Bytes prefix;  // output of earlier chunks
        Bytes expected;
        std::string error;
    };
    const Bytes abc_stream = {0xC2, 0x88, 0x19, 0x1B, 0x0E};
    const Case cases[] = {
        {{}, 0, {}, {}, ""},
        {{0x82}, 1, {}, {}, "chunk ends early"},
        {{0x82, 0x00}, 1, {}, {0x41}, ""},
        {abc_stream, 9, {}, ascii("abcabcabc"), ""},
        {abc_stream, 7, {}, ascii("abcabca"), ""},
        // Extra input after the last item is ignored.
        {{0xC2, 0x88, 0x19, 0x1B, 0x0E, 0xFF, 0xFF}, 9, {}, ascii("abcabcabc"), ""},
        // Earlier chunks stay untouched and cannot be copied from.
        {{0x01, 0x00}, 1, ascii("zz"), {}, "copy from before the chunk"},
        {abc_stream, 9, ascii("zz"), ascii("zzabcabcabc"), ""},
        {abc_stream, 10, {}, {}, "chunk ends early"},
    };
    for (const auto& c : cases) {
        Bytes out = c.prefix;
        auto r = unpack_chunk(c.input, c.size, out);
        // Checking the stream alone gives the same verdict.
        auto checked = c.prefix.empty() ? check_chunk(c.input, c.size) : r;
        EXPECT_EQ(checked.has_value(), r.has_value());
        if (!checked) {
            EXPECT_EQ(checked.error(), r.error());
        }
        if (c.error.empty()) {
            ASSERT_TRUE(r) << r.error().message;
            EXPECT_EQ(out, c.expected);
        } else {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error(), invalid_data(c.error));
        }
    }
}

// Writes items LSB-first into a bit stream, as the fixture kit's writer does, to check the
// copy rules against hand-computed outputs.
struct Bits {
    Bytes bytes;
    std::size_t n = 0;
    void put(std::uint32_t value, unsigned width) {
        for (unsigned i = 0; i < width; ++i, ++n) {
            if (n % 8 == 0) bytes.push_back(0);
            bytes.back() |= static_cast<std::uint8_t>(((value >> i) & 1u) << (n % 8));
        }
    }
    void literal(std::uint8_t b) { put(0, 1); put(b, 8); }
};

TEST(UnpackChunk, OverlappingCopyOfDistanceOne) {
    Bits s;
    s.literal('X');
    s.put(1, 1);
    s.put(0, 3);  // c = 0
    s.put(0, 1);  // d = 0: distance 1
    s.put(3, 2);  // length 2 + 3 ...
    s.put(0, 3);  // ... + 0 = 5
    Bytes out;
    ASSERT_TRUE(unpack_chunk(s.bytes, 6, out));
    EXPECT_EQ(out, ascii("XXXXXX"));
}

TEST(UnpackChunk, LongCopyIsCutAtTheDeclaredSize) {
    Bits s;
    s.literal('a');
    s.put(1, 1);
    s.put(0, 3);
    s.put(0, 1);
    s.put(3, 2);
    s.put(4, 3);  // length 2 + 3 + 4 = 9, would give 10 bytes
    Bytes out;
    ASSERT_TRUE(unpack_chunk(s.bytes, 7, out));
    EXPECT_EQ(out, ascii("aaaaaaa"));
}

}  // namespace
}  // namespace qz

#include "support/lz_writer.hpp"

namespace qz {
namespace {

TEST(UnpackChunk, RoundTripsTheFixtureWriter) {
    Bytes data;
    for (int i = 0; i < 5000; ++i) data.push_back(static_cast<std::uint8_t>((i * 7) % 13 + (i / 100)));
    auto stream = testkit::lz_compress(data);
    EXPECT_LT(stream.size(), data.size());
    Bytes out;
    ASSERT_TRUE(unpack_chunk(stream, static_cast<std::uint32_t>(data.size()), out));
    EXPECT_EQ(out, data);
    // Every distance class and long lengths.
    for (unsigned dist : {1u, 2u, 3u, 6u, 7u, 14u, 15u, 62u, 63u, 255u, 510u}) {
        for (unsigned len : {2u, 4u, 5u, 11u, 12u, 26u, 27u, 300u}) {
            Bytes lit(dist);
            for (unsigned k = 0; k < dist; ++k) lit[k] = static_cast<std::uint8_t>(k * 31 + 1);
            testkit::LzWriter w;
            w.literals(lit).copy(dist, len);
            Bytes got;
            ASSERT_TRUE(unpack_chunk(w.bytes(), dist + len, got)) << dist << " " << len;
            for (unsigned k = 0; k < len; ++k) ASSERT_EQ(got[dist + k], got[k]) << dist << " " << len;
        }
    }
}

}  // namespace
}  // namespace qz

namespace qz {
namespace {

TEST(CheckChunk, JudgesHugeDeclaredSizesWithoutProducingThem) {
    // About 40 bytes of stream declare 300 million bytes.
    const Bytes bomb = testkit::LzWriter().literal(7).copy(1, 300000000).bytes();
    EXPECT_LT(bomb.size(), 64u);
    EXPECT_TRUE(check_chunk(bomb, 300000001));
    EXPECT_TRUE(check_chunk(bomb, 5));
    auto r = check_chunk(bomb, 300000002);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), invalid_data("chunk ends early"));
}

}  // namespace
}  // namespace qz
