// The block layout of a classic savegame: after its header the file holds no directory, so the
// order, names, kinds and size limits of its blocks are this constant table, walked once to read
// a save and once to write one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_files/qtx.hpp"
#include "qz_files/result.hpp"

namespace qz {

// The numbers are the classic program's own order of the kinds.
enum class LayoutKind : std::uint8_t {
    Block = 0,          // one block named from the address and the innermost `depth` indexes
    Limited = 1,        // one block "{:#x}" whose data may not exceed `limit`
    IndexedRaw = 2,     // a raw field of `size` bytes, named like a Block
    RawField = 3,       // a raw field of `size` bytes named "{:#x}"
    Local = 4,          // one block with the literal `name` and a `limit`
    Repeat = 5,         // `entries` walked `count` times, the index pushed on the stack
    Players = 6,        // the 18 player blocks
    Names = 7,          // "names.count", "names.size", "names"
    SizedRaw = 8,       // a raw field whose size follows from its own first two u16
    CountedBlocks = 9,  // a u16 count, then that many blocks "{:#x}[i]"
    OwnedBlocks = 10,   // up to 10 blocks, one per owner byte set in the block before
};

struct LayoutEntry {
    LayoutKind kind = LayoutKind::Block;
    std::uint32_t address = 0;
    std::uint8_t depth = 0;       // Block, IndexedRaw
    std::uint32_t limit = 0;      // Limited, Local
    std::uint32_t size = 0;       // IndexedRaw, RawField
    std::uint32_t count = 0;      // Repeat
    std::string_view name;        // Local
    std::span<const LayoutEntry> entries;  // Repeat
};

// Repetition indexes, outermost first.
using IndexStack = std::vector<std::uint32_t>;

// "{:#x}" of the address followed by "[i]" for each of the last `depth` indexes of the stack,
// outermost first: "0xb5cb68", "0x1a72ff8[17]", "0x1a1a698[3][39]".
std::string block_name(std::uint32_t address, unsigned depth, std::span<const std::uint32_t> stack);

struct SaveLayout {
    // The 99 top-level entries of a savegame, in file order.
    static std::span<const LayoutEntry> entries();

    // Reads the blocks of the entries in order onto the cursor's block list; the first error
    // ends the walk and is returned unchanged.
    static Result<void> read_blocks(SaveCursor& cursor, std::span<const LayoutEntry> entries,
                                    IndexStack& stack);

    // Appends the blocks of the entries in order, taking them from the writer's block list.
    static Result<void> write_blocks(SaveWriter& writer, std::span<const LayoutEntry> entries,
                                     IndexStack& stack);
};

// The length of a sized raw field whose first two u16 are x and y, those four bytes included.
constexpr std::size_t sized_raw_length(std::uint16_t x, std::uint16_t y) {
    return x == 0 ? 4 : 4004 + std::size_t{4000} * y;
}

// Player blocks: 18 blocks of up to 1000 records of 852 bytes, the last one holding the rest of
// the 17006 slots.
inline constexpr unsigned kPlayerBlocks = 18;
inline constexpr std::size_t kPlayerSlots = 17006;
inline constexpr std::uint32_t kPlayerBlockBytes = 852;

// The address of the counted blocks and of the owned blocks (and their owner block).
inline constexpr std::uint32_t kCountedAddress = 0x8eb8b0;
inline constexpr std::uint32_t kOwnerAddress = 0x8ef338;
inline constexpr std::uint32_t kOwnedAddress = 0x8ef380;
inline constexpr unsigned kOwnerSlots = 10;

}  // namespace qz
