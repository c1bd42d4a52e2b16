/*
 * Checks how QtxSave turns a save file into named blocks and back. SaveBuilder supplies both the
 * file bytes and the block list they should parse to, so parsing is compared with the list and
 * encoding with the bytes. The encoder writes compressed and padded blocks as plain stored ones,
 * so a byte-for-byte comparison with the input works for saves without them; others are encoded,
 * parsed again and compared by content. Damaged files go through parse_error, which reduces a
 * parse to one string for table-driven cases. The last tests cover BlockBytes, whose shared copies
 * let a test copy a whole save and change one block of it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "qz_files/files.hpp"
#include "qz_files/le.hpp"
#include "qz_files/qtx.hpp"
#include "support/lz_writer.hpp"
#include "support/save_builder.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

using testkit::BuiltSave;
using testkit::Bytes;
using testkit::SaveBuilder;

// The `i >> 5` term keeps the pattern from repeating every 256 bytes, as `seed + i * 7` alone
// would: byte 256 is seed + 1792 + 8, which is seed + 8 after truncation. A block shifted or cut
// at a 256-byte boundary therefore still compares unequal.
Bytes qtx_pattern(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 5));
    return b;
}

Bytes u32_bytes(std::uint32_t v) {
    Bytes b(4);
    le::put_u32(b.data(), v);
    return b;
}

// A block as it stands in the file: length word, size word, body.
Bytes encoded(std::uint32_t length, std::int32_t size_word, Bytes body) {
    // The length word counts the size word as well as the body, so a consistent block has length =
    // 4 + body.size(). Nothing here enforces that: the caller passes both words, which lets the
    // damaged-file cases declare lengths and sizes that disagree with the body.
    Bytes b;
    le::push_u32(b, length);
    le::push_i32(b, size_word);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Success gives the fixed text "parsed", so tables can list accepted and refused files side by
// side with one expected string. The error kind is checked here once for its callers; that check
// is non-fatal, so the message is still returned and compared.
std::string parse_error(const Bytes& file) {
    auto r = QtxSave::parse(file);
    if (r) return "parsed";
    EXPECT_EQ(r.error().kind, ErrorKind::InvalidData);
    return r.error().message;
}

// A save with every kind of block: absent (the default), stored, stored empty, stored with
// skipped body bytes, compressed (also inside the counted and owned blocks), both occurrences
// of a repeated name, raw fields of every kind, the header values.
SaveBuilder every_kind() {
    SaveBuilder b;
    b.header_word(0xA1B2C3D4).header_byte(0x7E);
    // The five values are distinct, so a mix-up of their order shows: the 1003 later expected from
    // version() can only be the fourth. They also have to keep that one at 50 or more, because
    // parsing refuses lower versions.
    for (std::size_t i = 0; i < 5; ++i) b.header_value(i, static_cast<std::uint16_t>(1000 + i));
    // Raw fields have no length word in the file, so the data given for them must have the
    // layout's own length, such as 120 bytes for 0x1b990d8[2] and 10584 for 0xbdee80. players[0]
    // with 852000 bytes and players[17] with 5112 sit exactly at their limits. Of the three
    // counted blocks, 0x8eb8b0[1] is left unset and so stays absent; own(0) and own(2) provide the
    // two 0x8ef380 blocks set after them.
    b.set_raw("0x1b990d8[2]", qtx_pattern(120, 1))
        .set_raw("0x1bdd6b8[3]", qtx_pattern(24, 2))
        .set_raw("0xbdee80", qtx_pattern(10584, 3))
        .set_raw("0x1ba06d0", qtx_pattern(234, 4))
        .sized_raw(1, 2, 0x55)
        .set("0xb5cb68", qtx_pattern(5520, 5))
        .set_compressed("0xb1f860", qtx_pattern(3000, 6))
        .set("0x1a72ff8[17]", {})
        .set_padded("0x1a48138[0]", qtx_pattern(4, 7), 4)
        .set_block("0xaf5d74[0]", {testkit::Encoding::Stored, qtx_pattern(9, 8), 0}, 0)
        .set_block("0xaf5d74[0]", {testkit::Encoding::Compressed, qtx_pattern(300, 9), 0}, 1)
        .set_compressed("players[0]", Bytes(852000, 0x11))
        .set("players[17]", qtx_pattern(5112, 10))
        .set("0x1a1a698[3][39]", qtx_pattern(33, 11))
        .set("local_b8", qtx_pattern(10, 12))
        .names(3, qtx_pattern(40, 13))
        .counted_blocks(3)
        .set("0x8eb8b0[0]", qtx_pattern(804, 14))
        .set_compressed("0x8eb8b0[2]", qtx_pattern(100, 15))
        .own(0)
        .own(2)
        .set("0x8ef380[0]", qtx_pattern(12, 16))
        .set_compressed("0x8ef380[2]", qtx_pattern(500, 17))
        .set("0x1c1e4c8", qtx_pattern(3, 18));
    return b;
}

TEST(QtxParse, ReadsEveryKindOfBlockInLayoutOrder) {
    const BuiltSave built = every_kind().build();
    auto save = QtxSave::parse(built.file);
    ASSERT_TRUE(save) << save.error().message;
    // Names, states, data, offsets and file lengths of every block, and the header.
    ASSERT_EQ(save->blocks.size(), built.save.blocks.size());
    // Fatal assertions stop at the first differing block. One wrong length would move the offsets
    // of the blocks after it, and thousands of follow-on failures would hide the cause.
    for (std::size_t i = 0; i < save->blocks.size(); ++i) {
        ASSERT_EQ(save->blocks[i], built.save.blocks[i]) << i << " " << built.save.blocks[i].name;
    }
    EXPECT_EQ(save->header_word, 0xA1B2C3D4u);
    EXPECT_EQ(save->header_byte, 0x7E);
    EXPECT_EQ(save->header_values, (std::array<std::uint16_t, 5>{1000, 1001, 1002, 1003, 1004}));
    EXPECT_EQ(save->version(), 1003);
    EXPECT_EQ(save->file_bytes, built.file);
    // 4 header fields + 4568 fixed + 3 counted + 2 owned.
    EXPECT_EQ(save->blocks.size(), 4u + 4568u + 3u + 2u);

    // The file lengths show the framing: an absent block is its zero length word (4), a stored
    // empty one adds the size word (8), 9 stored bytes take 17, and a raw field takes just its
    // data (12004). A file_length of 0 means the length is not checked, which is used for
    // compressed blocks, where it depends on the stream the builder made.
    const struct {
        const char* name;
        unsigned occurrence;
        BlockState state;
        std::size_t data;
        std::size_t file_length;
    } expected[] = {
        {"0x1ba4b68", 0, BlockState::Absent, 0, 4},
        {"0x1a72ff8[17]", 0, BlockState::Stored, 0, 8},
        {"0x1a48138[0]", 0, BlockState::Stored, 4, 16},  // L = 12, W = -4: 4 bytes skipped
        {"0xaf5d74[0]", 0, BlockState::Stored, 9, 17},
        {"0xaf5d74[0]", 1, BlockState::Compressed, 300, 0},
        {"players[0]", 0, BlockState::Compressed, 852000, 0},
        {"0x1be0b40", 0, BlockState::Raw, 12004, 12004},
        {"0x8eb8b0[1]", 0, BlockState::Absent, 0, 4},
        {"0x8ef380[2]", 0, BlockState::Compressed, 500, 0},
    };
    for (const auto& e : expected) {
        // The lookup uses the builder's blocks because it can ask for an occurrence; the loop
        // above has already shown them equal to the parsed ones.
        const SaveBlock& b = built.block(e.name, e.occurrence);
        EXPECT_EQ(b.state, e.state) << e.name;
        EXPECT_EQ(b.data.size(), e.data) << e.name;
        if (e.file_length) {
            EXPECT_EQ(b.file_length, e.file_length) << e.name;
        }
    }
    // The owned blocks follow their owner; the two occurrences of 0xaf5d74[0] frame 0xaf1aa8[0].
    const auto& blocks = save->blocks;
    // Finds the first block of a name, so for the repeated 0xaf5d74[0] it gives occurrence 0. That
    // is why the second occurrence is expected at + 2, with 0xaf1aa8[0] between them.
    auto at = [&](const std::string& name) {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i].name == name) return i;
        }
        return blocks.size();
    };
    // Slot 1 was not owned, and an unowned slot gets no block at all rather than an absent one. So
    // slot 2 comes directly after slot 0, and the next fixed block directly after slot 2.
    EXPECT_EQ(blocks[at("0x8ef338") + 1].name, "0x8ef380[0]");
    EXPECT_EQ(blocks[at("0x8ef338") + 2].name, "0x8ef380[2]");
    EXPECT_EQ(blocks[at("0x8ef338") + 3].name, "0xb9f6a8");
    EXPECT_EQ(blocks[at("0xaf5d74[0]") + 1].name, "0xaf1aa8[0]");
    EXPECT_EQ(blocks[at("0xaf5d74[0]") + 2].name, "0xaf5d74[0]");
}

TEST(QtxParse, OwnerSlotsAndNamesLimitFollowTheBlocksBefore) {
    // Only the owner bytes 0 and 8 set: blocks for slots 0 and 2; an owner block that ends
    // before a slot's byte gives that slot none.
    SaveBuilder b;
    // Slot k is decided by byte 4 * k of the owner: bytes 0 and 8 give slots 0 and 2, byte 4 is
    // zero and gives slot 1 nothing. The 9 shows that a nonzero value other than 1 counts too.
    // Twelve bytes end before the byte of slot 3, so no later slot has a block.
    Bytes owner(12, 0);
    owner[0] = 1;
    owner[8] = 9;
    owner[4] = 0;
    b.set("0x8ef338", owner).set("0x8ef380[0]", {1}).set("0x8ef380[2]", {2});
    auto save = QtxSave::parse(b.bytes());
    ASSERT_TRUE(save) << save.error().message;
    std::vector<std::string> owned;
    for (const auto& block : save->blocks) {
        if (block.name.starts_with("0x8ef380")) owned.push_back(block.name);
    }
    EXPECT_EQ(owned, (std::vector<std::string>{"0x8ef380[0]", "0x8ef380[2]"}));

    // "names" is limited by the value in "names.size" when that holds four bytes, else free.
    EXPECT_EQ(parse_error(SaveBuilder().set("names", Bytes(5000, 1)).bytes()), "parsed");
    // Two bytes are too few for a size word, so this value sets no limit and 5000 bytes pass. The
    // next two cases use a real limit of 1000: exactly 1000 bytes parse, 1001 do not.
    EXPECT_EQ(parse_error(SaveBuilder().set("names.size", {1, 2}).set("names", Bytes(5000, 1)).bytes()),
              "parsed");
    EXPECT_EQ(parse_error(SaveBuilder().names(1, Bytes(1000, 1)).bytes()), "parsed");
    const BuiltSave over = SaveBuilder().set("names.size", u32_bytes(1000)).set("names", Bytes(1001, 1)).build();
    EXPECT_EQ(parse_error(over.file),
              fmt::format("names at {:#x}: 1001 bytes for 1000", over.block("names").offset));
}

TEST(QtxEncode, StoredOnlySaveComesBackByteForByte) {
    SaveBuilder b;
    // Compressed and padded blocks must stay out of this save, since the encoder would write them
    // differently from the input. One absent block among the stored empty ones makes sure the two
    // forms are not merged: both hold no data, and only the state tells them apart.
    b.stored_empty_by_default()
        .header_word(7)
        .set("0xb5cb68", qtx_pattern(5520, 1))
        .set_absent("0x1ba4b68")
        .set("players[3]", qtx_pattern(852000, 2))
        .sized_raw(1, 0, 3)
        .names(2, qtx_pattern(17, 4))
        .counted_blocks(3)
        .own(1)
        .set("0x8ef380[1]", qtx_pattern(6, 5));
    const Bytes file = b.bytes();
    auto save = QtxSave::parse(file);
    ASSERT_TRUE(save) << save.error().message;
    auto out = save->encode();
    ASSERT_TRUE(out) << out.error().message;
    EXPECT_TRUE(*out == file);

    // Encodings of the empty forms: present and empty is 04 00 00 00 00 00 00 00, absent is
    // four zero bytes; a zero count is two zero bytes.
    const Bytes empty = SaveBuilder().stored_empty_by_default().bytes();
    auto empty_out = QtxSave::parse(empty)->encode();
    ASSERT_TRUE(empty_out);
    EXPECT_TRUE(*empty_out == empty);
    const Bytes absent = SaveBuilder().bytes();
    EXPECT_TRUE(*QtxSave::parse(absent)->encode() == absent);
    // The first block after the header starts here. Its stored empty form has length word 4,
    // because the length counts the size word, followed by size word 0; the absent form stops
    // after a zero length word.
    const std::size_t first = kSaveHeaderBytes;
    EXPECT_EQ(Bytes(empty.begin() + first, empty.begin() + first + 8), (Bytes{4, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(absent.begin() + first, absent.begin() + first + 4), (Bytes{0, 0, 0, 0}));
}

TEST(QtxEncode, CompressedAndPaddedBlocksComeBackStored) {
    const BuiltSave built = every_kind().build();
    auto save = QtxSave::parse(built.file);
    ASSERT_TRUE(save);
    auto out = save->encode();
    ASSERT_TRUE(out) << out.error().message;
    auto again = QtxSave::parse(*out);
    ASSERT_TRUE(again) << again.error().message;
    EXPECT_EQ(again->header_word, save->header_word);
    EXPECT_EQ(again->header_byte, save->header_byte);
    EXPECT_EQ(again->header_values, save->header_values);
    ASSERT_EQ(again->blocks.size(), save->blocks.size());
    // Blocks are compared field by field and not as a whole, because offsets and file lengths are
    // expected to change. The padded 0x1a48138[0], for instance, took 16 bytes and now takes 12:
    // its 4 data bytes stay and the 4 skipped ones are dropped.
    for (std::size_t i = 0; i < save->blocks.size(); ++i) {
        const SaveBlock& before = save->blocks[i];
        const SaveBlock& after = again->blocks[i];
        ASSERT_EQ(after.name, before.name);
        ASSERT_EQ(after.data, before.data) << before.name;
        // Compression is the only state that changes. Absent must stay absent and raw must stay
        // raw, since neither has the length and size words of a stored block.
        const BlockState expected = before.state == BlockState::Compressed ? BlockState::Stored : before.state;
        ASSERT_EQ(after.state, expected) << before.name;
        if (after.state == BlockState::Stored) {
            ASSERT_EQ(after.file_length, 8 + after.data.size());
        }
    }
    // Encoding what was read back is stable.
    EXPECT_TRUE(*again->encode() == *out);
}

TEST(QtxParse, RefusesDamagedFiles) {
    const BuiltSave base = SaveBuilder().set("0xb5cb68", qtx_pattern(10, 1)).build();
    // Offset of the block's length word; the size word is at + 4 and the 10 data bytes start at +
    // 8. A cut at + 2 leaves half a length word and is reported at the block itself. A cut at + 9
    // leaves the length word readable, so the failure is reported at + 4, where the counted part
    // begins.
    const std::size_t globals = base.block("0xb5cb68").offset;
    auto cut = [&](std::size_t n) { return Bytes(base.file.begin(), base.file.begin() + n); };
    // An expected offset can come from a plain default save because a block's position depends on
    // what stands before it, not on its own content. Where earlier content differs, as with a
    // nonzero count, the builder passed in must include it.
    auto offset_in = [](const SaveBuilder& b, const char* name) { return b.build().block(name).offset; };
    const std::size_t sized = base.block("0x1be0b40").offset;

    // One literal and one copy of 300 million bytes: about 40 bytes of stream.
    const Bytes bomb = testkit::LzWriter().literal(1).copy(1, 300000000).bytes();
    // The declared size matches what the stream unpacks to, 1 + 300000000 bytes, so the block is
    // consistent and has to be refused for its size alone.
    const auto bomb_block = encoded(static_cast<std::uint32_t>(4 + bomb.size()), 300000001, bomb);
    // The same block is placed once where no limit applies and once where the limit is 60 bytes.
    // The first must hit the 268435456-byte bound on the whole save, the second the block's own
    // limit, and the messages show which check answered.
    const SaveBuilder hostile_unlimited = SaveBuilder().set_verbatim("0x1ba4b68", bomb_block);
    const SaveBuilder hostile_limited = SaveBuilder().set_verbatim("0xae6de8", bomb_block);
    // The declared size is far above the bound for a whole save, yet the expected error is about
    // the stream. This fixes the order of the checks: a stream that cannot deliver its bytes is
    // reported as broken before the total is judged.
    const SaveBuilder hostile_broken = SaveBuilder().set_verbatim("0xb1f860", encoded(4 + 2, 0x7FFFFFFF, {0x82, 0}));
    const SaveBuilder counted_many = SaveBuilder().counted_blocks(3).trailing({});
    const BuiltSave counted_built = counted_many.build();
    // The counts says 3 but the file ends right after the count.
    Bytes counted_short(counted_built.file.begin(),
                        counted_built.file.begin() + static_cast<std::ptrdiff_t>(counted_built.block("0x8eb8b0[0]").offset));

    // Limits are tested in pairs, at the limit and one byte past it. 494 zero bytes leave one byte
    // for the two-byte value at 0x1ed (493), so that offset is named. In "stored shorter than it
    // says", length 6 leaves 2 body bytes while size word -4 promises 4. INT32_MIN promises 2^31
    // bytes, a count that does not fit a signed 32-bit integer, and must give the same error. A
    // length word of 2 cannot even cover the size word, so it has a message of its own.
    const struct {
        const char* what;
        Bytes file;
        std::string error;
    } cases[] = {
        {"494 bytes", Bytes(494, 0), "the file ends inside a block at 0x1ed"},
        {"100 bytes", Bytes(100, 0), "the file ends inside a block at 0x0"},
        {"inside a length word", cut(globals + 2), fmt::format("the file ends inside a block at {:#x}", globals)},
        {"inside a body", cut(globals + 9), fmt::format("the file ends inside a block at {:#x}", globals + 4)},
        // The sized field's head is two u16 reads: a cut inside x names x, a cut inside y names y.
        {"sized field cut inside x", cut(sized + 1), fmt::format("the file ends inside a block at {:#x}", sized)},
        {"sized field cut inside y", cut(sized + 3), fmt::format("the file ends inside a block at {:#x}", sized + 2)},
        {"counted blocks missing", counted_short,
         fmt::format("the file ends inside a block at {:#x}", counted_short.size())},
        {"version 49", SaveBuilder().version(49).bytes(), "version 49, older than the original loads"},
        {"version 50", SaveBuilder().version(50).bytes(), "parsed"},
        {"one byte left over", SaveBuilder().trailing({0}).bytes(),
         fmt::format("1 bytes left over at {:#x}", SaveBuilder().bytes().size())},
        {"stored over its limit", SaveBuilder().set("0xae6de8", Bytes(61, 1)).bytes(),
         fmt::format("0xae6de8 at {:#x}: 61 bytes for 60", offset_in(SaveBuilder(), "0xae6de8"))},
        {"stored at its limit", SaveBuilder().set("0xae6de8", Bytes(60, 1)).bytes(), "parsed"},
        {"compressed over its limit", SaveBuilder().set_compressed("players[17]", Bytes(5113, 1)).bytes(),
         fmt::format("players[17] at {:#x}: 5113 bytes for 5112", offset_in(SaveBuilder(), "players[17]"))},
        {"compressed at its limit", SaveBuilder().set_compressed("players[17]", Bytes(5112, 1)).bytes(), "parsed"},
        {"player block 0 over", SaveBuilder().set_compressed("players[0]", Bytes(852001, 1)).bytes(),
         fmt::format("players[0] at {:#x}: 852001 bytes for 852000", offset_in(SaveBuilder(), "players[0]"))},
        {"counted block over", SaveBuilder().counted_blocks(1).set("0x8eb8b0[0]", Bytes(805, 1)).bytes(),
         fmt::format("0x8eb8b0[0] at {:#x}: 805 bytes for 804",
                     offset_in(SaveBuilder().counted_blocks(1), "0x8eb8b0[0]"))},
        {"stored shorter than it says", SaveBuilder().set_verbatim("0xb5cb68", encoded(6, -4, {1, 2})).bytes(),
         fmt::format("stored block at {:#x} shorter than it says", globals)},
        {"stored size word of -2^31", SaveBuilder().set_verbatim("0xb5cb68", encoded(8, INT32_MIN, {1, 2, 3, 4})).bytes(),
         fmt::format("stored block at {:#x} shorter than it says", globals)},
        {"no length word", SaveBuilder().set_verbatim("0xb5cb68", {2, 0, 0, 0, 9, 9}).bytes(),
         "block without a length word"},
        {"length past the end", SaveBuilder().set_verbatim("0x1c1e4c8", {0xFF, 0xFF, 0xFF, 0xFF}).bytes(),
         fmt::format("the file ends inside a block at {:#x}", offset_in(SaveBuilder(), "0x1c1e4c8") + 4)},
        {"stream ends early", SaveBuilder().set_verbatim("0xb5cb68", encoded(5, 1, {0x82})).bytes(),
         fmt::format("block at {:#x}: chunk ends early", globals)},
        {"copy before the chunk", SaveBuilder().set_verbatim("0xb5cb68", encoded(6, 1, {0x01, 0x00})).bytes(),
         fmt::format("block at {:#x}: copy from before the chunk", globals)},
        // Sizes a few stream bytes can declare are refused before anything is allocated.
        {"2 GB in a limited block", hostile_limited.bytes(),
         fmt::format("0xae6de8 at {:#x}: 300000001 bytes for 60", offset_in(SaveBuilder(), "0xae6de8"))},
        {"2 GB, stream broken", hostile_broken.bytes(),
         fmt::format("block at {:#x}: chunk ends early", offset_in(SaveBuilder(), "0xb1f860"))},
        {"2 GB in an unlimited block", hostile_unlimited.bytes(),
         fmt::format("block at {:#x}: the save unpacks to more than 268435456 bytes", kSaveHeaderBytes)},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_error(c.file), c.error) << c.what;
}

// The rows in the table follow one rule: with x = 0 the field is its 4-byte head, otherwise it is
// 4 + 4000 * (y + 1) bytes. So x = 1, y = 2 gives 12004 and x = 3, y = 0 gives 4004; beyond being
// nonzero, x does not affect the size.
TEST(QtxParse, SizedFieldTakesItsSizeFromItsHead) {
    // x = 0: four bytes whatever y says; x = 1, y = 2: 12004 bytes.
    for (auto [x, y, size] : {std::tuple{0, 77, 4}, std::tuple{1, 2, 12004}, std::tuple{3, 0, 4004}}) {
        SaveBuilder b;
        Bytes field(static_cast<std::size_t>(size), 0xAB);
        le::put_u16(field.data(), static_cast<std::uint16_t>(x));
        le::put_u16(field.data() + 2, static_cast<std::uint16_t>(y));
        b.set_raw("0x1be0b40", field);
        // A clean parse already says much about the size: raw fields carry no length, so taking
        // too many or too few bytes here would make the following blocks start in the wrong place.
        auto save = QtxSave::parse(b.bytes());
        ASSERT_TRUE(save) << save.error().message;
        EXPECT_EQ(b.build().block("0x1be0b40").data, field);
        for (const auto& block : save->blocks) {
            if (block.name == "0x1be0b40") {
                EXPECT_EQ(block.data, field);
            }
        }
    }
}

// The held data of a raw field may run past the length the layout gives it (the sized field
// keeps its rows when its count goes to 0): the file takes only that length, so it reads back.
// A field holding fewer bytes than its length cannot be written.
TEST(QtxEncode, RawFieldsAreWrittenAtTheLengthTheLayoutGives) {
    // `size` is independent of x and y so that a field can hold more or fewer bytes than its head
    // calls for. It must be at least 4, because the two words are written without a check.
    const auto sized = [](std::uint16_t x, std::uint16_t y, std::size_t size) {
        Bytes field(size, 0xAB);
        le::put_u16(field.data(), x);
        le::put_u16(field.data() + 2, y);
        return field;
    };
    // `written` is the length that the head or the layout gives, not the length held. For "one row
    // block of two", y = 0 calls for 4004 bytes while 8004 are held, so the second 4000 must not
    // reach the file.
    const struct {
        const char* what;
        std::string name;
        Bytes held;
        std::size_t written;
    } cut[] = {
        {"deals cleared, rows kept", "0x1be0b40", sized(0, 0, 4004), 4},
        {"deals cleared, y kept", "0x1be0b40", sized(0, 2, 12004), 4},
        {"one row block of two", "0x1be0b40", sized(1, 0, 8004), 4004},
        {"fixed field", "0xbdee80", qtx_pattern(10584 + 5, 3), 10584},
        {"header field", "0x1b990d8[2]", qtx_pattern(121, 1), 120},
    };
    for (const auto& c : cut) {
        QtxSave save = SaveBuilder().save();
        for (auto& b : save.blocks) {
            if (b.name == c.name) b.data = c.held;
        }
        // The expected file is built from the leading bytes alone. Equality then shows both that
        // the surplus was cut from the end and that the block after the field starts where it
        // should.
        const Bytes kept(c.held.begin(), c.held.begin() + static_cast<std::ptrdiff_t>(c.written));
        auto out = save.encode();
        ASSERT_TRUE(out) << c.what << ": " << out.error().message;
        EXPECT_TRUE(*out == SaveBuilder().set_raw(c.name, kept).bytes()) << c.what;
        auto checked = save.encode_checked();
        ASSERT_TRUE(checked) << c.what << ": " << checked.error().message;
        EXPECT_TRUE(*checked == *out) << c.what;
    }

    // A short field cannot be padded silently, so encoding fails and names both lengths: x = 2, y
    // = 1 calls for 8004 bytes and 4004 are held. With 3 bytes the head itself is incomplete and
    // no length can be worked out, hence the separate message.
    const struct {
        const char* what;
        std::string name;
        Bytes held;
        std::string error;
    } short_fields[] = {
        {"fixed field", "0xbdee80", qtx_pattern(10583, 3), "0xbdee80: 10583 bytes for a field of 10584"},
        {"sized field", "0x1be0b40", sized(2, 1, 4004), "0x1be0b40: 4004 bytes for a field of 8004"},
        {"sized field without its words", "0x1be0b40", {0, 0, 0},
         "0x1be0b40: 3 bytes, without the two words that size it"},
    };
    for (const auto& c : short_fields) {
        QtxSave save = SaveBuilder().save();
        for (auto& b : save.blocks) {
            if (b.name == c.name) b.data = c.held;
        }
        auto out = save.encode();
        ASSERT_FALSE(out) << c.what;
        EXPECT_EQ(out.error(), invalid_data(c.error)) << c.what;
        EXPECT_FALSE(save.encode_checked()) << c.what;
    }
}

// The checked encoding gives what `encode` gives when the bytes read back; when they do not
// (a block past its limit, a names list longer than its size says), it names the block.
TEST(QtxEncode, CheckedBytesReadBackOrNameTheBlockThatDoesNot) {
    const QtxSave good = every_kind().save();
    auto plain = good.encode();
    auto checked = good.encode_checked();
    ASSERT_TRUE(plain && checked) << checked.error().message;
    EXPECT_TRUE(*checked == *plain);

    // Returns a copy of `good` with one block's data replaced. An absent block is also turned into
    // a stored one; otherwise it would still be written as four zero bytes and the new data would
    // never reach the file. The name should occur once, as the data is moved into the first match.
    const auto with = [&](const std::string& name, Bytes data) {
        QtxSave save = good;
        for (auto& b : save.blocks) {
            if (b.name == name) {
                b.data = std::move(data);
                if (b.state == BlockState::Absent) b.state = BlockState::Stored;
            }
        }
        return save;
    };
    // Each case leaves the limit alone and goes one byte past it. The names list was built with 40
    // bytes and its size block still says so, so 41 bytes no longer fit. The expected texts stop
    // before the offset, which depends on the blocks ahead.
    const struct {
        const char* what;
        QtxSave save;
        std::string error;
    } cases[] = {
        {"limited block past its limit", with("0xae6de8", Bytes(61, 1)), "0xae6de8 does not read back: 0xae6de8 at "},
        {"names past their size", with("names", qtx_pattern(41, 13)), "names does not read back: names at "},
        {"counted block past 804", with("0x8eb8b0[1]", Bytes(805, 2)), "0x8eb8b0[1] does not read back: 0x8eb8b0[1] at "},
        {"last player block past its records", with("players[17]", Bytes(5113, 3)),
         "players[17] does not read back: players[17] at "},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.save.encode()) << c.what;  // the writer applies no limit
        auto r = c.save.encode_checked();
        ASSERT_FALSE(r) << c.what;
        EXPECT_EQ(r.error().kind, ErrorKind::InvalidData) << c.what;
        // `rfind(text, 0)` looks only at position 0, so this is a starts-with test: the block's
        // name and the reason must match, the offset after them is free.
        EXPECT_EQ(r.error().message.rfind(c.error, 0), 0u) << c.what << ": " << r.error().message;
    }
}

TEST(QtxRead, PrefixesParseErrorsWithThePath) {
    testkit::ScratchDir dir;
    const BuiltSave good = every_kind().build();
    const auto good_path = dir.write("saves/good.qtx", good.file);
    auto save = QtxSave::read(good_path);
    ASSERT_TRUE(save) << save.error().message;
    EXPECT_EQ(save->blocks, good.save.blocks);

    const auto bad_path = dir.write("saves/bad.qtx", SaveBuilder().version(3).bytes());
    auto bad = QtxSave::read(bad_path);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(),
              invalid_data(fmt::format("{}: version 3, older than the original loads", files::display(bad_path))));

    // File errors pass unchanged: no path in front, the system's own kind and text.
    auto missing = QtxSave::read(dir.path() / "saves" / "none.qtx");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);
    // The expected error is taken from reading the same missing path directly, so the test does
    // not depend on the wording of the system it runs on.
    EXPECT_EQ(missing.error(), files::read_file(dir.path() / "saves" / "none.qtx").error());
}

TEST(QtxEncode, RefusesBlockListsTheLayoutCannotPlace) {
    const QtxSave base = SaveBuilder().counted_blocks(2).save();

    QtxSave extra = base;
    extra.blocks.push_back(SaveBlock{BlockState::Stored, "0xdead", {1}, 0, 0});
    QtxSave swapped = base;
    // Entries 0 to 3 are the raw header fields and 4 is 0x1ba4b68, so 5 and 6 are 0xb5cb68 and
    // 0xb1f860. The encoder walks the list in layout order and reports the first place where the
    // names differ.
    std::swap(swapped.blocks[5], swapped.blocks[6]);
    QtxSave missing = base;
    missing.blocks.pop_back();
    QtxSave counted_gap = base;  // "0x8eb8b0[1]" renamed: the count stops at 1
    for (auto& b : counted_gap.blocks) {
        if (b.name == "0x8eb8b0[1]") b.name = "0x8eb8b0[7]";
    }
    QtxSave no_header = base;
    no_header.blocks.erase(no_header.blocks.begin());

    // Three kinds of refusal are told apart: a name that differs from the one the layout expects
    // next, a list that ends before the layout does, and a block left after the layout is
    // complete. In the counted gap, [0] is counted, [7] does not continue the run, and so it is
    // compared with the block that follows the counted ones.
    const struct {
        const char* what;
        const QtxSave& save;
        std::string error;
    } cases[] = {
        {"extra block", extra, "0xdead: a block the layout has no place for"},
        {"swapped blocks", swapped, "0xb1f860 where the layout has 0xb5cb68"},
        {"missing last block", missing, "no block 0x1c1e4c8"},
        {"counted gap", counted_gap, "0x8eb8b0[7] where the layout has 0x1c53cc8"},
        {"no header field", no_header, "0x1b990d8[1] where the layout has 0x1b990d8[0]"},
    };
    for (const auto& c : cases) {
        auto r = c.save.encode();
        ASSERT_FALSE(r) << c.what;
        EXPECT_EQ(r.error(), invalid_data(c.error)) << c.what;
    }

    // The counted blocks are written with their count: 2, then none.
    auto out = base.encode();
    ASSERT_TRUE(out);
    EXPECT_TRUE(*out == SaveBuilder().counted_blocks(2).bytes());
}

TEST(QtxEncode, CountedBlocksBeyondAU16CountAreRefusedNotWrapped) {
    // 65535 counted blocks read and write back; a 65536th has no place (its count would wrap
    // to 0 and the file would read back as something else).
    const BuiltSave built = SaveBuilder().counted_blocks(65535).build();
    auto save = QtxSave::parse(built.file);
    ASSERT_TRUE(save) << save.error().message;
    auto out = save->encode();
    ASSERT_TRUE(out) << out.error().message;
    EXPECT_TRUE(*out == built.file);

    QtxSave over = built.save;
    std::size_t last = 0;
    // The additional block has to go directly after [65534], the last counted one, so that it
    // continues the run without a gap. Anywhere else it would be refused for being out of order,
    // and the count limit would not be tested.
    for (std::size_t i = 0; i < over.blocks.size(); ++i) {
        if (over.blocks[i].name == "0x8eb8b0[65534]") last = i;
    }
    over.blocks.insert(over.blocks.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                       SaveBlock{BlockState::Absent, "0x8eb8b0[65535]", {}, 0, 0});
    auto refused = over.encode();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), invalid_data("0x8eb8b0[65535] where the layout has 0x1c53cc8"));
}

// Copies share their bytes until one of them changes them; the change is that holder's alone.
TEST(BlockBytes, CopiesShareUntilOneChanges) {
    const BlockBytes original = Bytes{1, 2, 3};
    BlockBytes copy = original;
    EXPECT_TRUE(copy.shares_with(original));

    // edit() gives a holder its own bytes first if they are shared, and then returns them for
    // writing. After this line both `copy` and `original` are sole holders.
    copy.edit()[0] = 9;
    EXPECT_FALSE(copy.shares_with(original));
    EXPECT_EQ(original, (Bytes{1, 2, 3}));
    EXPECT_EQ(copy, (Bytes{9, 2, 3}));

    // The sole holder changes its bytes in place; a copy made after sees the change, and a
    // change made after that is not seen by the copy.
    std::uint8_t* const own = copy.edit().data();
    copy.edit()[1] = 8;
    EXPECT_EQ(copy.edit().data(), own);
    const BlockBytes later = copy;
    copy.edit()[2] = 7;
    EXPECT_EQ(later, (Bytes{9, 8, 3}));
    EXPECT_EQ(copy, (Bytes{9, 8, 7}));

    // No bytes: empty, and bytes of its own once changed.
    BlockBytes none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none, BlockBytes(Bytes{}));
    none.edit().push_back(5);
    EXPECT_EQ(none, (Bytes{5}));
}

// A save and its copy share every block; encoding either gives the same file, and a change to
// a block of the copy leaves the original's file as it was.
TEST(BlockBytes, ChangingACopiedSaveLeavesTheOriginal) {
    SaveBuilder b;
    b.set("0xb5cb68", qtx_pattern(300, 4)).set_compressed("players[2]", qtx_pattern(5000, 9));
    auto save = QtxSave::parse(b.bytes());
    ASSERT_TRUE(save) << save.error().message;
    const auto before = save->encode();
    ASSERT_TRUE(before);

    QtxSave copy = *save;
    for (std::size_t k = 0; k < save->blocks.size(); ++k) {
        // Blocks without data have no bytes to share, so only the filled ones are asked.
        if (!save->blocks[k].data.empty()) {
            EXPECT_TRUE(copy.blocks[k].data.shares_with(save->blocks[k].data));
        }
    }
    EXPECT_EQ(copy.encode().value(), *before);

    for (auto& block : copy.blocks) {
        // XOR with 0xFF changes the byte whatever its value was, so the copy's file must differ.
        // Index 4999 is the last of the block's 5000 bytes. The block was read from compressed
        // form but is encoded as stored, so the changed byte goes into the file as it is.
        if (block.name == "players[2]") block.data.edit()[4999] ^= 0xFF;
    }
    EXPECT_EQ(save->encode().value(), *before);
    EXPECT_NE(copy.encode().value(), *before);
}

}  // namespace
}  // namespace qz
