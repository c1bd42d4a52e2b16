#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draws.hpp"
#include "qz_core/matches/two_legged.hpp"
#include "qz_core/matches/year.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_files/le.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace two_legged_tests {

using testdraws::Draw;
using testdraws::rng_drawing;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;
using DrawList = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

constexpr std::uint16_t kNation = 3;
constexpr int kFirstTeam = 10;
constexpr std::uint16_t kSeedA = 6;
constexpr std::uint16_t kSeedB = 7;
constexpr testkit::StatsCountry kCountry{.country = kNation, .first_team = kFirstTeam, .clubs = 8, .block_base = 20};
const std::string kCup = group_block_name(matches::kTwoLeggedCupAddress, 0);

constexpr std::uint32_t kFirstLeg = calendar::kSecondCup;
constexpr std::uint32_t kSecondLeg = calendar::kSecondCup | calendar::kReturnLegBit;
constexpr std::uint32_t kSingle = calendar::kSecondCup | calendar::kDecidingBit;

std::uint64_t tie_at(int k) { return 14 + 14 * static_cast<std::uint64_t>(k); }

// Eight clubs at 340 everywhere (draws of 0..3 give no goal, 4 one, 8 three), seeds 6 and 7, the
// two-legged block with tie 0 (club 0 against club 1) and tie 1 (club 2 against club 3).
struct TwoLeggedFixture {
    testkit::WorldBuilder b;
    std::vector<std::uint8_t> cup = std::vector<std::uint8_t>(84);
    CalendarTemplate calendar;

    TwoLeggedFixture() {
        kCountry.set_up(b);
        cup[0] = kNation;
        le::put_u16(&cup[2], kSeedA);
        le::put_u16(&cup[4], kSeedB);
        tie(0, 0, 1);
        tie(1, 2, 3);
        calendar.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
        calendar.first_row.assign(CalendarTemplate::kNations, 0);
        calendar.first_row[kNation] = 2;
    }
    void tie(int k, std::uint16_t first, std::uint16_t second) {
        cup[tie_at(k)] = kNation;
        le::put_u16(&cup[tie_at(k) + 2], first);
        cup[tie_at(k) + 4] = kNation;
        le::put_u16(&cup[tie_at(k) + 6], second);
    }
    World world() const {
        testkit::WorldBuilder copy = b;
        copy.blocks.push_back({kCup, cup});
        copy.blocks.push_back({testkit::statistics_block_name(), testkit::statistics_block()});
        return copy.world();
    }
};

std::vector<std::uint8_t> tie(const World& w, int k) {
    const auto& b = *w.block(kCup);
    return {b.begin() + static_cast<std::ptrdiff_t>(tie_at(k)), b.begin() + static_cast<std::ptrdiff_t>(tie_at(k) + 14)};
}

DrawList draw_list(const std::vector<Draw>& draws) {
    DrawList out;
    for (const Draw& d : draws) out.emplace_back(d.n, d.result);
    return out;
}

struct Legs {
    std::vector<Draw> first, second;
};

// Plays tie 0's two legs with the given draws; the recorded draws must be exactly these.
World play_both_legs(const Legs& legs, TwoLeggedFixture fx = {}) {
    World w = fx.world();
    std::vector<Draw> all = legs.first;
    all.insert(all.end(), legs.second.begin(), legs.second.end());
    GameRng rng = rng_drawing(std::span<const Draw>(all));
    testdraws::Recording rec;
    matches::play_two_legged_tie(w, fx.calendar, kNation, kFirstLeg | 0, 5, rng);
    matches::play_two_legged_tie(w, fx.calendar, kNation, kSecondLeg | 0, 12, rng);
    EXPECT_EQ(testdraws::recorded(), draw_list(all));
    return w;
}

