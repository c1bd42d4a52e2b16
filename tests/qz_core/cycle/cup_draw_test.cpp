#include "qz_core/world/cup_draw.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "qz_files/le.hpp"
#include "support/week_fixture.hpp"

namespace qz {
namespace {

using testkit::put_i16;
using testkit::put_u8;

constexpr std::uint16_t kSmall = testkit::kFixtureNation;  // 18 clubs, the main country
constexpr std::uint16_t kBig = 9;                          // 20 clubs
constexpr std::int16_t kBigFirstTeam = 40;

struct CupDrawTest : ::testing::Test {
    testkit::WorldBuilder b = testkit::fixture_world();
    std::vector<std::uint16_t> supercups;

    void SetUp() override {
        put_i16(b.countries, 718 + 2 * kBig, 20);
        put_i16(b.countries, 952 + 2 * kBig, kBigFirstTeam);
        put_u8(b.countries, 351 + kSmall, 0);
        put_u8(b.countries, 351 + kBig, 1);
        put_u8(b.countries, 1654 + kSmall, 1);
        put_u8(b.countries, 1654 + kBig, 1);
        put_i16(b.globals, 38, 1);
        put_i16(b.globals, 44, kBig);
        b.blocks.push_back({"0x1ba5390[0]", std::vector<std::uint8_t>(1700, 0)});
        b.blocks.push_back({"0x1ba5390[1]", std::vector<std::uint8_t>(1700, 0)});
    }

    cup_draw::Supercup supercup() {
        return [this](World&, std::uint16_t nation, GameRng&) { supercups.push_back(nation); };
    }

