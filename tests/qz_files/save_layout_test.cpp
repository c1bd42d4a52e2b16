#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_files/qtx.hpp"
#include "qz_files/save_layout.hpp"
#include "support/save_builder.hpp"

namespace qz {
namespace {

struct Totals {
    std::size_t fixed = 0;      // blocks and raw fields whose number the table fixes
    std::size_t raw_bytes = 0;  // sizes of the fixed-size raw fields
};

void add_up(std::span<const LayoutEntry> entries, Totals& t, std::size_t times = 1) {
    for (const LayoutEntry& e : entries) {
        switch (e.kind) {
        case LayoutKind::Repeat:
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
    ASSERT_EQ(save->blocks.size(), 4u + 4568u);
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

    auto position = [&](const std::string& name) {
        for (std::size_t i = 0; i < save->blocks.size(); ++i) {
            if (save->blocks[i].name == name) return i;
        }
        return std::size_t{0};
    };
    // Two index levels, and the literal names around the counted blocks.
    EXPECT_EQ(position("0x1a1a698[3][39]") + 1, position("0x19f7fd0[4]"));
    EXPECT_EQ(position("0x1a2c2f8[20][11]") + 1, position("0x8ef338"));
    EXPECT_EQ(position("local_b8") + 1, position("local_a8"));
    EXPECT_EQ(position("names.count") + 1, position("names.size"));
    EXPECT_EQ(position("0x1b9ffc8") + 1, position("0x1c53cc8"));
    EXPECT_EQ(save->blocks[position("0x1be0b40")].state, BlockState::Raw);
    EXPECT_EQ(save->blocks[position("0xbdee80")].data.size(), 10584u);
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
    for (const auto& c : cases) EXPECT_EQ(block_name(c.address, c.depth, c.stack), c.name);
}

}  // namespace
}  // namespace qz
