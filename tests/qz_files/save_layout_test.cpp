/*
 * Checks the table that fixes the order, names, sizes and limits of the blocks in a save. `add_up`
 * walks the table itself and totals what it promises; the other tests build saves with
 * `SaveBuilder`, parse them with `QtxSave::parse` and look at the blocks that come out. Together
 * they tie the table to what the parser does, so a change of one entry shows up as a wrong count,
 * a shifted name or a wrong limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_files/qtx.hpp"
#include "qz_files/save_layout.hpp"
#include "support/save_builder.hpp"

namespace qz {
namespace {

struct Totals {
    std::size_t fixed = 0;      // blocks and raw fields whose number the table fixes
    std::size_t raw_bytes = 0;  // sizes of the fixed-size raw fields
};

// `times` is the product of the counts of the enclosing repeats. A raw field of 24 bytes reached
// with `times` 4 adds 96 to `raw_bytes` and 4 to `fixed`.
void add_up(std::span<const LayoutEntry> entries, Totals& t, std::size_t times = 1) {
    for (const LayoutEntry& e : entries) {
        switch (e.kind) {
        case LayoutKind::Repeat:
            // The repeat itself adds nothing; its entries are counted once per turn, and nested
            // repeats multiply.
            add_up(e.entries, t, times * e.count);
            break;
        case LayoutKind::Players:
            t.fixed += times * kPlayerBlocks;
            break;
        case LayoutKind::Names:
            t.fixed += times * 3;
            break;
        case LayoutKind::CountedBlocks:
        case LayoutKind::OwnedBlocks:
            // How many of these there are depends on the save, so they stay out of the fixed
            // total.
            break;
        case LayoutKind::IndexedRaw:
        case LayoutKind::RawField:
            t.raw_bytes += times * e.size;
            t.fixed += times;
            break;
        default:
            t.fixed += times;
            break;
        }
    }
}

TEST(SaveLayout, HoldsTheFixedNumberOfBlocks) {
    // Counts top-level entries: a repeat is one entry here, however many blocks it yields.
    ASSERT_EQ(SaveLayout::entries().size(), 99u);
    Totals t;
    add_up(SaveLayout::entries(), t);
    EXPECT_EQ(t.fixed, 4568u);
    // 4 x 24 (0x1bdd6b8[i]) + 10584 + 220 + 234 + 432.
    EXPECT_EQ(t.raw_bytes, 11566u);
}

TEST(SaveLayout, NamesBlocksInFileOrder) {
    // An all-absent save read back: the header fields, then the 4568 fixed blocks.
    auto save = QtxSave::parse(testkit::SaveBuilder().bytes());
    ASSERT_TRUE(save) << save.error().message;
    // The default builder writes no counted blocks, so the total is exact and the last index is
    // 4571.
    ASSERT_EQ(save->blocks.size(), 4u + 4568u);
    // The indexes also pin the length of the repeats. `0xae6e50` goes from 8 to 28 in one turn, so
    // a turn has 20 blocks, and ten turns end at 207. Names need not be unique: `0xaf5d74[0]`
    // stands at both 24 and 26.
    const std::pair<std::size_t, const char*> expected[] = {
        {0, "0x1b990d8[0]"},   {3, "0x1b990d8[3]"},   {4, "0x1ba4b68"},      {5, "0xb5cb68"},
        {6, "0xb1f860"},       {7, "0xb0b6b8"},       {8, "0xae6e50[0]"},    {23, "0xaf1120[0]"},
        {24, "0xaf5d74[0]"},   {25, "0xaf1aa8[0]"},   {26, "0xaf5d74[0]"},   {27, "0xb0affc[0]"},
        {28, "0xae6e50[1]"},   {207, "0xb0affc[9]"},  {208, "0xaf2868[0]"},  {262, "0xb08364[4]"},
        {263, "0xaf723c"},     {270, "0xb080d8"},     {271, "0x1bdd6b8[0]"}, {273, "0x1bdd618[0]"},
        {282, "0x1bdd618[3]"}, {283, "0x89dcc0"},     {286, "0xae6dd4"},     {287, "players[0]"},
        {304, "players[17]"},  {305, "0x1a72ff8[0]"}, {796, "0x1a72ff8[491]"},
        {4571, "0x1c1e4c8"},
    };
    for (const auto& [index, name] : expected) EXPECT_EQ(save->blocks[index].name, name) << index;

    // Gives the first block of that name, or 0 if there is none. A missing name still fails the
    // neighbour checks below: 0 + 1 matches no position expected there, and nothing plus one
    // equals 0.
    auto position = [&](const std::string& name) {
        for (std::size_t i = 0; i < save->blocks.size(); ++i) {
            if (save->blocks[i].name == name) return i;
        }
        return std::size_t{0};
    };
    // Two index levels, and the literal names around the counted blocks.
    EXPECT_EQ(position("0x1a1a698[3][39]") + 1, position("0x19f7fd0[4]"));
    // Indexes start at 0, so the last turn of a 21 by 12 nest is `[20][11]`, and the next block
    // has a plain name.
    EXPECT_EQ(position("0x1a2c2f8[20][11]") + 1, position("0x8ef338"));
    EXPECT_EQ(position("local_b8") + 1, position("local_a8"));
    EXPECT_EQ(position("names.count") + 1, position("names.size"));
    EXPECT_EQ(position("0x1b9ffc8") + 1, position("0x1c53cc8"));
    EXPECT_EQ(save->blocks[position("0x1be0b40")].state, BlockState::Raw);
    EXPECT_EQ(save->blocks[position("0xbdee80")].data.size(), 10584u);
}

TEST(SaveLayout, EveryLimitStandsAtItsBlock) {
    // Each limited block of the layout with the largest data it may hold, and the limit's name.
    const struct {
        const char* name;
        std::uint32_t limit;
    } limits[] = {
        {"0xb1f860", 250628}, {"0xb0b6b8", 82340},  {"0x89dcc0", 4},      {"0x89dcc4", 4},
        {"0xae6de8", 60},     {"0xae6dd4", 12},     {"players[0]", 852000}, {"players[16]", 852000},
        {"players[17]", 5112}, {"0xb68ea8", 36000}, {"0xb628d8", 26060},  {"0x8e1d88", 1800},
        {"0x8e0f78", 3600},   {"0x1bab640", 420},   {"0x1bab498", 420},   {"names.count", 4},
        {"names.size", 4},    {"0xb620ec", 16},     {"0xae6e34", 4},      {"0x1ba9f38", 660},
        {"local_b8", 10},     {"local_a8", 138},    {"0x1b9ffc8", 1128},  {"0x8eb8b0[0]", 804},
        {"0x1c53cc8", 202},
    };
    using testkit::Bytes;
    // Makes a save with a single block of `n` bytes set. One counted block is asked for, since the
    // default save has none.
    auto with = [](const char* name, std::size_t n) {
        return testkit::SaveBuilder().counted_blocks(1).set(name, Bytes(n, 1));
    };

    // All limited blocks are filled to the brim in one save, which shows that the limits are
    // inclusive.
    testkit::SaveBuilder at_limits = testkit::SaveBuilder().counted_blocks(1);
    for (const auto& l : limits) at_limits.set(l.name, Bytes(l.limit, 1));
    auto full = QtxSave::parse(at_limits.bytes());
    EXPECT_TRUE(full) << full.error().message;

    for (const auto& l : limits) {
        // One block at a time goes one byte over, so the error can come from that block alone.
        // `build` also keeps the block offsets, from which the expected message is made.
        const testkit::BuiltSave over = with(l.name, l.limit + std::size_t{1}).build();
        auto r = QtxSave::parse(over.file);
        ASSERT_FALSE(r) << l.name;
        // For `0xb620ec`, with a limit of 16, the message ends in "17 bytes for 16".
        EXPECT_EQ(r.error().message, fmt::format("{} at {:#x}: {} bytes for {}", l.name,
                                                 over.block(l.name).offset, l.limit + 1, l.limit));
    }

    // Blocks without a limit take more than any limit above.
    EXPECT_TRUE(QtxSave::parse(with("0x1c1e4c8", 900000).bytes()));
    EXPECT_TRUE(QtxSave::parse(with("0xaf5d74[9]", 900000).bytes()));
}

TEST(SaveLayout, RawFieldsHaveTheirSizes) {
    auto save = QtxSave::parse(testkit::SaveBuilder().bytes());
    ASSERT_TRUE(save) << save.error().message;
    const std::pair<const char*, std::size_t> sizes[] = {
        {"0x1bdd6b8[0]", 24}, {"0x1bdd6b8[3]", 24}, {"0x1be0b40", 4},  {"0xbdee80", 10584},
        {"0xbded80", 220},    {"0x1ba06d0", 234},   {"0xb9f6a8", 432},
    };
    for (const auto& [name, size] : sizes) {
        // Without this count a name that is absent from the save would pass, as the loop would
        // check nothing.
        std::size_t found = 0;
        for (const auto& b : save->blocks) {
            if (b.name != name) continue;
            ++found;
            EXPECT_EQ(b.state, BlockState::Raw) << name;
            EXPECT_EQ(b.data.size(), size) << name;
        }
        EXPECT_EQ(found, 1u) << name;
    }
}

TEST(BlockName, UsesTheInnermostIndexes) {
    const struct {
        std::uint32_t address;
        unsigned depth;
        std::vector<std::uint32_t> stack;
        const char* name;
    } cases[] = {
        {0xb5cb68, 0, {}, "0xb5cb68"},
        {0xb5cb68, 0, {4}, "0xb5cb68"},
        {0x1a72ff8, 1, {17}, "0x1a72ff8[17]"},
        {0x1a1a698, 2, {3, 39}, "0x1a1a698[3][39]"},
        {0x1a1a698, 1, {3, 39}, "0x1a1a698[39]"},
    };
    // The stack holds the outermost index first, and the last `depth` entries are used: {3, 39}
    // gives `[39]` at depth 1 and `[3][39]` at depth 2. At depth 0 the stack is ignored.
    for (const auto& c : cases) EXPECT_EQ(block_name(c.address, c.depth, c.stack), c.name);
}

}  // namespace
}  // namespace qz