TEST(TwoLeggedTie, AwayGoalsDecideALevelAggregate) {
    // 0:0, then 1:1 at the second club's: the first club scored once away, the second club never.
    const World w = play_both_legs({{{10, 0}, {10, 1}}, {{10, 4}, {10, 5}}});
    const auto t = tie(w, 0);
    EXPECT_EQ((std::vector<int>{t[8], t[9], t[10], t[11], t[12], t[13]}), (std::vector<int>{0, 0, 1, 1, 0x38, 0}));
    // The winner meets seed A in tie 2.
    const auto t2 = tie(w, 2);
    EXPECT_EQ(t2[0], kNation);
    EXPECT_EQ(le::u16(&t2[2]), 0);
    EXPECT_EQ(t2[4], kNation);
    EXPECT_EQ(le::u16(&t2[6]), kSeedA);
}

TEST(TwoLeggedTie, AggregateThenExtraTimeThenPenalties) {
    struct Case {
        Legs legs;
        std::vector<int> bytes;  // 8..13
    };
    const std::vector<Case> cases = {
        // 3:0 and 1:0 at the second club's: 3:1 on aggregate.
        {{{{10, 8}, {10, 0}}, {{10, 4}, {10, 0}}}, {3, 0, 0, 1, 0x38, 0}},
        // 0:1 and 0:0: the second club through.
        {{{{10, 0}, {10, 4}}, {{10, 0}, {10, 0}}}, {0, 1, 0, 0, 0x38, 1}},
        // 3:0 and 0:3: no away goals either side, so extra time (the second club at home draws
        // first): one goal for the first club.
        {{{{10, 8}, {10, 0}}, {{10, 8}, {10, 0}, {10, 0}, {10, 4}}}, {3, 0, 1, 3, 0xB8, 0}},
        // Extra time leaves it level: penalties, with no away-goals rule after extra time; the
        // home side of this match (the second club) wins the shoot-out on a draw below its 1360.
        {{{{10, 8}, {10, 0}}, {{10, 8}, {10, 0}, {10, 4}, {10, 4}, {2720, 5}}}, {3, 0, 1, 4, 0xF8, 1}},
        {{{{10, 8}, {10, 0}}, {{10, 8}, {10, 0}, {10, 0}, {10, 0}, {2720, 2000}}}, {3, 0, 0, 3, 0xF8, 0}},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const World w = play_both_legs(cases[k].legs);
        const auto t = tie(w, 0);
        EXPECT_EQ(std::vector<int>(t.begin() + 8, t.end()), cases[k].bytes) << k;
    }
}

TEST(TwoLeggedTie, LegsOutOfOrderAreSkipped) {
    TwoLeggedFixture fx;
    World w = fx.world();
    GameRng rng = GameRng::from_seed(2);
    testdraws::Recording rec;
    matches::play_two_legged_tie(w, fx.calendar, kNation, kSecondLeg | 0, 5, rng);  // before the first
    EXPECT_TRUE(testdraws::recorded().empty());
    matches::play_two_legged_tie(w, fx.calendar, kNation, kFirstLeg | 0, 5, rng);
    EXPECT_EQ(tie(w, 0)[12], 0x20);
    EXPECT_EQ(tie(w, 0)[13], 0);
    DrawLog::set_recording(true);
    const auto before = *w.block(kCup);
    matches::play_two_legged_tie(w, fx.calendar, kNation, kFirstLeg | 0, 6, rng);  // twice
    matches::play_two_legged_tie(w, fx.calendar, kNation, kFirstLeg | 3, 6, rng);  // an empty tie
    EXPECT_TRUE(testdraws::recorded().empty());
    EXPECT_EQ(*w.block(kCup), before);
}

TEST(TwoLeggedTie, SingleMatchDecidesOnItsOwn) {
    TwoLeggedFixture fx;
    World w = fx.world();
    GameRng rng = rng_drawing({{10, 0}, {10, 0}, {10, 0}, {10, 0}, {2720, 1000}});
    matches::play_two_legged_tie(w, fx.calendar, kNation, kSingle | 1, 5, rng);
    const auto t = tie(w, 1);
    EXPECT_EQ(std::vector<int>(t.begin() + 8, t.end()), (std::vector<int>{0, 0, 0, 0, 0xE8, 0}));
    const auto t3 = tie(w, 3);
    EXPECT_EQ(le::u16(&t3[2]), 2);
    EXPECT_EQ(le::u16(&t3[6]), kSeedB);
}