    struct Cup {
        std::array<std::uint16_t, 6> header{};
        std::vector<std::uint32_t> participants;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> fixtures;
    };
    static Cup read_cup(const World& w, const std::string& name, std::size_t first, std::size_t count,
                        std::size_t participants) {
        const auto& block = *w.block(name);
        Cup cup;
        for (std::size_t i = 0; i < 6; ++i) cup.header[i] = le::u16(&block[2 * i]);
        for (std::size_t i = 0; i < participants; ++i) cup.participants.push_back(le::u32(&block[1286 + 4 * i]));
        for (std::size_t k = first; k < first + count; ++k) {
            cup.fixtures.emplace_back(le::u32(&block[12 + 14 * k]), le::u32(&block[16 + 14 * k]));
        }
        return cup;
    }
};

TEST_F(CupDrawTest, ACupOfSixtyFourWithTwentyLeagueClubs) {
    World w = b.world();
    GameRng rng = GameRng::from_states(3, 4);
    cup_draw::draw_cups_with(w, rng, supercup());
    EXPECT_EQ(supercups, (std::vector<std::uint16_t>{kSmall, kBig}));

    const Cup cup = read_cup(w, "0x1ba5390[1]", 0, 32, 64);
    EXPECT_EQ(cup.header, (std::array<std::uint16_t, 6>{kBig, 0, 0, 1, 1, 64}));
    // 20 league clubs, then 40 clubs outside the leagues numbered 20..59, each once.
    std::set<std::uint32_t> outside;
    for (std::size_t i = 0; i < 60; ++i) {
        const std::uint32_t e = cup.participants[i];
        EXPECT_EQ(e & 0xFF, kBig);
        if (i < 20) {
            EXPECT_EQ(e, cup_draw::participant(static_cast<std::uint32_t>(i), 0, kBig));
        } else {
            EXPECT_EQ((e >> 8) & 0xFF, cup_draw::kOutsideLeagues);
            outside.insert(e >> 16);
        }
    }
    EXPECT_EQ(outside.size(), 40u);
    EXPECT_EQ(*outside.begin(), 20u);
    EXPECT_EQ(*outside.rbegin(), 59u);
    EXPECT_EQ(cup.participants[60], 0u);
    // Every participant plays once in the 32 fixtures; the four missing ones leave empty slots.
    std::multiset<std::uint32_t> in_fixtures;
    for (auto [home, away] : cup.fixtures) {
        in_fixtures.insert(home);
        in_fixtures.insert(away);
    }
    EXPECT_EQ(in_fixtures.count(0), 4u);
    for (std::size_t i = 0; i < 60; ++i) EXPECT_EQ(in_fixtures.count(cup.participants[i]), 1u);
    // Ordered by pairing code: the main country is another nation, so league clubs are class 0
    // and outside clubs (and empty slots) class 4.
    auto cls = [&](std::uint32_t e) { return cup_draw::draw_class(w, e & 0xFF, e >> 16, kSmall); };
    int last = -1;
    for (auto [home, away] : cup.fixtures) {
        static constexpr int code[5][5] = {{0, 1, 2, 3, 4}, {1, 5, 6, 7, 8}, {2, 6, 9, 10, 11}, {3, 7, 10, 12, 13},
                                           {4, 8, 11, 13, 14}};
        const int c = code[cls(home)][cls(away)];
        EXPECT_GE(c, last);
        last = c;
    }
    // The cup mark on the league clubs.
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(w.teams[kBigFirstTeam + k].get_at<records::U16>(240, "t") & 0x8800, 0x8800) << k;
    }
}

TEST_F(CupDrawTest, ACupOfThirtyTwoWithEighteenLeagueClubs) {
    World w = b.world();
    GameRng rng = GameRng::from_states(3, 4);
    cup_draw::draw_cups_with(w, rng, supercup());
    const Cup cup = read_cup(w, "0x1ba5390[0]", 32, 16, 32);
    EXPECT_EQ(cup.header, (std::array<std::uint16_t, 6>{kSmall, 0, 1, 2, 2, 32}));
    std::multiset<std::uint32_t> in_fixtures;
    for (auto [home, away] : cup.fixtures) {
        in_fixtures.insert(home);
        in_fixtures.insert(away);
    }
    for (std::uint32_t e : cup.participants) EXPECT_EQ(in_fixtures.count(e), 1u);
    // Fixtures 0..31 stay as they were.
    const auto& block = *w.block("0x1ba5390[0]");
    EXPECT_TRUE(std::all_of(block.begin() + 12, block.begin() + 12 + 14 * 32, [](auto v) { return v == 0; }));
}

TEST_F(CupDrawTest, SameSeedSameDrawsAndBlocks) {
    auto draw = [&] {
        World w = b.world();
        GameRng rng = GameRng::from_states(1234, 5678);
        DrawLog::set_recording(true);
        cup_draw::draw_cups_with(w, rng, supercup());
        auto log = DrawLog::take();
        DrawLog::set_recording(false);
        return std::pair{log, std::pair{*w.block("0x1ba5390[0]"), *w.block("0x1ba5390[1]")}};
    };
    const auto first = draw();
    const auto second = draw();
    EXPECT_FALSE(first.first.empty());
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

TEST_F(CupDrawTest, HomeRuleTurnsRoundLowerClubsAtHomeAgainstLeagueClubs) {
    // Nation 14 as a further country keeps its home rule.
    put_i16(b.countries, 718 + 2 * 14, 20);
    put_i16(b.countries, 952 + 2 * 14, kBigFirstTeam);
    put_u8(b.countries, 351 + 14, 1);
    put_i16(b.globals, 44, 14);
    World w = b.world();
    GameRng rng = GameRng::from_states(9, 10);
    cup_draw::draw_cups_with(w, rng, supercup());
    const Cup cup = read_cup(w, "0x1ba5390[1]", 0, 32, 64);
    EXPECT_EQ(cup.header[1], 1);
    int swapped_candidates = 0;
    for (auto [home, away] : cup.fixtures) {
        const auto kh = (home >> 8) & 0xFF;
        const auto ka = (away >> 8) & 0xFF;
        EXPECT_FALSE(home != 0 && kh < 2 && ka > 1) << std::hex << home << " v " << away;
        if (kh > 1 && ka < 2) ++swapped_candidates;
    }
    EXPECT_GT(swapped_candidates, 0);
}

// The whole draw of one cup of 32 fixed by a seeded generator: the 18 league clubs of the main
// country, then the clubs outside the leagues in the order of a random order of 40 until 32 are
// in, the 32 slots shuffled by a bounded collection of 32, and the fixtures ordered by pairing
// code by selection (which does not keep the order of equal codes). The expected values follow
// the draw rules step by step from the states (3, 4), not a run of the code.
TEST_F(CupDrawTest, TheDrawOfACupOfThirtyTwoFromAKnownGenerator) {
    put_i16(b.globals, 38, 0);  // the main country alone
    World w = b.world();
    GameRng rng = GameRng::from_states(3, 4);
    DrawLog::set_recording(true);
    cup_draw::draw_cups_with(w, rng, supercup());
    const auto log = DrawLog::take();
    DrawLog::set_recording(false);

    ASSERT_EQ(log.size(), 319u);  // 169 tries of the random order of 40, 150 of the collection of 32
    for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].n, i < 169 ? 40u : 32u) << "draw " << i;

