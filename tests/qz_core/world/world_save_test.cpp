// A world through the whole savegame cycle: file bytes, parse, load, change, save, encode and
// back.
#include <gtest/gtest.h>

#include <vector>

#include "qz_core/world/world.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;

const testkit::WorldBuilder& fixture() {
    static const testkit::WorldBuilder b = [] {
        testkit::WorldBuilder w;
        w.players[512].set_club((3 << 8) | 14);
        w.globals.set_word_at(kGlobalsAddress + 66, 1997);
        w.names = {"", "Edwin", "Quastler"};
        return w;
    }();
    return b;
}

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
    const QtxSave loaded = *parsed;
    auto w = World::from_save(std::move(*parsed));
    ASSERT_TRUE(w) << w.error().message;
    EXPECT_EQ(w->players[512].club(), (3 << 8) | 14);
    EXPECT_EQ(w->names, (std::vector<std::string>{"", "Edwin", "Quastler"}));

    w->players[512].set_club((5 << 8) | 2);
    w->players[17003].set_status_word(-7);
    w->globals.set_word_at(kGlobalsAddress + 76, 120);  // day of the season
    w->persons[7].bytes[30] = 4;                       // a coach's event counter

    const QtxSave first = w->to_save();
    const QtxSave second = w->to_save();
    EXPECT_EQ(first.blocks, second.blocks);
    EXPECT_EQ(w->save.blocks, loaded.blocks);  // the held save is unchanged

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
    EXPECT_EQ(*bytes, file);
}

TEST(WorldSave, CompressedBlocksLoadAndComeBackStored) {
    testkit::SaveBuilder b = fixture().save_builder();
    Bytes block0(kPlayersPerBlock * Player::kSize);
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

}  // namespace
}  // namespace qz