TEST(TwoLeggedFinal, ShiftsTheHistoryAndStampsTheYearAndDay) {
    TwoLeggedFixture fx;
    fx.tie(4, 4, 5);
    put_u16(fx.b.globals, 66, 2003);
    World w = fx.world();
    auto& history = *w.block(testkit::statistics_block_name());
    for (std::size_t i = 0; i < 320; ++i) history[55960 + i] = static_cast<std::uint8_t>(i);
    GameRng rng = rng_drawing({{10, 8}, {10, 0}});
    matches::play_two_legged_tie(w, fx.calendar, kNation, kSingle | 4, 200, rng);
    const auto t = tie(w, 4);
    EXPECT_EQ(t[12], 0x28);
    const auto& h = *w.block(testkit::statistics_block_name());
    for (std::size_t i = 0; i < 304; ++i) ASSERT_EQ(h[55960 + i], static_cast<std::uint8_t>(i + 16)) << i;
    EXPECT_EQ(le::u16(&h[56264]), 2003);
    EXPECT_TRUE(std::equal(t.begin(), t.end(), h.begin() + 56266));
    EXPECT_EQ(w.globals.get_at<records::U16>(5128, "t"), 200);
    EXPECT_EQ(w.teams[kFirstTeam + 4].get_at<records::U8>(254, "t") & 3, 1);
}

TEST(TwoLeggedFinal, ACountryOfTheFinalOnlyPlaysTieFour) {
    TwoLeggedFixture fx;
    fx.tie(4, 4, 5);
    put_u8(fx.b.countries, 468 + kNation, 1);
    World w = fx.world();
    GameRng rng = rng_drawing({{10, 8}, {10, 0}, {10, 0}, {10, 4}});
    testdraws::Recording rec;
    matches::play_two_legged_tie(w, fx.calendar, kNation, kFirstLeg | 0, 5, rng);
    EXPECT_TRUE(testdraws::recorded().empty());
    EXPECT_EQ(tie(w, 0)[12], 0);
    // Its legs are the final's, and its winner is recorded but moves nowhere.
    matches::play_two_legged_tie(w, fx.calendar, kNation, kFirstLeg | 4, 5, rng);
    matches::play_two_legged_tie(w, fx.calendar, kNation, kSecondLeg | 4, 12, rng);
    const auto t = tie(w, 4);
    EXPECT_EQ(std::vector<int>(t.begin() + 8, t.end()), (std::vector<int>{3, 0, 1, 0, 0x38, 0}));
    EXPECT_EQ(tie(w, 2), std::vector<std::uint8_t>(14, 0));
    const auto& h = *w.block(testkit::statistics_block_name());
    EXPECT_EQ(le::u16(&h[56266 + 2]), 4);
}

TEST(TwoLeggedTie, ShortBlockPlaysWhatLiesInsideWithoutHistory) {
    TwoLeggedFixture fx;
    fx.cup.resize(70 + 14 - 1);  // the final is cut
    World w = fx.world();
    GameRng rng = rng_drawing({{10, 8}, {10, 0}});
    matches::play_two_legged_tie(w, fx.calendar, kNation, kSingle | 0, 5, rng);
    EXPECT_EQ(tie(w, 0)[12], 0x28);
    GameRng again = GameRng::from_seed(1);
    testdraws::Recording rec;
    matches::play_two_legged_tie(w, fx.calendar, kNation, kSingle | 4, 6, again);
    EXPECT_TRUE(testdraws::recorded().empty());
    EXPECT_EQ(w.block(kCup)->size(), 83u);
}

