/*
 * Walks one constant table to read the blocks of a savegame onto a cursor's list, and walks the
 * same table to write them from a writer's list. Repeat entries recurse into sub-tables and push
 * their index on a shared stack, from which the names of indexed blocks are built. Both walks have
 * to form the same names in the same order, so a change to a kind belongs in both switches. Some
 * kinds depend on data as well as on the table: a size or count read just before, or the bytes of
 * the preceding block.
 */
#include "qz_files/save_layout.hpp"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "qz_files/le.hpp"

namespace qz {
namespace {

// These helpers set only the fields their kind uses and leave the others at their defaults. A
// depth of 0 names the block by its address alone, which suits top-level entries; inside a Repeat
// the depth tells how many indexes the name shows.
constexpr LayoutEntry block(std::uint32_t address, std::uint8_t depth = 0) {
    LayoutEntry e;
    e.kind = LayoutKind::Block;
    e.address = address;
    e.depth = depth;
    return e;
}
// Takes no depth, so the name is the bare address. Inside a Repeat, each pass would give the same
// name.
constexpr LayoutEntry limited(std::uint32_t address, std::uint32_t limit) {
    LayoutEntry e;
    e.kind = LayoutKind::Limited;
    e.address = address;
    e.limit = limit;
    return e;
}
// Named like a block but of fixed size; with depth 0, as in entries 60, 61 and 90, no index
// appears in the name.
constexpr LayoutEntry indexed_raw(std::uint32_t address, std::uint32_t size, std::uint8_t depth) {
    LayoutEntry e;
    e.kind = LayoutKind::IndexedRaw;
    e.address = address;
    e.depth = depth;
    e.size = size;
    return e;
}
constexpr LayoutEntry raw_field(std::uint32_t address, std::uint32_t size) {
    LayoutEntry e;
    e.kind = LayoutKind::RawField;
    e.address = address;
    e.size = size;
    return e;
}
// The entry keeps only a view of the name, so the text must outlive the table; string literals do.
constexpr LayoutEntry local(std::string_view name, std::uint32_t limit) {
    LayoutEntry e;
    e.kind = LayoutKind::Local;
    e.limit = limit;
    e.name = name;
    return e;
}
// The entries are held as a span and not copied, so a sub-table needs static storage and must be
// defined before the table that refers to it.
constexpr LayoutEntry repeat(std::uint32_t count, std::span<const LayoutEntry> entries) {
    LayoutEntry e;
    e.kind = LayoutKind::Repeat;
    e.count = count;
    e.entries = entries;
    return e;
}
constexpr LayoutEntry players() { LayoutEntry e;
    e.kind = LayoutKind::Players;
    return e; }
constexpr LayoutEntry names() { LayoutEntry e;
    e.kind = LayoutKind::Names;
    return e; }
// No size is stored, since it follows from the field's first four bytes when the save is read.
constexpr LayoutEntry sized_raw(std::uint32_t address) {
    LayoutEntry e;
    e.kind = LayoutKind::SizedRaw;
    e.address = address;
    return e;
}
constexpr LayoutEntry counted_blocks(std::uint32_t address) {
    LayoutEntry e;
    e.kind = LayoutKind::CountedBlocks;
    e.address = address;
    return e;
}
// Must directly follow its owner block in the table, because both walks take the block just before
// this entry as the owner.
constexpr LayoutEntry owned_blocks(std::uint32_t address) {
    LayoutEntry e;
    e.kind = LayoutKind::OwnedBlocks;
    e.address = address;
    return e;
}

// Sub-tables of the repeated entries, named after the top-level entry that holds them. Inside
// them "i" is the outer index and "j" the inner one.

// Twice 0xaf5d74[i]: the classic program writes that array twice per index, both are kept.
constexpr LayoutEntry kEntry5[] = {
    block(0xae6e50, 1), block(0xae7b98, 1), block(0xae88e0, 1), block(0xae9088, 1),
    block(0xae9830, 1), block(0xaea1b8, 1), block(0xaeab40, 1), block(0xaeb4c8, 1),
    block(0xaec210, 1), block(0xaec9b8, 1), block(0xaed340, 1), block(0xaee380, 1),
    block(0xaeeee8, 1), block(0xaefa50, 1), block(0xaf0798, 1), block(0xaf1120, 1),
    block(0xaf5d74, 1), block(0xaf1aa8, 1), block(0xaf5d74, 1), block(0xb0affc, 1),
};
constexpr LayoutEntry kEntry6[] = {
    block(0xaf2868, 1), block(0xaf2fac, 1), block(0xaf3948, 1), block(0xaf408c, 1),
    block(0xaf47d0, 1), block(0xaf4f14, 1), block(0xaf7450, 1), block(0xaf85bc, 1),
    block(0xaf9660, 1), block(0xafc130, 1), block(0xb08364, 1),
};
constexpr LayoutEntry kEntry15[] = {
    indexed_raw(0x1bdd6b8, 24, 1), block(0x1c26dd8, 1), block(0x1bdd618, 1),
};
constexpr LayoutEntry kEntry21[] = {block(0x1a72ff8, 1)};
constexpr LayoutEntry kEntry22[] = {block(0x1a48138, 1)};
constexpr LayoutEntry kEntry23[] = {block(0x1a3af38, 1)};
constexpr LayoutEntry kEntry26[] = {block(0x1a28dd8, 1)};
constexpr LayoutEntry kEntry27[] = {block(0x1a09d48, 1), block(0x1a06008, 1)};
constexpr LayoutEntry kEntry28Inner[] = {block(0x1a1a698, 2)};
// One pass gives a block of its own and then 40 inner ones: 0x19f7fd0[0], 0x1a1a698[0][0] to
// 0x1a1a698[0][39], then 0x19f7fd0[1]. The five passes of entry 28 make 5 * 41 = 205 blocks.
constexpr LayoutEntry kEntry28[] = {block(0x19f7fd0, 1), repeat(40, kEntry28Inner)};
constexpr LayoutEntry kEntry29[] = {
    block(0xa62578, 1), block(0xa58078, 1), block(0xa4de58, 1), block(0xa4d0f8, 1),
    block(0xa53e38, 1), block(0xa52568, 1), block(0xa51ea8, 1), block(0x1c39620, 1),
    block(0x1c2f030, 1), block(0xa55978, 1), block(0xa55708, 1), block(0xa50028, 1),
    block(0x1ba7b28, 1), block(0xa32860, 1),
};
constexpr LayoutEntry kEntry32[] = {block(0xbe3920, 1)};
constexpr LayoutEntry kEntry33[] = {block(0xbe17f8, 1)};
constexpr LayoutEntry kEntry34[] = {block(0x8e27a0, 1), block(0x8e2490, 1)};
constexpr LayoutEntry kEntry40[] = {block(0x1ba5390, 1), block(0x1ba5148, 1), block(0xb77500, 1)};
constexpr LayoutEntry kEntry46[] = {block(0x19f4ed8, 1)};
constexpr LayoutEntry kEntry49[] = {block(0xb71b48, 1)};
constexpr LayoutEntry kEntry68[] = {block(0xa9d660, 1), block(0xa81678, 1)};
constexpr LayoutEntry kEntry79[] = {block(0x1c67ce0, 1), block(0x8ed3e0, 1)};
constexpr LayoutEntry kEntry84[] = {block(0x8dc6e0, 1)};
constexpr LayoutEntry kEntry85[] = {block(0x8dd4c8, 1)};
constexpr LayoutEntry kEntry87Inner[] = {block(0x1a2c2f8, 2)};
// The outer level has no block of its own; entry 87 gives 21 * 12 = 252 blocks, from
// 0x1a2c2f8[0][0] to 0x1a2c2f8[20][11].
constexpr LayoutEntry kEntry87[] = {repeat(12, kEntry87Inner)};

// The order here is the order in the file. Inserting, removing or moving an entry shifts the
// meaning of what follows it, and existing saves would no longer line up with the names. The
// number before an entry is its position counted from 1 and matches the number in the name of its
// sub-table.
constexpr LayoutEntry kSaveLayout[] = {
    /*  1 */ block(0x1ba4b68),
    /*  2 */ block(0xb5cb68),
    /*  3 */ limited(0xb1f860, 250628),
    /*  4 */ limited(0xb0b6b8, 82340),
    /*  5 */ repeat(10, kEntry5),
    /*  6 */ repeat(5, kEntry6),
    /*  7 */ block(0xaf723c),
    /*  8 */ block(0xb06cd8),
    /*  9 */ block(0xb07558),
    /* 10 */ block(0xb07ff0),
    /* 11 */ block(0xb06bb4),
    /* 12 */ block(0xb06a90),
    /* 13 */ block(0xb0a088),
    /* 14 */ block(0xb080d8),
    /* 15 */ repeat(4, kEntry15),
    /* 16 */ limited(0x89dcc0, 4),
    /* 17 */ limited(0x89dcc4, 4),
    /* 18 */ limited(0xae6de8, 60),
    /* 19 */ limited(0xae6dd4, 12),
    /* 20 */ players(),
    /* 21 */ repeat(492, kEntry21),
    /* 22 */ repeat(268, kEntry22),
    /* 23 */ repeat(224, kEntry23),
    /* 24 */ block(0xa6d348),
    /* 25 */ block(0xa75968),
    /* 26 */ repeat(40, kEntry26),
    /* 27 */ repeat(10, kEntry27),
    /* 28 */ repeat(5, kEntry28),
    /* 29 */ repeat(4, kEntry29),
    /* 30 */ limited(0xb68ea8, 36000),
    /* 31 */ limited(0xb628d8, 26060),
    /* 32 */ repeat(1500, kEntry32),
    /* 33 */ repeat(101, kEntry33),
    /* 34 */ repeat(5, kEntry34),
    /* 35 */ limited(0x8e1d88, 1800),
    /* 36 */ limited(0x8e0f78, 3600),
    /* 37 */ block(0x8e91e0),
    /* 38 */ block(0x8e8940),
    /* 39 */ block(0x8e7c88),
    /* 40 */ repeat(5, kEntry40),
    /* 41 */ block(0x1ba7488),
    /* 42 */ block(0x1c51940),
    /* 43 */ block(0x1c4be78),
    /* 44 */ limited(0x1bab640, 420),
    /* 45 */ limited(0x1bab498, 420),
    /* 46 */ repeat(241, kEntry46),
    /* 47 */ block(0x1c5c468),
    /* 48 */ block(0xb77338),
    /* 49 */ repeat(268, kEntry49),
    /* 50 */ block(0x1c49278),
    /* 51 */ block(0x1c54000),
    /* 52 */ block(0x1c53ee8),
    /* 53 */ block(0x1c53d98),
    /* 54 */ block(0xbde1a8),
    /* 55 */ names(),
    /* 56 */ block(0x1ba0438),
    /* 57 */ block(0xa2e420),
    /* 58 */ limited(0xb620ec, 16),
    /* 59 */ sized_raw(0x1be0b40),
    /* 60 */ indexed_raw(0xbdee80, 10584, 0),
    /* 61 */ indexed_raw(0xbded80, 220, 0),
    /* 62 */ block(0x1c44370),
    /* 63 */ limited(0xae6e34, 4),
    /* 64 */ block(0xa2e0d8),
    /* 65 */ limited(0x1ba9f38, 660),
    /* 66 */ block(0x1c53b88),
    /* 67 */ block(0x1c53a48),
    /* 68 */ repeat(117, kEntry68),
    /* 69 */ block(0xa7c240),
    /* 70 */ block(0x1ba07c0),
    /* 71 */ block(0xae5b18),
    /* 72 */ local("local_b8", 10),
    /* 73 */ local("local_a8", 138),
    /* 74 */ block(0x1baa1e0),
    /* 75 */ limited(0x1b9ffc8, 1128),
    /* 76 */ counted_blocks(kCountedAddress),
    /* 77 */ limited(0x1c53cc8, 202),
    /* 78 */ block(0xb9f8f8),
    /* 79 */ repeat(4, kEntry79),
    /* 80 */ block(0x1c65e88),
    /* 81 */ block(0x1c645d8),
    /* 82 */ block(0x1c68450),
    /* 83 */ block(0x8be408),
    /* 84 */ repeat(4, kEntry84),
    /* 85 */ repeat(268, kEntry85),
    /* 86 */ raw_field(0x1ba06d0, 234),
    /* 87 */ repeat(21, kEntry87),
    /* 88 */ block(kOwnerAddress),
    /* 89 */ owned_blocks(kOwnedAddress),
    /* 90 */ indexed_raw(0xb9f6a8, 432, 0),
    /* 91 */ block(0x1baf6f0),
    /* 92 */ block(0x1c46f48),
    /* 93 */ block(0x1c45838),
    /* 94 */ block(0x1c449f8),
    /* 95 */ block(0x1c44700),
    /* 96 */ block(0x8eabe8),
    /* 97 */ block(0xa3b640),
    /* 98 */ block(0xb9f028),
    /* 99 */ block(0x1c1e4c8),
};
// Catches an entry lost or added by accident; it does not notice two that were swapped.
static_assert(std::size(kSaveLayout) == 99);

// The limit of player block k: min(n, 1000) records of 852 bytes, n the slots not yet covered.
std::uint32_t player_block_limit(unsigned k) {
    // Blocks 0 to 16 may hold 1000 * 852 = 852000 bytes. Block 17 covers the 17006 - 17000 = 6
    // slots left, so 5112 bytes. k must stay below kPlayerBlocks, as the unsigned subtraction
    // would wrap at 18.
    const auto left = static_cast<std::uint32_t>(kPlayerSlots - 1000 * k);
    return std::min<std::uint32_t>(left, 1000) * kPlayerBlockBytes;
}

// An owner slot k has a block when the owner's data reaches byte 4k and that byte is set.
bool owner_slot_set(const std::vector<std::uint8_t>& owner, unsigned k) {
    // The size test comes first so that short owner data counts as unset instead of being read
    // past its end; slot 9 needs at least 37 bytes. Only the first byte of each group of four is
    // looked at.
    return owner.size() > 4 * k && owner[4 * k] != 0;
}

std::string hex_name(std::uint32_t address) { return fmt::format("{:#x}", address); }

// Takes the index directly, for blocks numbered by a count in the file rather than by a Repeat on
// the stack.
std::string indexed_name(std::uint32_t address, std::size_t i) {
    return fmt::format("{:#x}[{}]", address, i);
}

}  // namespace

std::string block_name(std::uint32_t address, unsigned depth, std::span<const std::uint32_t> stack) {
    std::string name = hex_name(address);
    // span::last requires no more elements than there are, so the depth is capped at the stack's
    // size. With the stack {3, 39}, depth 1 appends "[39]" and depth 2 appends "[3][39]".
    const std::size_t n = std::min<std::size_t>(depth, stack.size());
    for (std::uint32_t index : stack.last(n)) fmt::format_to(std::back_inserter(name), "[{}]", index);
    return name;
}

std::span<const LayoutEntry> SaveLayout::entries() { return kSaveLayout; }

Result<void> SaveLayout::read_blocks(SaveCursor& cursor, std::span<const LayoutEntry> entries,
                                     IndexStack& stack) {
    for (const LayoutEntry& e : entries) {
        switch (e.kind) {
        case LayoutKind::Block:
            // Passes no limit, as the table knows none for this kind.
            QZ_TRY_VOID(cursor.block(block_name(e.address, e.depth, stack), std::nullopt));
            break;
        case LayoutKind::Limited:
            QZ_TRY_VOID(cursor.block(hex_name(e.address), e.limit));
            break;
        case LayoutKind::IndexedRaw:
            QZ_TRY_VOID(cursor.raw_field(block_name(e.address, e.depth, stack), e.size));
            break;
        case LayoutKind::RawField:
            QZ_TRY_VOID(cursor.raw_field(hex_name(e.address), e.size));
            break;
        case LayoutKind::Local:
            QZ_TRY_VOID(cursor.block(std::string(e.name), e.limit));
            break;
        case LayoutKind::Repeat:
            for (std::uint32_t i = 0; i < e.count; ++i) {
                stack.push_back(i);
                auto r = read_blocks(cursor, e.entries, stack);
                // The index is popped before the result is checked, so the caller gets the stack
                // back as it was on failure too.
                stack.pop_back();
                if (!r) return std::move(r).error();
            }
            break;
        case LayoutKind::Players:
            for (unsigned k = 0; k < kPlayerBlocks; ++k) {
                QZ_TRY_VOID(cursor.block(fmt::format("players[{}]", k), player_block_limit(k)));
            }
            break;
        case LayoutKind::Names: {
            // The three blocks depend on their order: the data of "names.size" gives the limit for
            // "names" and so has to be read before it.
            QZ_TRY_VOID(cursor.block("names.count", 4));
            auto size = cursor.block("names.size", 4);
            if (!size) return std::move(size).error();
            std::optional<std::uint32_t> limit;
            // Size data shorter than four bytes holds no u32; "names" is then read without a limit
            // instead of failing here.
            if ((*size)->data.size() >= 4) limit = le::u32((*size)->data.data());
            QZ_TRY_VOID(cursor.block("names", limit));
            break;
        }
        case LayoutKind::SizedRaw: {
            // x and y belong to the field itself: look at them, then read from where x began.
            // Two reads of a u16 each, so that a file ending after x reports where y began.
            const std::size_t begin = cursor.position;
            auto x_bytes = cursor.take(2);
            if (!x_bytes) return std::move(x_bytes).error();
            auto y_bytes = cursor.take(2);
            if (!y_bytes) return std::move(y_bytes).error();
            cursor.position = begin;
            const std::uint16_t x = le::u16(x_bytes->data());
            const std::uint16_t y = le::u16(y_bytes->data());
            // The length counts the four bytes just looked at, which is why the position was set
            // back. With x = 0 the field is those 4 bytes alone; with x = 1 and y = 2 it is 4004 +
            // 8000 = 12004 bytes.
            QZ_TRY_VOID(cursor.raw_field(hex_name(e.address), sized_raw_length(x, y)));
            break;
        }
        case LayoutKind::CountedBlocks: {
            // The count is taken straight from the file and gets no block of its own, so the
            // writing walk has to find it again from the block names. A count of zero reads
            // nothing more.
            auto count = cursor.take(2);
            if (!count) return std::move(count).error();
            const std::uint16_t n = le::u16(count->data());
            for (std::uint16_t i = 0; i < n; ++i) {
                QZ_TRY_VOID(cursor.block(indexed_name(e.address, i), 804));
            }
            break;
        }
        case LayoutKind::OwnedBlocks: {
            // With no block read yet there is no owner, and the entry yields nothing.
            if (cursor.blocks.empty()) break;
            // Copied (only the bytes that matter): reading the owned blocks appends to the list
            // the owner lives in.
            const std::vector<std::uint8_t>& last = cursor.blocks.back().data.bytes();
            const std::vector<std::uint8_t> owner(
                last.begin(), last.begin() + std::min<std::size_t>(last.size(), 4 * kOwnerSlots));
            // A block keeps the number of its slot. If only owner bytes 0 and 8 are set, the file
            // holds blocks [0] and [2], not [0] and [1].
            for (unsigned k = 0; k < kOwnerSlots; ++k) {
                if (!owner_slot_set(owner, k)) continue;
                const std::uint32_t index = k;
                // A span over this single index stands in for the stack, so the name gets exactly
                // one index whatever Repeat might surround the entry.
                QZ_TRY_VOID(cursor.block(block_name(e.address, 1, std::span(&index, 1)), std::nullopt));
            }
            break;
        }
        }
    }
    return {};
}

// Mirrors read_blocks case by case. The caller's block list must hold the blocks in table order,
// under the names that the reading walk gives them.
Result<void> SaveLayout::write_blocks(SaveWriter& writer, std::span<const LayoutEntry> entries,
                                      IndexStack& stack) {
    for (const LayoutEntry& e : entries) {
        switch (e.kind) {
        case LayoutKind::Block:
            QZ_TRY_VOID(writer.write_block(block_name(e.address, e.depth, stack)));
            break;
        case LayoutKind::Limited:
            QZ_TRY_VOID(writer.write_block(hex_name(e.address)));
            break;
        case LayoutKind::IndexedRaw:
            QZ_TRY_VOID(writer.write_raw(block_name(e.address, e.depth, stack), e.size));
            break;
        case LayoutKind::RawField:
            QZ_TRY_VOID(writer.write_raw(hex_name(e.address), e.size));
            break;
        case LayoutKind::SizedRaw:
            // Takes no size from the table, because the entry has none.
            QZ_TRY_VOID(writer.write_sized_raw(hex_name(e.address)));
            break;
        case LayoutKind::Local:
            QZ_TRY_VOID(writer.write_block(e.name));
            break;
        case LayoutKind::Repeat:
            for (std::uint32_t i = 0; i < e.count; ++i) {
                stack.push_back(i);
                auto r = write_blocks(writer, e.entries, stack);
                // Popped before the check, as in reading, so that an error leaves the stack
                // balanced.
                stack.pop_back();
                if (!r) return std::move(r).error();
            }
            break;
        case LayoutKind::Players:
            for (unsigned k = 0; k < kPlayerBlocks; ++k) {
                // The names must match those made in read_blocks, "players[0]" to "players[17]".
                QZ_TRY_VOID(writer.write_block(fmt::format("players[{}]", k)));
            }
            break;
        case LayoutKind::Names:
            // Nothing in this walk works out the count or size from the names. Code that changes
            // "names" has to bring "names.size" into line, since its value limits the block on the
            // next read.
            QZ_TRY_VOID(writer.write_block("names.count"));
            QZ_TRY_VOID(writer.write_block("names.size"));
            QZ_TRY_VOID(writer.write_block("names"));
            break;
        case LayoutKind::CountedBlocks: {
            // The count is a u16: a 65536th block has no place and is left for the error below
            // rather than wrapping the count.
            const auto& blocks = writer.save.blocks;
            std::uint16_t n = 0;
            // Counts the run of blocks from writer.next on whose names carry this address and the
            // indexes 0, 1, 2 and so on; the first other name ends it. If three such blocks are
            // followed by 0x1c53cc8, n is 3. The bounds test must stand before the name test,
            // which indexes the list.
            while (n < 0xFFFF && writer.next + n < blocks.size() &&
                   blocks[writer.next + n].name == indexed_name(e.address, n)) {
                ++n;
            }
            // The count stands before its blocks in the file, so the run is measured in full
            // before anything is written. Without such blocks a zero is still written, because the
            // reader expects the two bytes.
            le::push_u16(writer.out, n);
            for (std::uint16_t i = 0; i < n; ++i) {
                QZ_TRY_VOID(writer.write_block(indexed_name(e.address, i)));
            }
            break;
        }
        case LayoutKind::OwnedBlocks: {
            // Matches the empty-list case in reading: with nothing before this entry there is no
            // owner to ask.
            if (writer.next == 0) break;
            // writer.next is the position of the block to be written next, so the owner is the one
            // before it. A reference is enough here, as this walk takes blocks from the list
            // rather than appending to it.
            const std::vector<std::uint8_t>& owner = writer.save.blocks[writer.next - 1].data.bytes();
            for (unsigned k = 0; k < kOwnerSlots; ++k) {
                // The owner's bytes decide which blocks are asked for, just as in reading. Setting
                // or clearing such a byte therefore means adding or removing the matching owned
                // block in the list.
                if (!owner_slot_set(owner, k)) continue;
                const std::uint32_t index = k;
                QZ_TRY_VOID(writer.write_block(block_name(e.address, 1, std::span(&index, 1))));
            }
            break;
        }
        }
    }
    return {};
}

}  // namespace qz
