/*
 * Edits or damages single blocks of a savegame and checks what World makes of them on loading and
 * what it gives back on saving. The loading tests take a fresh save from one shared builder, alter
 * blocks through find_block and move the save into World::from_save, which gives either a world or
 * an error to compare. The record tests then write through the world and look at the blocks of
 * to_save(). The rest cover parts on their own: the name index, the notes of written blocks and
 * players, and the names of grouped blocks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/world/world.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testkit::find_block;
using testkit::WorldBuilder;

// One builder for the whole file: building 17006 players is the slow part.
const WorldBuilder& base() {
    // The edits reach the far ends: the last player, team and person, and for the last two their
    // last byte, so a count or a size short by one loses a value. Tests change what build() gives
    // them, not the builder.
    static const WorldBuilder b = [] {
        WorldBuilder w;
        w.players[1].set_club((4 << 8) | 2);
        w.players[17005].set_byte_at(32 + 508, 7);
        testkit::put_u8(w.teams[491], 2415, 0x5A);
        w.globals.set_word_at(kGlobalsAddress + 66, 1998);
        w.persons[1499].bytes[51] = 0x33;
        // The third name is UTF-8 here but has one byte per letter in the block, so loading it
        // checks the conversion too.
        w.names = {"", "Anton", "M\xC3\xBCller"};
        w.stadiums[3] = testkit::stadium_bytes("Arena", "Nord", 52000);
        return w;
    }();
    return b;
}

TEST(World, MinimalWorldLoads) {
    auto w = World::from_save(base().build());
    ASSERT_TRUE(w) << w.error().message;
    EXPECT_EQ(w->players.size(), kPlayerSlots);
    EXPECT_EQ(w->teams.size(), 492u);
    EXPECT_EQ(w->persons.size(), 1500u);
    for (auto n : {w->managers.size(), w->extras.size(), w->trikot_blocks.size(),
                   w->planners.size(), w->second_planners.size(), w->individual_stores.size(),
                   w->notes.size()}) {
        EXPECT_EQ(n, 4u);
    }
    EXPECT_EQ(w->players[1].club(), (4 << 8) | 2);
    EXPECT_EQ(w->players[17005].category(), 7);
    EXPECT_EQ(w->teams[491].bytes[2415], 0x5A);
    EXPECT_EQ(w->persons[1499].bytes[51], 0x33);
    EXPECT_EQ(w->globals.season_year(), 1998);
    EXPECT_EQ(w->names, (std::vector<std::string>{"", "Anton", "M\xC3\xBCller"}));
    EXPECT_EQ(w->stadium_table.size(), 268u);
    EXPECT_EQ(w->second_stadium_table.size(), 224u);
    EXPECT_EQ(w->stadium_table[3], (StadiumSummary{"Arena", "Nord", 52000}));
    EXPECT_EQ(w->stadium_table[0], StadiumSummary{});
}

TEST(World, ShortBlocksFailWithTheRecordSizeMessage) {
    struct Case {
        std::string block;
        std::size_t length;
        std::string error;
    };
    // A player's message counts the bytes left for the first player that does not fit: 999 * 820 +
    // 500 leaves 500 for the last one. players[17] holds the remaining 17006 - 17000 = 6 players,
    // 4920 bytes, so 4919 leaves 819. The lengths for the other records are one byte below the
    // record's size.
    const Case cases[] = {
        {"players[0]", 999 * 820 + 500, "500 bytes for a Player of 820"},
        {"players[17]", 4919, "819 bytes for a Player of 820"},
        {"players[16]", 0, "0 bytes for a Player of 820"},
        {"0x1a72ff8[5]", 2415, "2415 bytes for a Team of 2416"},
        {"0xa62578[3]", 8503, "8503 bytes for a Manager of 8504"},
        {"0xa58078[0]", 10527, "10527 bytes for a Extra of 10528"},
        {"0xa51ea8[1]", 399, "399 bytes for a TrikotBlock of 400"},
        {"0x1c39620[2]", 10587, "10587 bytes for a Planner of 10588"},
        {"0x1c2f030[3]", 10587, "10587 bytes for a Planner of 10588"},
        {"0xa50028[0]", 1919, "1919 bytes for a IndividualStore of 1920"},
        {"0x8ed3e0[3]", 1023, "1023 bytes for a Note of 1024"},
        {"0xb5cb68", 5519, "5519 bytes for a Globals of 5520"},
        {"0xae6de8", 59, "59 bytes for a Luck of 60"},
        {"0xae5b18", 4763, "4763 bytes for a Countries of 4764"},
        {"0xbe3920[1499]", 51, "51 bytes for a Person of 52"},
    };
    for (const auto& c : cases) {
        QtxSave save = base().build();
        SaveBlock* b = find_block(save, c.block);
        ASSERT_NE(b, nullptr) << c.block;
        b->data.edit().resize(c.length);
        auto w = World::from_save(std::move(save));
        ASSERT_FALSE(w) << c.block;
        EXPECT_EQ(w.error(), invalid_data(c.error)) << c.block;
    }
}

TEST(World, AnAbsentBlockIsAZeroLengthRecord) {
    QtxSave save = base().build();
    SaveBlock* b = find_block(save, "0x1a72ff8[5]");
    // Present by name but without bytes, the block counts as too short; the error that names a
    // block is for one whose entry is gone from the list.
    b->state = BlockState::Absent;
    b->data.edit().clear();
    EXPECT_EQ(World::from_save(std::move(save)).error(),
              invalid_data("0 bytes for a Team of 2416"));
}

TEST(World, MissingBlocksFailByName) {
    for (const char* name : {"players[17]", "0x1a72ff8[5]", "0x1c2f030[0]", "0xb5cb68", "0xae5b18",
                             "names", "0xbe3920[0]", "0x8ed3e0[3]"}) {
        QtxSave save = base().build();
        ASSERT_TRUE(testkit::remove_block(save, name));
        EXPECT_EQ(World::from_save(std::move(save)).error(),
                  invalid_data(fmt::format("no block {} in the save", name)));
    }
}

TEST(World, LongerBlocksGiveTheirFirstBytes) {
    QtxSave save = base().build();
    // A player block at its layout limit: only the first 1000 x 820 bytes are players.
    SaveBlock* players = find_block(save, "players[3]");
    // 852000 is 1000 * 852, so 32000 bytes follow the last player. The last byte of player 3999 is
    // at 819999, just ahead of them, and must stay 0; player 4000 comes from the next block.
    players->data.edit().resize(852000, 0xEE);
    find_block(save, "0xb5cb68")->data.edit().resize(6000, 0xEE);
    auto w = World::from_save(std::move(save));
    ASSERT_TRUE(w) << w.error().message;
    EXPECT_EQ(w->players[3999].bytes[819], 0);
    EXPECT_EQ(w->globals.bytes[5519], 0);
    // And the bytes past the records stay in the held save and in what is saved.
    const auto out = w->to_save();
    EXPECT_EQ(w->block("players[3]")->size(), 852000u);
    EXPECT_EQ(find_block(const_cast<QtxSave&>(out), "players[3]")->data.back(), 0xEE);
    // A record block likewise: the record's bytes first, then the held bytes past it.
    w->globals.bytes[5519] = 0x11;
    const auto again = w->to_save();
    const auto& globals_block = find_block(const_cast<QtxSave&>(again), "0xb5cb68")->data;
    ASSERT_EQ(globals_block.size(), 6000u);
    EXPECT_EQ(globals_block[5519], 0x11);
    EXPECT_EQ(globals_block[5520], 0xEE);
    EXPECT_EQ(globals_block[5999], 0xEE);
}

// A record goes back into the first block of its name only; a later block of the same name is
// saved as it is held.
TEST(World, RecordsGoBackToTheFirstBlockOfTheirName) {
    QtxSave save = base().build();
    SaveBlock twin = *find_block(save, "0x1a72ff8[5]");
    // The twin is 3 bytes longer and filled with 0x5C, so a record written into it, or a swap of
    // the two, would show.
    twin.data.edit().assign(twin.data.size() + 3, 0x5C);
    save.blocks.push_back(twin);
    auto w = World::from_save(std::move(save));
    ASSERT_TRUE(w) << w.error().message;
    w->teams[5].bytes[0] = 0xA1;
    const QtxSave out = w->to_save();
    ASSERT_EQ(out.blocks.size(), w->save.blocks.size());
    EXPECT_EQ(find_block(const_cast<QtxSave&>(out), "0x1a72ff8[5]")->data[0], 0xA1);
    EXPECT_EQ(out.blocks.back().name, "0x1a72ff8[5]");
    EXPECT_EQ(out.blocks.back().data, twin.data);
}

// Every record comes from the block of its own name and index and goes back there; the two
// planner groups have the same size, so only their contents tell them apart.
TEST(World, RecordsComeFromAndGoBackToTheirOwnBlocks) {
    using Byte = std::function<std::uint8_t&(World&)>;
    // The accessor returns a reference, so one case serves both ways: it reads the byte after
    // loading and writes it before saving. The lambdas need the -> auto& for that, as plain
    // deduction would return a copy.
    struct Case {
        const char* block;
        std::size_t offset;
        Byte in_record;
    };
    // The offset counts within the block: 7 * 820 + 9 in players[4] is byte 9 of player 4 * 1000 +
    // 7 = 4007.
    const Case cases[] = {
        {"players[4]", 7 * 820 + 9, [](World& w) -> auto& { return w.players[4007].bytes[9]; }},
        {"players[17]", 5 * 820 + 819,
         [](World& w) -> auto& { return w.players[17005].bytes[819]; }},
        {"0x1a72ff8[300]", 17, [](World& w) -> auto& { return w.teams[300].bytes[17]; }},
        {"0xa62578[2]", 30, [](World& w) -> auto& { return w.managers[2].bytes[30]; }},
        {"0xa58078[1]", 172, [](World& w) -> auto& { return w.extras[1].bytes[172]; }},
        {"0xa51ea8[3]", 8, [](World& w) -> auto& { return w.trikot_blocks[3].bytes[8]; }},
        {"0x1c39620[1]", 4, [](World& w) -> auto& { return w.planners[1].bytes[4]; }},
        {"0x1c2f030[2]", 4, [](World& w) -> auto& { return w.second_planners[2].bytes[4]; }},
        {"0xa50028[3]", 48, [](World& w) -> auto& { return w.individual_stores[3].bytes[48]; }},
        {"0x8ed3e0[2]", 0, [](World& w) -> auto& { return w.notes[2].bytes[0]; }},
        {"0xbe3920[777]", 6, [](World& w) -> auto& { return w.persons[777].bytes[6]; }},
        {"0xb5cb68", 66, [](World& w) -> auto& { return w.globals.bytes[66]; }},
        {"0xae6de8", 2, [](World& w) -> auto& { return w.luck.bytes[2]; }},
        {"0xae5b18", 351, [](World& w) -> auto& { return w.countries.bytes[351]; }},
    };
    QtxSave save = base().build();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each case gets a value of its own, 0x40 to 0x4D for loading and 0x80 to 0x8D for saving.
        // A record filled from another case's block, or a byte left over from loading, then gives
        // a wrong number.
        find_block(save, cases[i].block)->data.edit().at(cases[i].offset) =
            static_cast<std::uint8_t>(0x40 + i);
    }
    auto w = World::from_save(std::move(save));
    ASSERT_TRUE(w) << w.error().message;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::uint8_t& b = cases[i].in_record(*w);
        EXPECT_EQ(b, 0x40 + i) << cases[i].block;
        b = static_cast<std::uint8_t>(0x80 + i);
    }
    QtxSave out = w->to_save();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(find_block(out, cases[i].block)->data.bytes().at(cases[i].offset), 0x80 + i)
            << cases[i].block;
    }
}

TEST(World, NamesList) {
    struct Case {
        Bytes data;
        std::vector<std::string> names;
    };
    // A zero byte separates names rather than ending them, so n zero bytes give n + 1 names: two
    // in the first case give three, the last one empty, and an empty block still gives one. In the
    // last case single bytes above 0x7F become two and three bytes of UTF-8.
    const Case cases[] = {
        {{'A', 0, 'B', 0}, {"A", "B", ""}},
        {{}, {""}},
        {{0}, {"", ""}},
        {{'X', 'y'}, {"Xy"}},
        {{0xDF, 0, 0x80}, {"\xC3\x9F", "\xE2\x82\xAC"}},  // Windows-1252
    };
    for (const auto& c : cases) {
        QtxSave save = base().build();
        find_block(save, "names")->data = c.data;
        auto w = World::from_save(std::move(save));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->names, c.names);
    }
}

TEST(World, StadiumTables) {
    Bytes long_names(64, 'x');  // no zero byte in either name
    // Stored unsigned, -5 is 0xFFFFFFFB; it must be read back as signed.
    le::put_u32(&long_names[60], static_cast<std::uint32_t>(-5));
    Bytes short63 = testkit::stadium_bytes("Arena", "Nord", 1);
    // One byte short of the 64 of an entry. Unlike a short record this does not fail the load:
    // entry 1 stays blank and the table goes on after it to its full 268.
    short63.resize(63);
    Bytes bigger = testkit::stadium_bytes("Park", "", 300);
    bigger.resize(100, 'z');

    QtxSave save = base().build();
    find_block(save, "0x1a48138[0]")->data = long_names;
    find_block(save, "0x1a48138[1]")->data = short63;
    find_block(save, "0x1a48138[2]")->data = bigger;
    // The first missing index ends a table.
    ASSERT_TRUE(testkit::remove_block(save, "0x1a3af38[10]"));
    auto w = World::from_save(std::move(save));
    ASSERT_TRUE(w);
    // With no zero byte to end them, the names stop at their widths of 30 and 28 characters and do
    // not run into what follows.
    EXPECT_EQ(w->stadium_table[0],
              (StadiumSummary{std::string(30, 'x'), std::string(28, 'x'), -5}));
    EXPECT_EQ(w->stadium_table[1], StadiumSummary{});
    EXPECT_EQ(w->stadium_table[2], (StadiumSummary{"Park", "", 300}));
    EXPECT_EQ(w->stadium_table.size(), 268u);
    // Indexes 0 to 9 remain; the blocks from 11 on are still in the save but are not taken into
    // the table.
    EXPECT_EQ(w->second_stadium_table.size(), 10u);
}

TEST(World, BlockLookupFindsTheFirstOfAName) {
    QtxSave save = base().build();
    SaveBlock twin;
    twin.state = BlockState::Stored;
    twin.name = "0xaf5d74[0]";
    twin.data = {1};
    save.blocks.push_back(twin);
    twin.data = {2};
    save.blocks.push_back(twin);
    auto w = World::from_save(std::move(save));
    ASSERT_TRUE(w);
    ASSERT_NE(w->block("0xaf5d74[0]"), nullptr);
    EXPECT_EQ(*w->block("0xaf5d74[0]"), Bytes{1});
    EXPECT_EQ(w->block("0xaf5d74[1]"), nullptr);
    // A lookup needs the whole name: neither another index nor the address without one falls back
    // to [0].
    EXPECT_EQ(w->block("0xaf5d74"), nullptr);
}

// The index against a scan of the list: names of every length around the word sizes its hash
// reads, names one byte apart at every place, repeats and the empty name; then names that are
// not there (prefixes, extensions, one byte changed). Enough names that the table wraps.
TEST(World, BlockIndexFindsWhatAScanFinds) {
    std::vector<std::string> names = {"", "names", "players[0]", "players[16]", "0xb5cb68", "0x1a72ff8[491]"};
    // Each length n gives one plain name and n variants, 24 + 300 = 324 in all. With the 6 above,
    // the grouped names start at place 330.
    for (std::size_t n = 1; n <= 24; ++n) {
        std::string base_name(n, 'a');
        names.push_back(base_name);
        for (std::size_t at = 0; at < n; ++at) {
            std::string other = base_name;
            // Gives 0x80 to 0x97, bytes with the high bit set, which are negative where char is
            // signed.
            other[at] = static_cast<char>(0x80 + at);
            names.push_back(other);
        }
    }
    for (std::size_t i = 0; i < 3000; ++i) names.push_back(group_block_name(0x1a09d48, i));
    // Repeats late in the list: the first place holds.
    names.push_back("names");
    names.push_back("0x1a09d48[7]");
    names.push_back("");
    QtxSave save;
    for (const std::string& name : names) {
        SaveBlock b;
        b.name = name;
        save.blocks.push_back(b);
    }
    const SaveBlockIndex index = index_blocks(save);
    // The plain scan sets the expected answer. The repeats at the end of the list must give their
    // first place: 0 for the empty name, 1 for "names", 330 + 7 = 337 for 0x1a09d48[7].
    const auto first_place = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < save.blocks.size(); ++i) {
            if (save.blocks[i].name == name) return i;
        }
        return std::nullopt;
    };
    for (const std::string& name : names) {
        const auto* e = index.find(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->position, first_place(name)) << name;
    }
    // The last grouped index is 2999, so [3000] is one past the end; [07] has the same number as
    // [7] but is a different text.
    std::vector<std::string> absent = {"name", "namesx", "players[", "players[1", "0x1a09d48[3000]", "0x1a09d48[07]"};
    for (std::size_t n = 1; n <= 24; ++n) {
        absent.push_back(std::string(n, 'b'));
        std::string longer(n, 'a');
        longer[n - 1] = 'c';
        absent.push_back(longer);
    }
    absent.push_back(std::string(25, 'a'));
    // The explicit length keeps the zero byte and what follows it; built from the literal alone,
    // the string would stop at "na".
    absent.push_back(std::string("na\0es", 5));
    for (const std::string& name : absent) {
        ASSERT_FALSE(first_place(name)) << name;
        EXPECT_EQ(index.find(name), nullptr) << name;
    }
    EXPECT_EQ(SaveBlockIndex{}.find("names"), nullptr);
}

TEST(World, ToSaveCarriesRecordsAndBlockChanges) {
    auto w = World::from_save(base().build());
    ASSERT_TRUE(w);
    const QtxSave held = w->save;

    w->players[1234].set_club((9 << 8) | 1);
    // 32 + 819 is the last byte of the 820-byte record, as set_byte_at counts from 32.
    w->players[17005].set_byte_at(32 + 819, 0x77);
    w->teams[17].bytes[100] = 0x42;
    w->managers[3].bytes[8503] = 1;
    w->extras[2].bytes[0] = 2;
    w->trikot_blocks[1].bytes[399] = 3;
    w->planners[0].bytes[5] = 4;
    w->second_planners[3].bytes[10587] = 5;
    w->individual_stores[2].bytes[48] = 6;
    w->notes[1].bytes[0] = 'N';
    w->persons[42].bytes[28] = 9;  // a coach event counter
    w->globals.set_word_at(kGlobalsAddress + 76, 33);
    w->luck.bytes[59] = 8;
    w->countries.bytes[952] = 0xFF;
    ASSERT_NE(w->block("names"), nullptr);
    // Written by name, so this goes straight into the held block, unlike the records. The
    // comparison with the held save below therefore leaves "names" out.
    w->block("names")->at(0) = 'Z';

    const QtxSave first = w->to_save();
    const QtxSave second = w->to_save();
    EXPECT_EQ(first.blocks, second.blocks);
    // The world's held save still shows the loaded values: records are patched into the copy.
    for (const char* name : {"0xb5cb68", "0xbe3920[42]"}) {
        QtxSave& h = const_cast<QtxSave&>(held);
        EXPECT_EQ(*w->block(name), find_block(h, name)->data) << name;
        EXPECT_NE(find_block(const_cast<QtxSave&>(first), name)->data, find_block(h, name)->data)
            << name;
    }
    // The players are changed in their own blocks, which the save then holds.
    QtxSave loaded = base().build();
    // These two blocks hold the changed players 1234 and 17005; the new build above supplies their
    // bytes as they were on loading.
    for (const char* name : {"players[1]", "players[17]"}) {
        EXPECT_EQ(find_block(const_cast<QtxSave&>(first), name)->data, *w->block(name)) << name;
        EXPECT_NE(find_block(loaded, name)->data, *w->block(name)) << name;
    }

    auto back = World::from_save(first);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->players, w->players);
    EXPECT_EQ(back->teams, w->teams);
    EXPECT_EQ(back->managers, w->managers);
    EXPECT_EQ(back->extras, w->extras);
    EXPECT_EQ(back->trikot_blocks, w->trikot_blocks);
    EXPECT_EQ(back->planners, w->planners);
    EXPECT_EQ(back->second_planners, w->second_planners);
    EXPECT_EQ(back->individual_stores, w->individual_stores);
    EXPECT_EQ(back->notes, w->notes);
    EXPECT_EQ(back->persons, w->persons);
    EXPECT_EQ(back->globals, w->globals);
    EXPECT_EQ(back->luck, w->luck);
    EXPECT_EQ(back->countries, w->countries);
    EXPECT_EQ(back->names[0], "ZAnton");  // the zero byte after the empty first name was overwritten
    EXPECT_EQ(back->players[1234].club(), (9 << 8) | 1);
    EXPECT_EQ(back->persons[42].bytes[28], 9);
}

// While tracked, the blocks handed out for writing are noted once each by their place in the
// save, in the order taken; reads, player blocks (the players' own note) and an untracked world
// note nothing.
TEST(World, TrackedBlockWritesNameEachBlockOnce) {
    auto w = World::from_save(base().build());
    ASSERT_TRUE(w);
    auto place = [&](std::string_view name) {
        for (std::size_t i = 0; i < w->save.blocks.size(); ++i)
            if (w->save.blocks[i].name == name) return i;
        return w->save.blocks.size();
    };
    // Two blocks of the save that are not player blocks.
    std::vector<std::string> names;
    // Takes the first two blocks with bytes, in save order. The expectations below need both to
    // come ahead of the player blocks, whose writes are not noted here.
    for (const SaveBlock& block : w->save.blocks)
        if (!block.data.empty() && names.size() < 2) names.push_back(block.name);
    ASSERT_EQ(names.size(), 2u);
    const std::string a = names[0], b = names[1];
    ASSERT_NE(w->block(a), nullptr);
    EXPECT_TRUE(w->written_blocks().empty()) << "untracked";
    w->track_block_writes(true);
    const World& view = *w;
    ASSERT_NE(view.block(a), nullptr);
    // Taken b first and then a, against their order in the save, and b once more: the notes must
    // follow the taking and skip the repeat.
    w->block(b);
    w->block(a);
    w->block(b);
    w->block("players[0]");
    EXPECT_EQ(w->block("0xnone"), nullptr);
    EXPECT_EQ(w->written_blocks(), (std::vector<std::size_t>{place(b), place(a)}));
    w->forget_written_blocks();
    EXPECT_TRUE(w->written_blocks().empty());
    // Forgetting empties the notes but leaves tracking on, so the same block is noted afresh.
    w->block(a);
    EXPECT_EQ(w->written_blocks(), (std::vector<std::size_t>{place(a)}));
}

// While tracked, the players handed out for writing are noted once each, in the order taken;
// reads through a const view, and an untracked world, note nothing.
TEST(PlayerBlocks, TrackedWritesNameEachPlayerOnce) {
    PlayerBlocks players({BlockBytes(Bytes(820 * 1000)), BlockBytes(Bytes(820 * 5))}, 1005);
    players[3].bytes[0] = 1;
    EXPECT_TRUE(players.written().empty()) << "untracked";
    players.track_writes(true);
    const PlayerBlocks& view = players;
    EXPECT_EQ(view[3].bytes[0], 1);
    players[7].bytes[0] = 2;
    players[7].bytes[1] = 2;
    players[1003].bytes[0] = 3;
    EXPECT_EQ(players.written(), (std::vector<std::uint16_t>{7, 1003}));
    // Handing out a whole block counts as a write to each of its players, here 1000 to 1004.
    // Player 1003 was noted before, so it keeps its place and is not repeated.
    players.edit_block(1);
    EXPECT_EQ(players.written(), (std::vector<std::uint16_t>{7, 1003, 1000, 1001, 1002, 1004}));
    players.forget_written();
    EXPECT_TRUE(players.written().empty());
    players[7].bytes[2] = 4;
    EXPECT_EQ(players.written(), (std::vector<std::uint16_t>{7}));
    // Player 7 is noted at this point. Switching tracking off drops that note as well, and player
    // 8 adds none.
    players.track_writes(false);
    players[8].bytes[0] = 5;
    EXPECT_TRUE(players.written().empty());
}

// The names the savegame gives grouped blocks: the address in lower-case hex, the index in
// decimal, from the smallest to the largest of each.
TEST(World, GroupBlockNames) {
    struct Case {
        std::uint32_t address;
        std::size_t index;
        const char* name;
    };
    // The hex has no leading zeros, so address 0 is 0x0. The last row needs a 64-bit size_t, where
    // SIZE_MAX has 20 digits.
    const Case cases[] = {
        {0, 0, "0x0[0]"},
        {0x1ba5390, 12, "0x1ba5390[12]"},
        {0xa4d0f8, 3, "0xa4d0f8[3]"},
        {0xFFFFFFFF, SIZE_MAX, "0xffffffff[18446744073709551615]"},
    };
    for (const Case& c : cases) EXPECT_EQ(group_block_name(c.address, c.index), c.name);
}

}  // namespace
}  // namespace qz