// A human manages club 0; his planner holds today's first-leg entry and the calendar row has the
// legs of ties 0 and 2.
TEST(TwoLeggedPlanner, ResultAndTheNextTiesEntries) {
    TwoLeggedFixture fx;
    put_u8(kCountry.team(fx.b, 0), 149, 1);
    auto& row = fx.calendar.rows[2];
    row[5] = kFirstLeg | 0;
    row[12] = kSecondLeg | 0;
    row[30] = kFirstLeg | 2;
    row[37] = kSecondLeg | 2;
    Planner::Entry e{};
    e[0] = 6;
    le::put_u32(&e[4], kSecondLeg | 0);
    fx.b.second_planners[0].set_entry(12, e);
    // Played 0:0 already.
    fx.cup[tie_at(0) + 12] = 0x20;
    World w = fx.world();
    GameRng rng = rng_drawing({{10, 0}, {10, 4}});
    matches::play_two_legged_tie(w, fx.calendar, kNation, kSecondLeg | 0, 12, rng);
    ASSERT_EQ(tie(w, 0)[13], 0);  // away goal

    const Planner& p = w.second_planners[0];
    const Planner::Entry today = p.entry(12);
    EXPECT_EQ(today[16], 0);  // home (club 1) and away goals of this match
    EXPECT_EQ(today[17], 1);
    EXPECT_EQ(today[20], 0x28);
    for (int d : {30, 37}) {
        const Planner::Entry next = p.entry(d);
        EXPECT_EQ(next[0], 6) << d;
        EXPECT_EQ(next[1], 1) << d;
        EXPECT_EQ(le::u32(&next[4]), row[static_cast<std::size_t>(d)]) << d;
        EXPECT_EQ(next[8], kNation) << d;
        EXPECT_EQ(le::u16(&next[10]), 0) << d;
        EXPECT_EQ(next[12], kNation) << d;
        EXPECT_EQ(le::u16(&next[14]), kSeedA) << d;
        EXPECT_EQ(le::u16(&next[24]), 0) << d;
        EXPECT_EQ(next[20], 0) << d;
    }
}

TEST(TwoLeggedMember, RoundsTiesAndSeeds) {
    TwoLeggedFixture fx;
    fx.tie(2, 5, kSeedA);
    World w = fx.world();
    const auto& block = *w.block(kCup);
    auto member = [&](std::span<const std::uint8_t> b, int club, std::uint32_t round, bool single = false) {
        return year::two_legged_member(b, w.teams[static_cast<std::size_t>(kFirstTeam + club)], kFirstLeg | round, single);
    };
    struct Case {
        int club;
        std::uint32_t round;
        bool single, expected;
    };
    const Case cases[] = {
        {0, 0, false, true},       {0, 1, false, false},      {2, 1, false, true},
        {5, 2, false, true},       // named in tie 2
        {1, 2, false, true},       // tie 0 is undecided and names it
        {kSeedA, 2, false, true},  {kSeedB, 3, false, true},  {kSeedB, 2, false, false},
        {3, 4, false, true},       // tie 1 is undecided
        {4, 4, false, false},      {0, 5, false, false},
        {0, 0, true, false},       // a country of the final alone: only tie 4 counts
    };
    for (const Case& c : cases) EXPECT_EQ(member(block, c.club, c.round, c.single), c.expected) << c.club << "/" << c.round;

    std::vector<std::uint8_t> decided = block;
    decided[tie_at(0) + 12] = 0x28;
    EXPECT_FALSE(member(decided, 1, 2));
    // A block that ends inside tie 2 names nobody there; the seeds in its header still count.
    const std::vector<std::uint8_t> cut(block.begin(), block.begin() + 50);
    EXPECT_FALSE(member(cut, 5, 2));
    EXPECT_TRUE(member(cut, kSeedA, 2));
}

// The international cup: size 4, 25 ties in round 1 (fixtures 35..59) and seven seeded clubs.
struct InternationalFixture {
    testkit::WorldBuilder b;
    std::vector<std::uint8_t> cup = std::vector<std::uint8_t>(1654);
    InternationalFixture() {
        kCountry.set_up(b);
        le::put_u16(&cup[4], 4);
        for (int i = 0; i < 25; ++i) {
            const std::uint64_t at = 12 + 14 * static_cast<std::uint64_t>(35 + i);
            cup[at] = 20;
            le::put_u16(&cup[at + 2], static_cast<std::uint16_t>(2 * i));
            cup[at + 4] = 21;
            le::put_u16(&cup[at + 6], static_cast<std::uint16_t>(2 * i + 1));
        }
        for (std::uint32_t k = 0; k < 7; ++k) le::put_u32(&cup[1286 + 4 * k], 22 | (100 + k) << 16);
    }
    World world() const {
        testkit::WorldBuilder copy = b;
        copy.blocks.push_back({std::string(matches::kInternationalCupBlock), cup});
        return copy.world();
    }
};

