// A world through the whole savegame cycle: file bytes, parse, load, change, save, encode and
// back.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/world/world.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Built on the first call and then shared. The const reference keeps one test from changing what
// the next one loads.
const testkit::WorldBuilder& fixture() {
    static const testkit::WorldBuilder b = [] {
        testkit::WorldBuilder w;
        // The club is a 16-bit value, here 3 * 256 + 14 = 782. Later tests look for it to tell an
        // untouched player from a changed one.
        w.players[512].set_club((3 << 8) | 14);
        w.globals.set_word_at(kGlobalsAddress + 66, 1997);
        // The first name is empty, so the names block starts with its zero byte and the E of Edwin
        // is byte 1. The tests that write at(1) in that block depend on this.
        w.names = {"", "Edwin", "Quastler"};
        return w;
    }();
    return b;
}

// Gives the first block of that name as a reference into the save, so the save must outlive it. An
// unknown name throws, which fails the running test with the name as the message.
const SaveBlock& block_named(const QtxSave& save, std::string_view name) {
    for (const SaveBlock& b : save.blocks) {
        if (b.name == name) return b;
    }
    throw std::runtime_error(std::string(name));
}

// EXPECT rather than ASSERT, so that one run reports each group that differs. The stadium tables
// and the held save are not compared here.
void expect_same_records(const World& a, const World& b) {
    EXPECT_EQ(a.players, b.players);
    EXPECT_EQ(a.teams, b.teams);
    EXPECT_EQ(a.managers, b.managers);
    EXPECT_EQ(a.extras, b.extras);
    EXPECT_EQ(a.trikot_blocks, b.trikot_blocks);
    EXPECT_EQ(a.planners, b.planners);
    EXPECT_EQ(a.second_planners, b.second_planners);
    EXPECT_EQ(a.individual_stores, b.individual_stores);
    EXPECT_EQ(a.notes, b.notes);
    EXPECT_EQ(a.persons, b.persons);
    EXPECT_EQ(a.globals, b.globals);
    EXPECT_EQ(a.countries, b.countries);
    EXPECT_EQ(a.luck, b.luck);
    EXPECT_EQ(a.names, b.names);
}

TEST(WorldSave, ChangedRecordsSurviveEncodeAndParse) {
    auto parsed = QtxSave::parse(fixture().file_bytes());
    ASSERT_TRUE(parsed) << parsed.error().message;
    // Copied before the move below hands the parsed save to the world; it is the baseline for the
    // held blocks.
    const QtxSave loaded = *parsed;
    auto w = World::from_save(std::move(*parsed));
    ASSERT_TRUE(w) << w.error().message;
    EXPECT_EQ(w->players[512].club(), (3 << 8) | 14);
    EXPECT_EQ(w->names, (std::vector<std::string>{"", "Edwin", "Quastler"}));

    w->players[512].set_club((5 << 8) | 2);
    // A negative value checks that the sign survives the bytes. Player 17003 is slot 3 of
    // players[17], the last and shorter block.
    w->players[17003].set_status_word(-7);
    w->globals.set_word_at(kGlobalsAddress + 76, 120);  // day of the season
    w->persons[7].bytes[30] = 4;                       // a coach's event counter

    const QtxSave first = w->to_save();
    const QtxSave second = w->to_save();
    EXPECT_EQ(first.blocks, second.blocks);
    // The held save is unchanged, but for the player blocks: their bytes are the players'.
    ASSERT_EQ(w->save.blocks.size(), loaded.blocks.size());
    for (std::size_t k = 0; k < loaded.blocks.size(); ++k) {
        const SaveBlock& held = w->save.blocks[k];
        // Player bytes live in the world's player store, so block() is asked for them instead of
        // the held entry. For the rest, even the changed globals and person 7 must still read as
        // loaded.
        if (held.name.starts_with("players[")) {
            EXPECT_EQ(*w->block(held.name), block_named(first, held.name).data) << held.name;
        } else {
            EXPECT_EQ(held, loaded.blocks[k]) << held.name;
        }
    }

    auto bytes = first.encode();
    ASSERT_TRUE(bytes) << bytes.error().message;
    auto reparsed = QtxSave::parse(*bytes);
    ASSERT_TRUE(reparsed) << reparsed.error().message;
    auto back = World::from_save(std::move(*reparsed));
    ASSERT_TRUE(back) << back.error().message;
    expect_same_records(*w, *back);
    EXPECT_EQ(back->players[512].club(), (5 << 8) | 2);
    EXPECT_EQ(back->players[17003].status_word(), -7);
    EXPECT_EQ(back->globals.season_day(), 120);
    EXPECT_EQ(back->persons[7].bytes[30], 4);
}

TEST(WorldSave, UnchangedWorldEncodesToTheFileItWasReadFrom) {
    const Bytes file = fixture().file_bytes();
    auto w = World::from_save(*QtxSave::parse(file));
    ASSERT_TRUE(w);
    auto bytes = w->to_save().encode();
    ASSERT_TRUE(bytes);
    // Whole-file equality also covers what the record checks cannot see, such as the order of the
    // blocks.
    EXPECT_EQ(*bytes, file);
}

