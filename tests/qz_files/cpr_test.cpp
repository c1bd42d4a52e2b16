#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_files/cpr.hpp"
#include "qz_files/le.hpp"
#include "support/baum_writer.hpp"
#include "support/lz_writer.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testkit::BaumBlock;
using testkit::BaumChunk;
using testkit::BaumSlot;
using testkit::bytes_of;

// Masks of the tests' own choosing; every archive below is written and read with them.
const cpr::Masks kMasks{{0x5A, 0xC3, 0x17, 0x9E}, 0xA5};

Bytes pattern(std::size_t n, unsigned seed) {
    Bytes out(n);
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < n; ++i) {
        // Runs of repeats mixed with noise, so the LZ writer makes both literals and copies.
        if (i % 97 < 40) {
            x = x * 1103515245u + 12345u;
            out[i] = static_cast<std::uint8_t>(x >> 16);
        } else {
            out[i] = out[i - (i % 7) - 1];
        }
    }
    return out;
}

cpr::BaumArchive open_archive(const testkit::ScratchDir& dir, const Bytes& file) {
    auto path = dir.write("a.cpr", file);
    auto archive = cpr::BaumArchive::open(path, kMasks);
    EXPECT_TRUE(archive) << archive.error().message;
    return std::move(archive).value();
}

TEST(BaumArchive, ReturnsEveryEntryByAnyCaseAndSlash) {
    const Bytes big = pattern(300000, 1);  // three chunks: LZ, masked stored, plain stored
    const Bytes small = pattern(1000, 2);
    const Bytes plain = bytes_of("BM plain bytes");
    BaumBlock first;
    first.slots = {
        {"Bilder\\Logo.BMP", plain},
        {"music/Track1.WAV", testkit::baum_pack(big, kMasks.chunk, 0)},
        {"\xC4rger.jpg", testkit::baum_pack(small, kMasks.chunk, 1)},  // Latin-1 capital A umlaut
    };
    BaumBlock second;
    second.slots = {{"flaggen\\D.bmp", testkit::baum_pack(small, kMasks.chunk, 2)}};
    const BaumBlock blocks[] = {first, second};
    testkit::ScratchDir dir;
    auto archive = open_archive(dir, testkit::write_baum(blocks, kMasks.name));

    const struct {
        const char* asked;
        const Bytes* expected;
    } cases[] = {
        {"bilder/logo.bmp", &plain},     {"BILDER\\LOGO.BMP", &plain},
        {"Bilder/Logo.BMP", &plain},     {"music\\track1.wav", &big},
        {"MUSIC/TRACK1.wav", &big},      {"\xC3\xA4rger.jpg", &small},  // asked in small letters
        {"\xC3\x84RGER.JPG", &small},    {"FLAGGEN/d.BMP", &small},
    };
    for (const auto& c : cases) {
        auto bytes = archive.read(c.asked);
        ASSERT_TRUE(bytes) << c.asked << ": " << bytes.error().message;
        EXPECT_EQ(*bytes, *c.expected) << c.asked;
    }
    EXPECT_EQ(archive.entries().size(), 4u);
}

TEST(BaumArchive, MissingEntryIsNotFoundWithTheNameAsGiven) {
    BaumBlock block;
    block.slots = {{"a.bmp", bytes_of("x")}};
    const BaumBlock blocks[] = {block};
    testkit::ScratchDir dir;
    auto archive = open_archive(dir, testkit::write_baum(blocks, kMasks.name));
    auto r = archive.read("Dir\\B.bmp");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), not_found("Dir\\B.bmp is not in the archive"));
    // The archive stays usable after a failed read.
    auto ok = archive.read("A.BMP");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, bytes_of("x"));
}

TEST(BaumArchive, LaterDuplicatesWin) {
    BaumBlock first;
    first.slots = {{"Pic.bmp", bytes_of("one")}, {"pic.BMP", bytes_of("two")}, {"x", bytes_of("x1")}};
    BaumBlock second;
    second.slots = {{"X", bytes_of("x2")}};
    const BaumBlock blocks[] = {first, second};
    testkit::ScratchDir dir;
    auto archive = open_archive(dir, testkit::write_baum(blocks, kMasks.name));
    EXPECT_EQ(*archive.read("pic.bmp"), bytes_of("two"));
    EXPECT_EQ(*archive.read("x"), bytes_of("x2"));
}