    const Cup cup = read_cup(w, "0x1ba5390[0]", 32, 16, 32);
    const std::vector<std::uint32_t> participants{
        0x7,      0x10007,  0x20007,  0x30007,  0x40007,  0x50007,  0x60007,  0x70007,
        0x80007,  0x90007,  0xa0007,  0xb0007,  0xc0007,  0xd0007,  0xe0007,  0xf0007,
        0x100007, 0x110007, 0x170a07, 0x1f0a07, 0x2e0a07, 0x360a07, 0x320a07, 0x260a07,
        0x210a07, 0x120a07, 0x190a07, 0x310a07, 0x2a0a07, 0x270a07, 0x1b0a07, 0x370a07};
    EXPECT_EQ(cup.participants, participants);
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> fixtures{
        {0x80007, 0x40007},   {0xd0007, 0x10007},   {0x70007, 0xf0007},   {0xe0007, 0x100007},
        {0xa0007, 0x210a07},  {0x90007, 0x2e0a07},  {0x370a07, 0x110007}, {0xb0007, 0x2a0a07},
        {0x1f0a07, 0x50007},  {0x60007, 0x170a07},  {0x20007, 0x310a07},  {0x1b0a07, 0xc0007},
        {0x30007, 0x190a07},  {0x260a07, 0x7},      {0x320a07, 0x120a07}, {0x360a07, 0x270a07}};
    EXPECT_EQ(cup.fixtures, fixtures);
}

TEST(CupDrawHelpers, RandomOrderAndBoundedCollectionsFromAKnownGenerator) {
    struct LogOff {
        ~LogOff() { DrawLog::set_recording(false); }
    } off;
    auto bounds = [] {
        std::vector<std::uint32_t> out;
        for (const auto& e : DrawLog::take()) out.push_back(e.n);
        return out;
    };
    // Each try is a draw: a place already taken, or a number already drawn, is drawn again.
    GameRng rng = GameRng::from_states(5, 5);
    DrawLog::set_recording(true);
    EXPECT_EQ(cup_draw::random_order(8, rng), (std::vector<std::uint32_t>{5, 1, 7, 2, 3, 6, 4, 0}));
    EXPECT_EQ(bounds(), std::vector<std::uint32_t>(16, 8));

    rng = GameRng::from_states(5, 5);
    DrawLog::set_recording(true);
    EXPECT_EQ(cup_draw::collect_bounded(6, 10, rng), (std::vector<std::uint32_t>{7, 3, 9, 4, 2, 1}));
    const auto tries = DrawLog::take();
    ASSERT_EQ(tries.size(), 7u);  // the second 4 is drawn again
    EXPECT_EQ(tries[5].result, 4u);
    EXPECT_EQ(tries[5].n, 10u);

    // b below a: the bound is a.
    rng = GameRng::from_states(5, 5);
    DrawLog::set_recording(true);
    EXPECT_EQ(cup_draw::collect_bounded(5, 3, rng), (std::vector<std::uint32_t>{2, 3, 4, 1, 0}));
    EXPECT_EQ(bounds(), std::vector<std::uint32_t>(12, 5));
}

TEST(CupDrawHelpers, RandomOrderAndBoundedCollections) {
    GameRng rng = GameRng::from_states(5, 5);
    DrawLog::set_recording(true);
    EXPECT_TRUE(cup_draw::random_order(0, rng).empty());
    EXPECT_TRUE(cup_draw::collect_bounded(0, 0, rng).empty());
    EXPECT_TRUE(DrawLog::take().empty());

    auto order = cup_draw::random_order(40, rng);
    std::sort(order.begin(), order.end());
    for (std::uint32_t i = 0; i < 40; ++i) EXPECT_EQ(order[i], i);

    const auto some = cup_draw::collect_bounded(30, 40, rng);
    EXPECT_EQ(some.size(), 30u);
    EXPECT_EQ(std::set<std::uint32_t>(some.begin(), some.end()).size(), 30u);
    EXPECT_TRUE(std::all_of(some.begin(), some.end(), [](auto x) { return x < 40; }));
    // b below a: the bound is a (capped at 200).
    const auto capped = cup_draw::collect_bounded(10, 4, rng);
    EXPECT_EQ(capped.size(), 10u);
    DrawLog::set_recording(false);
}

}  // namespace
}  // namespace qz