TEST(WorldSave, CompressedBlocksLoadAndComeBackStored) {
    testkit::SaveBuilder b = fixture().save_builder();
    Bytes block0(kPlayersPerBlock * Player::kSize);
    // Offset 3 * 820 + 512 = 2972 is the low byte of the club; the high byte after it is zero, so
    // club() reads 9.
    block0[3 * Player::kSize + 512] = 9;  // player 3's club country
    b.set_compressed("players[0]", block0);
    auto w = World::from_save(*QtxSave::parse(b.bytes()));
    ASSERT_TRUE(w) << w.error().message;
    EXPECT_EQ(w->players[3].club(), 9);
    auto out = w->to_save();
    auto back = World::from_save(*QtxSave::parse(*out.encode()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->players, w->players);
}

}  // namespace
}  // namespace qz

namespace qz {
namespace {

TEST(WorldSave, CompactFileGivesTheSameWorld) {
    const Bytes compact = fixture().compact_file_bytes();
    // One plain player block alone takes 1000 * 820 = 820000 bytes, so a file below this bound
    // cannot hold its players unpacked.
    EXPECT_LT(compact.size(), 100'000u);
    auto a = World::from_save(*QtxSave::parse(fixture().file_bytes()));
    auto parsed = QtxSave::parse(compact);
    ASSERT_TRUE(parsed) << parsed.error().message;
    auto b = World::from_save(std::move(*parsed));
    ASSERT_TRUE(a);
    ASSERT_TRUE(b) << b.error().message;
    expect_same_records(*a, *b);
    EXPECT_EQ(a->stadium_table, b->stadium_table);
}

// A save made from the world shares the bytes of every block it does not change, and keeps
// the world's state of that moment: changes made to the world after it do not reach it.
TEST(WorldSave, SaveKeepsItsMomentWhileSharingBytes) {
    auto w = World::from_save(*QtxSave::parse(fixture().file_bytes()));
    ASSERT_TRUE(w);
    w->teams[4].bytes[0] = 0x31;
    const QtxSave made = w->to_save();
    const auto file = made.encode();
    ASSERT_TRUE(file);

    // Works by position: to_save keeps the order of the held blocks, so block k is the same one in
    // both. Empty blocks have no bytes to share. For players[17], substr(8) leaves "17]" and stoul
    // stops at the bracket, giving 17.
    for (std::size_t k = 0; k < made.blocks.size(); ++k) {
        const SaveBlock& block = made.blocks[k];
        if (block.data.empty()) continue;
        const bool changed = block.name == "0x1a72ff8[4]";
        const BlockBytes& held = block.name.starts_with("players[")
                                     ? w->players.block(std::stoul(block.name.substr(8)))
                                     : w->save.blocks[k].data;
        EXPECT_EQ(block.data.shares_with(held), !changed) << block.name;
    }

    // Changes through every way the world has: players, records, blocks by name.
    w->players[512].set_club((7 << 8) | 1);
    w->players[999].set_status_word(-3);
    w->teams[4].bytes[0] = 0x32;
    w->persons[3].bytes[0] = 0x33;
    w->globals.set_word_at(kGlobalsAddress + 76, 99);
    w->block("names")->at(1) = 'e';
    w->block("players[1]")->at(5) = 0x34;
    // The writes above hit blocks that the save was sharing, so the world must have taken its own
    // copy first; otherwise this encoding would differ from the one made before them.
    EXPECT_EQ(made.encode().value(), *file);

    auto back = World::from_save(made);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->players[512].club(), (3 << 8) | 14);
    EXPECT_EQ(back->players[999].status_word(), 0);
    EXPECT_EQ(back->teams[4].bytes[0], 0x31);
    EXPECT_EQ(back->names[1], "Edwin");

    // And the next save carries them (the names list stays as loaded; its block is saved).
    auto next = World::from_save(w->to_save());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->players, w->players);
    EXPECT_EQ(next->teams, w->teams);
    EXPECT_EQ(next->persons, w->persons);
    EXPECT_EQ(next->globals, w->globals);
    EXPECT_EQ(next->players[512].club(), (7 << 8) | 1);
    EXPECT_EQ(next->players[1000].bytes[5], 0x34);
    EXPECT_EQ(next->names[1], "edwin");
}

// A copy of a world is a world of its own: changing one leaves the other as it was.
TEST(WorldSave, CopiedWorldsChangeApart) {
    auto w = World::from_save(*QtxSave::parse(fixture().file_bytes()));
    ASSERT_TRUE(w);
    World copy = *w;
    // The two worlds are changed in different player blocks, the copy in players[0] and the
    // original in players[17], so that a leak in either direction is seen.
    copy.players[512].set_club(1);
    copy.block("names")->at(1) = 'X';
    w->players[17005].set_status_word(-1);
    EXPECT_EQ(w->players[512].club(), (3 << 8) | 14);
    EXPECT_EQ(copy.players[17005].status_word(), 0);
    EXPECT_EQ(w->block("names")->at(1), 'E');
    EXPECT_EQ(World::from_save(w->to_save())->players[512].club(), (3 << 8) | 14);
    EXPECT_EQ(World::from_save(copy.to_save())->players[512].club(), 1);
}

}  // namespace
}  // namespace qz