TEST(BaumArchive, BlockChain) {
    // The first block declares only its header and index as its size: the next block follows
    // its entries' furthest end. An unused slot claiming a huge size does not count.
    BaumBlock first;
    first.slots = {{"a", bytes_of("aaaa")}, {"gone", {}, true, 0x7FFFFFFF}, {"b", bytes_of("bb")}};
    first.block_size = 16 + (16 + 1) + (16 + 4) + (16 + 1);
    BaumBlock second;
    second.slots = {{"c", bytes_of("ccc")}};
    second.block_size = 100;  // padded past its data: a third block starts at 100 from it
    second.index_padding = 5;  // index bytes after the last entry are ignored
    BaumBlock third;
    third.slots = {{"d", bytes_of("d")}};
    const BaumBlock blocks[] = {first, second, third};
    Bytes file = testkit::write_baum(blocks, kMasks.name);
    testkit::ScratchDir dir;
    {
        auto archive = open_archive(dir, file);
        EXPECT_EQ(archive.entries().size(), 4u);
        EXPECT_FALSE(archive.entries().contains("gone"));
        EXPECT_EQ(*archive.read("c"), bytes_of("ccc"));
        EXPECT_EQ(*archive.read("d"), bytes_of("d"));
    }
    // A block without the magic, or fewer than 16 bytes, after a block ends the chain quietly.
    for (const Bytes& tail : {bytes_of("JUNKJUNKJUNKJUNKJUNK"), bytes_of("BAUM123456789ab")}) {
        const BaumBlock one[] = {second};
        Bytes f = testkit::write_baum(one, kMasks.name);
        f.insert(f.end(), tail.begin(), tail.end());
        auto table = cpr::read_entry_table(f, kMasks);
        ASSERT_TRUE(table) << table.error().message;
        EXPECT_EQ(table->size(), 1u);
    }
}

TEST(BaumArchive, NamesUnmaskPerNameAndEndAtZero) {
    BaumBlock block;
    block.slots = {{std::string("abc\0def", 7), bytes_of("1")}, {"xyz", bytes_of("2")}};
    const BaumBlock blocks[] = {block};
    auto table = cpr::read_entry_table(testkit::write_baum(blocks, kMasks.name), kMasks);
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->contains("abc"));
    EXPECT_TRUE(table->contains("xyz"));
    // Read with other masks, the same file gives other names.
    auto wrong = cpr::read_entry_table(testkit::write_baum(blocks, kMasks.name), cpr::Masks{});
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(wrong->contains("xyz"));
}

TEST(BaumArchive, FormatErrors) {
    auto header = [](const char* magic, std::uint32_t count, std::uint32_t size, std::uint32_t end) {
        Bytes b(magic, magic + 4);
        le::push_u32(b, count);
        le::push_u32(b, size);
        le::push_u32(b, end);
        return b;
    };
    Bytes name_too_long = header("BAUM", 1, 64, 16 + 16 + 3);
    for (std::uint32_t v : {40u, 4u, 0u, 9u}) le::push_u32(name_too_long, v);
    name_too_long.insert(name_too_long.end(), {'a', 'b', 'c'});

    const struct {
        Bytes file;
        const char* error;  // empty: opens
        std::size_t entries;
    } cases[] = {
        {{}, "", 0},
        {Bytes(15, 0x41), "", 0},
        {bytes_of("BAUX000000000000"), "not a BAUM archive", 0},
        {header("BAUM", 0, 16, 15), "index ends inside the header", 0},
        {header("BAUM", 0, 15, 16), "block smaller than its header", 0},
        {header("BAUM", 0, 16, 16), "", 0},
        {header("BAUM", 1, 16, 16), "truncated file", 0},
        {name_too_long, "index entry runs past the index", 0},
    };
    for (const auto& c : cases) {
        auto table = cpr::read_entry_table(c.file, kMasks);
        if (*c.error == 0) {
            ASSERT_TRUE(table) << table.error().message;
            EXPECT_EQ(table->size(), c.entries);
        } else {
            ASSERT_FALSE(table) << c.error;
            EXPECT_EQ(table.error(), invalid_data(c.error));
        }
    }
    // The same through a file; an empty archive answers every read with "not in the archive".
    testkit::ScratchDir dir;
    auto bad = cpr::BaumArchive::open(dir.write("bad.cpr", cases[2].file), kMasks);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), invalid_data("not a BAUM archive"));
    auto empty = cpr::BaumArchive::open(dir.write("empty.cpr", Bytes{}), kMasks);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->read("a").error(), not_found("a is not in the archive"));
    auto missing = cpr::BaumArchive::open(dir.path() / "none.cpr", kMasks);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);
}