TEST(InternationalCup, FirstLegsDrawNothingDecidedRoundsDrawTheNext) {
    const InternationalFixture fx;
    World w = fx.world();
    GameRng rng = GameRng::from_seed(17);
    testdraws::Recording rec;
    matches::play_international_round(w, kFirstLeg | 1, rng);
    EXPECT_EQ(testdraws::recorded().size(), 50u);  // two goal draws per tie, no draw of round 2
    EXPECT_EQ(w.block(matches::kInternationalCupBlock)->at(8), 0);
    EXPECT_EQ(w.block(matches::kInternationalCupBlock)->at(12 + 14 * 60), 0);

    matches::play_international_round(w, kSecondLeg | 1, rng);
    const auto draws = testdraws::recorded();
    // The shuffle of 25 winners and 7 seeds (31 draws, bounds 32 down to 2), then 16 home draws.
    ASSERT_GE(draws.size(), 47u);
    for (std::size_t k = 0; k < 31; ++k) EXPECT_EQ(draws[draws.size() - 47 + k].first, 32 - k) << k;
    for (std::size_t k = 0; k < 16; ++k) EXPECT_EQ(draws[draws.size() - 16 + k].first, 2u) << k;
    const auto& b = *w.block(matches::kInternationalCupBlock);
    EXPECT_EQ(b[8], 2);
    // Round 2 (fixtures 60..75): the 25 winners in fixture order and the 7 seeds behind them,
    // shuffled by the draws (place i swaps with the place drawn below i + 1, i from 31 down),
    // paired in order, the second club first when its pair's draw is 1.
    std::vector<std::uint32_t> list;
    for (int i = 0; i < 25; ++i) {
        const std::uint64_t at = 12 + 14 * static_cast<std::uint64_t>(35 + i);
        ASSERT_EQ(b[at + 12] & 0x18, 0x18) << i;
        list.push_back(b[at + 13] == 0 ? 20u | static_cast<std::uint32_t>(2 * i) << 16
                                       : 21u | static_cast<std::uint32_t>(2 * i + 1) << 16);
    }
    for (std::uint32_t k = 0; k < 7; ++k) list.push_back(22 | (100 + k) << 16);
    for (std::size_t i = 31, d = draws.size() - 47; i >= 1; --i, ++d) std::swap(list[i], list[draws[d].second]);
    for (int k = 0; k < 16; ++k) {
        const std::uint64_t at = 12 + 14 * static_cast<std::uint64_t>(60 + k);
        std::uint32_t first = list[2 * static_cast<std::size_t>(k)];
        std::uint32_t second = list[2 * static_cast<std::size_t>(k) + 1];
        if (draws[draws.size() - 16 + static_cast<std::size_t>(k)].second == 1) std::swap(first, second);
        EXPECT_EQ(b[at] | static_cast<std::uint32_t>(le::u16(&b[at + 2])) << 16, first) << k;
        EXPECT_EQ(b[at + 4] | static_cast<std::uint32_t>(le::u16(&b[at + 6])) << 16, second) << k;
        EXPECT_TRUE(std::all_of(b.begin() + static_cast<std::ptrdiff_t>(at + 8), b.begin() + static_cast<std::ptrdiff_t>(at + 14),
                                [](std::uint8_t v) { return v == 0; }));
    }
}

TEST(InternationalCup, ShortBlockPlaysNothingOutside) {
    InternationalFixture fx;
    fx.cup.resize(5);
    World w = fx.world();
    GameRng rng = GameRng::from_seed(17);
    testdraws::Recording rec;
    matches::play_international_round(w, kSingle | 1, rng);  // size reads 0: fixtures 0..31 lie outside
    EXPECT_TRUE(testdraws::recorded().empty());
    EXPECT_EQ(w.block(matches::kInternationalCupBlock)->size(), 5u);
}

}  // namespace two_legged_tests
}  // namespace qz
