/*
 * Checks how a nation's cup final is read and how its supercup is drawn up, by running the
 * qz::supercup functions on small worlds built byte by byte. One half reads a finished cup block
 * together with a round table to get the finalists and the winner. The other half calls arrange,
 * which writes participants and fixtures into a second block, and then compares that block word by
 * word. Each fixture object holds a WorldBuilder that a test may damage before calling world().
 * Where draws matter, the tests record them through DrawLog, whose recording switch is shared, so
 * they turn it off again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qz_core/finances/supercup.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace supercup_test {

constexpr std::uint8_t kNation = 7;
constexpr std::uint8_t kSlot = 2;
constexpr std::uint8_t kKind = 3;

std::vector<std::uint8_t>* block_of(World& w, std::uint32_t address) {
    return w.block(group_block_name(address, kSlot));
}

struct Fixture {
    testkit::WorldBuilder b;
    std::vector<std::uint8_t> round_table = std::vector<std::uint8_t>(1024);

    Fixture() {
        // For nation 7 this sets byte 358, and the next line byte 475. The slot stored here must
        // equal kSlot, because the block names are built from the slot and not from the nation.
        testkit::put_u8(b.countries, 351 + kNation, kSlot);
        testkit::put_u8(b.countries, 468 + kNation, kKind);
        // Cup size 1, final (round 6) from fixture 2: bytes 40..53.
        std::vector<std::uint8_t> cup(12 + 14 * 4);
        // The block has 12 header bytes and four 14-byte fixtures, so fixture 2 starts at 12 + 14
        // * 2 = 40. Its club words sit at 42 and 46, its flags at 52 and its result at 53.
        le::put_u16(cup.data(), kNation);
        le::put_u16(cup.data() + 4, 1);
        le::put_u16(cup.data() + 42, 17);
        le::put_u16(cup.data() + 46, 29);
        b.blocks.emplace_back(group_block_name(0x1ba5390, kSlot), cup);
        // The entry for cup size 1 and round 6 lies at 128 * 1 + 16 * 6 = 224 and holds the index
        // of the round's first fixture.
        le::put_u16(round_table.data() + 128 + 16 * 6, 2);
    }
    // Relies on the cup being the first block in the builder.
    std::vector<std::uint8_t>& cup() { return b.blocks.front().second; }
};

TEST(CupFinal, WinnerFromTheResultByte) {
    Fixture f;
    EXPECT_EQ(supercup::cup_finalists(f.b.world(), kNation, f.round_table), (supercup::CupFinal{true, 17, 29}));
    // A result byte of 0 left 17 as the winner; 1 turns the pair round, so the winner comes first
    // in CupFinal either way.
    f.cup()[53] = 1;
    EXPECT_EQ(supercup::cup_finalists(f.b.world(), kNation, f.round_table), (supercup::CupFinal{true, 29, 17}));
    // Another country's slot has no cup block.
    EXPECT_FALSE(supercup::cup_finalists(f.b.world(), kNation + 1, f.round_table).found);
}

TEST(CupFinal, DamagedBlocksAndTablesFindNoFinal) {
    struct Case {
        const char* what;
        std::size_t cup_size;
        std::int16_t size_word;
        std::int16_t first;
        std::size_t table_size;
    };
    // The sizes sit just past the limits: the final ends at byte 53 and needs 54 bytes, and the
    // table word at 224 needs 226, not 225. Cup size 8 would start at 8 * 128 = 1024, the very end
    // of the table.
    const std::vector<Case> cases = {
        {"cup block of 5 bytes", 5, 1, 2, 1024},
        {"final past the block", 53, 1, 2, 1024},
        {"negative cup size", 80, -1, 2, 1024},
        {"negative first fixture", 80, 1, -1, 1024},
        {"round table too short", 80, 1, 2, 128 + 96 + 1},
        {"cup size past the table", 80, 8, 2, 1024},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.cup().resize(c.cup_size);
        // The size word fills bytes 4 and 5, so the 5-byte block has no room for it.
        if (c.cup_size >= 6) le::put_u16(f.cup().data() + 4, static_cast<std::uint16_t>(c.size_word));
        // Written before the table is cut, since at 225 bytes the word would no longer fit.
        le::put_u16(f.round_table.data() + 128 + 96, static_cast<std::uint16_t>(c.first));
        f.round_table.resize(c.table_size);
        EXPECT_EQ(supercup::cup_finalists(f.b.world(), kNation, f.round_table), supercup::CupFinal{}) << c.what;
    }
}

TEST(CupFinal, WinnerOnlyOnceTheFinalCarriesTheFlagsOfItsKind) {
    struct Case {
        std::uint16_t kind_flag;
        std::uint8_t fixture_flags;
        bool found;
    };
    // With kind flag 1 the final counts only when 0x10 and 0x20 are both set; with kind flag 0 the
    // 0x20 bit is enough, and 0x10 alone is not.
    for (const Case c : std::vector<Case>{{1, 0x30, true}, {1, 0x20, false}, {1, 0x10, false},
                                          {0, 0x20, true}, {0, 0x10, false}, {0, 0x00, false}}) {
        Fixture f;
        f.cup()[52] = c.fixture_flags;
        // Result 1 makes the second club the winner, hence 29 in the expected value.
        f.cup()[53] = 1;
        TicketTables tables;
        tables.cup_rounds = f.round_table;
        tables.country_kind_flags.assign(128, 0);
        tables.country_kind_flags[kKind] = c.kind_flag;
        const auto won = supercup::cup_winner(f.b.world(), kNation, tables);
        EXPECT_EQ(won, (c.found ? supercup::CupWinner{true, 29} : supercup::CupWinner{})) << c.kind_flag << " " << int{c.fixture_flags};
    }
}

// The season's champion 11, the cup final 11 against 4: the nation's row as the season end's
// European entry writes it (the clubs placed 1st to 8th, the cup winner, the finalist).
struct ArrangeFixture {
    testkit::WorldBuilder b;

    explicit ArrangeFixture(std::uint8_t kind, std::uint16_t seasons = 2) {
        testkit::put_u8(b.countries, 351 + kNation, kSlot);
        testkit::put_u8(b.countries, 468 + kNation, kind);
        testkit::put_u16(b.globals, 64, seasons);
        std::vector<std::uint8_t> state(1814 + 12 * 117);
        // Club 4 is both second in the league and the beaten finalist, and 11 is both champion and
        // cup winner. For nation 7 the row starts at 1814 + 12 * 7 = 1898.
        const std::vector<std::uint8_t> row = {11, 4, 20, 21, 22, 23, 24, 25, 11, 4, 0, 0};
        std::copy(row.begin(), row.end(), state.begin() + 1814 + 12 * kNation);
        b.blocks.emplace_back(single_block_name(0x8e7c88), state);
        // Filled with 0xEE so that cleared bytes differ from untouched ones.
        b.blocks.emplace_back(group_block_name(0x1ba5148, kSlot), std::vector<std::uint8_t>(100, 0xEE));
        std::vector<std::uint8_t> teams(60);
        // The second 4 in the fifth place tests that a club already entered is skipped.
        const std::vector<std::uint8_t> order = {11, 4, 20, 21, 4, 22, 23, 24};
        std::copy(order.begin(), order.end(), teams.begin() + 38);
        b.blocks.emplace_back(group_block_name(0x19f7fd0, kSlot), teams);
    }
};

// Reads n little-endian words from a byte offset without a bounds check, so the block must hold
// from + 2 * n bytes.
std::vector<std::uint16_t> words(const std::vector<std::uint8_t>& block, std::size_t from, std::size_t n) {
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(le::u16(block.data() + from + 2 * i));
    return out;
}

TEST(Supercup, SingleTieOfChampionAndRunnerUpWhenTheChampionWonTheCup) {
    int champion_home = 0;
    int champion_away = 0;
    // One draw of two decides who is at home, so many seeds are run to see both orders. The world
    // is rebuilt each time because arrange writes into it.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        World w = ArrangeFixture(kKind).b.world();
        GameRng rng = GameRng::from_seed(seed);
        DrawLog::set_recording(true);
        supercup::arrange(w, kNation, rng);
        const auto draws = DrawLog::take();
        // Switched off before the ASSERT, which leaves the test at once when it fails.
        DrawLog::set_recording(false);
        ASSERT_EQ(draws.size(), 1U);
        EXPECT_EQ(draws[0].n, 2U);
        const auto& cup = *block_of(w, 0x1ba5148);
        const std::vector<std::uint16_t> expected =
            draws[0].result == 1 ? std::vector<std::uint16_t>{kNation, 4, kNation, 11} : std::vector<std::uint16_t>{kNation, 11, kNation, 4};
        // The tie takes bytes 70 to 77 as nation, club, nation, club; a result of 1 puts 4 first.
        EXPECT_EQ(words(cup, 70, 4), expected);
        (draws[0].result == 1 ? champion_away : champion_home)++;
        // The block is cleared apart from the nation and the fixture.
        EXPECT_EQ(le::u16(cup.data()), kNation);
        EXPECT_EQ(std::count(cup.begin() + 2, cup.begin() + 70, 0), 68);
        EXPECT_EQ(std::count(cup.begin() + 78, cup.end(), 0), 22);
    }
    EXPECT_GT(champion_home, 0);
    EXPECT_GT(champion_away, 0);
}

TEST(Supercup, TournamentFillsFromTheTeamsTableWithoutDrawing) {
    World w = ArrangeFixture(0).b.world();
    GameRng rng = GameRng::from_seed(5);
    DrawLog::set_recording(true);
    supercup::arrange(w, kNation, rng);
    EXPECT_TRUE(DrawLog::take().empty());
    DrawLog::set_recording(false);
    const auto& cup = *block_of(w, 0x1ba5148);
    // Only the first six table bytes count; 11 and 4 are in already: five participants.
    EXPECT_EQ(words(cup, 0, 7), (std::vector<std::uint16_t>{kNation, 11, 4, 20, 21, 22, 0}));
    // Champion and runner-up are left out of these two fixtures: 20 meets 21, and 22 is paired
    // with the empty sixth place, 0.
    EXPECT_EQ(words(cup, 14, 4), (std::vector<std::uint16_t>{kNation, 20, kNation, 21}));
    EXPECT_EQ(words(cup, 28, 4), (std::vector<std::uint16_t>{kNation, 22, kNation, 0}));
}

TEST(Supercup, NothingInTheFirstSeasonOrOnAShortBlock) {
    {
        // With a season count of 1 arrange leaves the block as it was; the other tests use 2.
        World w = ArrangeFixture(kKind, 1).b.world();
        GameRng rng = GameRng::from_seed(5);
        const GameRng before = rng;
        supercup::arrange(w, kNation, rng);
        EXPECT_EQ(*block_of(w, 0x1ba5148), std::vector<std::uint8_t>(100, 0xEE));
        EXPECT_EQ(rng.s1, before.s1);
    }
    {
        ArrangeFixture f(kKind);
        // One byte less than the 78 the single tie needs, so neither the block nor the generator
        // may change.
        f.b.blocks[1].second.resize(77);
        World w = f.b.world();
        GameRng rng = GameRng::from_seed(5);
        const GameRng before = rng;
        supercup::arrange(w, kNation, rng);
        EXPECT_EQ(*block_of(w, 0x1ba5148), std::vector<std::uint8_t>(77, 0xEE));
        EXPECT_EQ(rng.s1, before.s1);
    }
}

TEST(Supercup, WithoutTheEuropeStateTheClubsAreUnknown) {
    ArrangeFixture f(0);
    // Ends before offset 1814, where the nation rows begin.
    f.b.blocks[0].second.resize(1800);
    World w = f.b.world();
    GameRng rng = GameRng::from_seed(5);
    supercup::arrange(w, kNation, rng);
    // The two unknown clubs still take the first two places, as 0xFFFF and 255. Neither matches a
    // table entry, so 11 and 4 are now added, and 21 fills the sixth place before 22 is reached.
    EXPECT_EQ(words(*block_of(w, 0x1ba5148), 0, 7), (std::vector<std::uint16_t>{kNation, 0xFFFF, 255, 11, 4, 20, 21}));
}

TEST(Supercup, RowsReachAsFarAsTheBlock) {
    // The rows start at byte 38, so 41 bytes leave three, 38 leave none, and a longer block is
    // capped at 18.
    std::vector<std::uint8_t> teams(41, 9);
    EXPECT_EQ(supercup::rows(teams), (std::vector<std::uint8_t>{9, 9, 9}));
    EXPECT_TRUE(supercup::rows(std::vector<std::uint8_t>(38)).empty());
    EXPECT_EQ(supercup::rows(std::vector<std::uint8_t>(100)).size(), 18U);
}

}  // namespace supercup_test
}  // namespace qz