TEST(BaumArchive, IndexOrEntryPastTheEndIsAnEndOfFileError) {
    Bytes index_past = {'B', 'A', 'U', 'M'};
    le::push_u32(index_past, 0);
    le::push_u32(index_past, 16);
    le::push_u32(index_past, 0xFFFFFFF0);  // an index of 4 GiB in a 16-byte file
    auto table = cpr::read_entry_table(index_past, kMasks);
    ASSERT_FALSE(table);
    EXPECT_EQ(table.error().kind, ErrorKind::UnexpectedEof);

    BaumBlock block;
    block.slots = {{"a", bytes_of("abcdef")}};
    const BaumBlock blocks[] = {block};
    Bytes file = testkit::write_baum(blocks, kMasks.name);
    file.erase(file.end() - 2, file.end());  // the entry's last bytes are cut off
    testkit::ScratchDir dir;
    auto archive = open_archive(dir, file);
    auto r = archive.read("a");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, ErrorKind::UnexpectedEof);
}

Bytes chunked_raw(std::uint32_t unpacked, std::uint32_t count, const std::vector<std::uint32_t>& lengths,
                  const Bytes& rest) {
    Bytes b;
    le::push_u32(b, unpacked);
    le::push_u32(b, count);
    for (auto l : lengths) le::push_u32(b, l);
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

TEST(UnpackEntry, StoredBytesThatAreNotChunkedComeBackAsTheyAre) {
    Bytes one_chunk_big = testkit::baum_chunked(131073, std::vector<BaumChunk>{testkit::lz_chunk(Bytes(10, 7))});
    const Bytes cases[] = {
        {},
        {1, 2, 3, 4, 5, 6, 7},
        chunked_raw(5, 0, {}, {}),                        // chunk count 0
        chunked_raw(5, 1, {8}, {0, 0, 0, 0}),             // lengths do not add up
        chunked_raw(5, 3, {}, {}),                        // table longer than the entry
        one_chunk_big,                                    // 131073 bytes need two chunks
        chunked_raw(131072, 2, {4, 4}, {0, 0, 0, 0, 0, 0, 0, 0}),  // 131072 bytes need one
    };
    for (const auto& stored : cases) {
        auto out = cpr::unpack_entry(stored, kMasks.chunk);
        ASSERT_TRUE(out);
        EXPECT_EQ(*out, stored);
    }
}

TEST(UnpackEntry, Chunks) {
    const Bytes abc = bytes_of("abc");
    const auto lz = [](const Bytes& d) { return testkit::lz_chunk(d); };
    const auto stored = [](const Bytes& d, bool masked) { return testkit::stored_chunk(d, masked, kMasks.chunk); };
    BaumChunk stored_with_slack = stored(abc, true);
    stored_with_slack.body.push_back(0xEE);  // body bytes past the data length are ignored
    BaumChunk short_stored = stored(bytes_of("abcd"), false);
    short_stored.body.pop_back();
    const struct {
        const char* name;
        Bytes entry;
        Bytes expected;
        const char* error;
    } cases[] = {
        // Three chunks stand for 2 * 128 KiB + 1 bytes; what they give is returned.
        {"lz and stored", testkit::baum_chunked(2 * 131072 + 1, std::vector{lz(abc), stored(abc, true), stored(abc, false)}),
         bytes_of("abcabcabc"), ""},
        {"131072 in one", testkit::baum_chunked(131072, std::vector{lz(Bytes(131072, 9))}), Bytes(131072, 9), ""},
        {"empty chunks add nothing", testkit::baum_chunked(131073, std::vector{BaumChunk{0, {}}, stored({}, false)}), {}, ""},
        {"fewer than C", testkit::baum_chunked(100, std::vector{lz(abc)}), abc, ""},
        {"more than C is cut", testkit::baum_chunked(4, std::vector{lz(bytes_of("abcdef"))}), bytes_of("abcd"), ""},
        {"cut across chunks", testkit::baum_chunked(131073, std::vector{lz(Bytes(131072, 1)), stored(abc, false)}),
         [] { Bytes b(131072, 1); b.push_back('a'); return b; }(), ""},
        {"stored slack", testkit::baum_chunked(3, std::vector{stored_with_slack}), abc, ""},
        // Stored chunk words as the format writes them: 5 masked bytes, 5 plain bytes.
        {"masked word", chunked_raw(5, 1, {9}, {0xFB, 0xFF, 0xFF, 0xBF, 'a' ^ 0xA5, 'b' ^ 0xA5, 'c' ^ 0xA5, 'd' ^ 0xA5, 'e' ^ 0xA5}),
         bytes_of("abcde"), ""},
        {"plain word", chunked_raw(5, 1, {9}, {0xFB, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c', 'd', 'e'}), bytes_of("abcde"), ""},
        {"length 3", chunked_raw(3, 1, {3}, {0, 0, 0}), {}, "empty chunk"},
        {"stored too short", testkit::baum_chunked(4, std::vector{short_stored}), {}, "stored chunk shorter than it says"},
        {"lz error", testkit::baum_chunked(2, std::vector{BaumChunk{2, {0x01, 0x00}}}), {}, "copy from before the chunk"},
        {"lz ends early", testkit::baum_chunked(5, std::vector{BaumChunk{5, {0x82, 0x00}}}), {}, "chunk ends early"},
        // A chunk is judged for all of its W bytes, also where they lie past C and are cut off.
        {"lz ends early past C", testkit::baum_chunked(3, std::vector{BaumChunk{6, testkit::lz_compress(abc)}}), {},
         "chunk ends early"},
        {"broken chunk wholly past C", testkit::baum_chunked(131073, std::vector{lz(Bytes(131073, 1)), BaumChunk{5, {0x82, 0x00}}}),
         {}, "chunk ends early"},
        {"copy from before past C", testkit::baum_chunked(1, std::vector{BaumChunk{3, {0x82, 0x06, 0x00}}}), {},
         "copy from before the chunk"},
    };
    for (const auto& c : cases) {
        auto out = cpr::unpack_entry(c.entry, kMasks.chunk);
        if (*c.error == 0) {
            ASSERT_TRUE(out) << c.name << ": " << out.error().message;
            EXPECT_EQ(*out, c.expected) << c.name;
        } else {
            ASSERT_FALSE(out) << c.name;
            EXPECT_EQ(out.error(), invalid_data(c.error)) << c.name;
        }
    }
}

TEST(UnpackEntry, OutputIsBoundedByTheEntrySize) {
    // One LZ item that would repeat a byte 2^20 times; the entry is 10 bytes, so only 10 are made.
    testkit::LzWriter w;
    w.literal('z').copy(1, 1u << 20);
    auto out = cpr::unpack_entry(testkit::baum_chunked(10, std::vector{BaumChunk{1 << 20, w.bytes()}}), 0);
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, Bytes(10, 'z'));
    EXPECT_LE(out->capacity(), 10u);

    // A size word beyond the bound fails before anything is reserved.
    const std::uint32_t huge = cpr::kMaxUnpackedSize + 1;
    const std::uint32_t count = (huge + 0x1FFFF) >> 17;
    Bytes entry;
    le::push_u32(entry, huge);
    le::push_u32(entry, count);
    for (std::uint32_t i = 0; i < count; ++i) le::push_u32(entry, 4);
    for (std::uint32_t i = 0; i < count; ++i) le::push_u32(entry, 0);
    auto r = cpr::unpack_entry(entry, 0);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), invalid_data("unpacked size too large"));
}

TEST(NormaliseName, SlashesAndUnicodeLowerCase) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Bilder\\Logo.BMP", "bilder/logo.bmp"},
        {"a\\\\b", "a//b"},
        {"\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"},  // ÄÖÜß -> äöüß
        {"\xC5\xB8", "\xC3\xBF"},                                                  // Ÿ -> ÿ
        {"\xC4\xB0", "i\xCC\x87"},                                                 // İ -> i + dot above
        {"\xCE\x94\xD0\x96", "\xCE\xB4\xD0\xB6"},                                  // Greek, Cyrillic
        {"\xE2\x84\xAA", "k"},                                                     // Kelvin sign
        {"\xE2\x84\xAB", "\xC3\xA5"},                                              // Angstrom sign -> å
        // Capital sigma: final form at the end of a word, looking past apostrophes and marks.
        {"\xCE\xA3", "\xCF\x83"},                      // Σ alone -> σ
        {"\xCE\x91\xCE\xA3", "\xCE\xB1\xCF\x82"},      // ΑΣ -> ας
        {"\xCE\x91\xCE\xA3.", "\xCE\xB1\xCF\x82."},    // ΑΣ. -> ας.
        {"\xCE\x91\xCE\xA3\xCE\x91", "\xCE\xB1\xCF\x83\xCE\xB1"},  // ΑΣΑ -> ασα
        {"\xCE\x91'\xCE\xA3", "\xCE\xB1'\xCF\x82"},    // Α'Σ -> α'ς
        {"\xCE\x91\xCE\xA3'\xCE\x91", "\xCE\xB1\xCF\x83'\xCE\xB1"},  // ΑΣ'Α -> ασ'α
    };
    for (const auto& c : cases) EXPECT_EQ(cpr::normalise_name(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace qz
