/*
 * Builds small worlds byte by byte and checks which clubs count as held by a human, when a topic's
 * condition holds and when a topic entry applies. Fields are written at fixed offsets into the
 * builder's globals, teams, players and managers, and the world is built after those writes. The
 * topic tests share one fixture, a league of four clubs in country 3 whose slots 0 to 3 are teams
 * 10 to 13. A TopicContext then carries the world, the player numbers, a club and a manager, and
 * the last two may be null.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "qz_core/statistics/entries.hpp"
#include "qz_core/world/world_reads.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::LeagueBlockBuilder;
using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;

constexpr testkit::StatsCountry kEntriesCountry{.country = 3, .first_team = 10, .clubs = 30, .block_base = 20, .levels = 2};

TEST(HumanClubs, AtMostFourAndNoneForANegativeCount) {
    testkit::WorldBuilder b;
    for (std::size_t i = 0; i < 4; ++i) {
        put_u8(b.globals, 90 + 8 * i, static_cast<std::uint8_t>(3 + i));
        put_u16(b.globals, 92 + 8 * i, static_cast<std::uint16_t>(10 + i));
    }
    // The count at offset 122 is independent of the four entries, which start at 90 and lie 8
    // bytes apart. A count of 6 is cut to 4 and -1 gives an empty list. Entry 1 (country at 98,
    // club at 100) is compared only when the list is long enough to hold it.
    for (const auto& [count, n] : std::vector<std::pair<std::int16_t, std::size_t>>{{6, 4}, {2, 2}, {0, 0}, {-1, 0}}) {
        put_i16(b.globals, 122, count);
        const auto clubs = world_reads::human_clubs(b.world());
        EXPECT_EQ(clubs.size(), n) << count;
        if (n > 1) {
            EXPECT_EQ(clubs[1], (std::pair<std::uint8_t, std::uint16_t>{4, 11}));
        }
    }
}

TEST(HumanClubs, HeldByHumanNationalTeamsOnlyForClub200) {
    Globals g;
    put_i16(g, 122, 2);
    put_u8(g, 90, 3);
    put_u16(g, 92, 200);  // a human club entry with club number 200
    put_u8(g, 98, 5);
    put_u16(g, 100, 17);
    put_u8(g, 1530, 9);
    put_u16(g, 1532, 200);
    put_u8(g, 1538, 5);
    put_u16(g, 1540, 17);  // a national-team entry that is no national team
    struct Case {
        std::uint8_t country;
        std::int16_t club;
        bool held;
    };
    // Club number 200 is looked up among the entries from 1530, any other number among those from
    // 90. So (3, 200) fails although the entry at 90 holds exactly that pair, while (9, 200) is
    // found at 1532.
    for (const Case c : {Case{3, 200, false}, Case{9, 200, true}, Case{5, 17, true}, Case{5, 16, false}, Case{9, 17, false}}) {
        EXPECT_EQ(g.held_by_human(c.country, c.club), c.held) << int(c.country) << " " << c.club;
    }
    // The pair (5, 17) still stands at 1538, so this also shows that such an entry does not make
    // an ordinary club human-held.
    put_i16(g, 122, 0);
    EXPECT_FALSE(g.held_by_human(5, 17));
}

struct TopicWorld {
    testkit::WorldBuilder b;
    LeagueBlockBuilder league{"Liga", {0, 1, 2, 3}};
    TopicWorld() {
        kEntriesCountry.set_up(b);
        kEntriesCountry.place(b, 0, std::vector<std::uint16_t>{0, 1, 2, 3});
        league.round_robin();
        testkit::league_rules(league, kEntriesCountry.country, 3, 3);
    }
    // Appends the league block as it stands at the call, so results, played days and builder
    // fields must be set before it. A second call would append another block under the same name.
    World world() {
        b.blocks.push_back({kEntriesCountry.league_name(0), league.bytes});
        return b.world();
    }
};

// Packs the 16-bit word at offset 6: the kind in the low 12 bits, the number of countries from bit
// 12 and the club demand in the top bit. Kind 5 with 2 countries gives 0x2005, and the club demand
// alone gives 0x8005. A country number of 8 or more would spill into the top bit.
std::array<std::uint8_t, 12> entry(std::int16_t minimum, std::uint16_t kind, int further = 0, bool needs_club = false) {
    std::array<std::uint8_t, 12> e{};
    le::put_u16(&e[4], static_cast<std::uint16_t>(minimum));
    le::put_u16(&e[6], static_cast<std::uint16_t>(kind | (further << 12) | (needs_club ? 0x8000 : 0)));
    return e;
}

TEST(Topics, MatchDaysLeftForKind7) {
    // Both ends are excluded: 0 days played leaves all 6 and 6 played leaves none, and the
    // condition fails for each.
    for (const auto& [played, holds] : std::vector<std::pair<int, bool>>{{0, false}, {0, false}, {1, true}, {5, true}, {6, false}}) {
        TopicWorld t;
        t.league.played(played);  // 6 match days in all: 1..5 played leaves 5..1
        const World w = t.world();
        const statistics::TopicContext c{w, {}, &w.teams[10], nullptr};
        EXPECT_EQ(statistics::topic_condition(c, 7), holds) << played;
    }
    // Without a club or with a league below level 5 there is no league.
    TopicWorld t;
    // Three days played would satisfy kind 7 for a club of this league, so the false result below
    // comes from the null club alone.
    t.league.played(3);
    const World w = t.world();
    EXPECT_FALSE(statistics::topic_condition({w, {}, nullptr, nullptr}, 7));
}

TEST(Topics, ConditionsOfTheTable) {
    TopicWorld t;
    put_u8(t.b.players[40], 552, 1);
    put_u8(t.b.players[41], 540, 1);
    put_u8(t.b.managers[0], 34, 0x02);
    put_i16(t.b.managers[0], 384, 2);
    put_u16(t.b.globals, 64, 2);  // seasons played
    put_u16(t.b.globals, 76, 7);  // season day
    put_i16(t.b.globals, 44 + 4, 16);
    put_u16(t.b.globals, 5278 + 2 * 120, 1);  // topic flag of kind 120
    t.league.result(0, 0, 1, 0).played(1);    // day 0 pair 0: slot 0 at home against slot 3
    const World w = t.world();
    const std::vector<std::uint16_t> players{0, 40, 41, 17006};
    const statistics::TopicContext full{w, players, &w.teams[10], &w.managers[0]};
    const statistics::TopicContext bare{w, {}, nullptr, nullptr};
    struct Case {
        std::uint16_t kind;
        bool with_all, bare;
    };
    // The bare column tells which kinds rest on the world alone: 15, 43, 101 and 120 hold without
    // players, club or manager. Kinds 18 and 19 split by venue, so the home club gets only 18.
    // Kind 121 fails where 120 holds, because only the flag of 120 was set.
    const std::vector<Case> cases{
        {6, true, false},   {8, false, false},  {9, true, false},    {10, true, false},  {11, false, false},
        {15, true, true},   {16, true, false},  {17, true, false},   {18, true, false},  {19, false, false},
        {20, true, false},  {38, true, false},  {39, false, false},  {40, false, false}, {43, true, true},
        {101, true, true},  {102, false, false}, {120, true, true},  {121, false, false}, {500, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statistics::topic_condition(full, c.kind), c.with_all) << c.kind;
        EXPECT_EQ(statistics::topic_condition(bare, c.kind), c.bare) << c.kind;
    }
    // Slot 3 played away on day 0.
    const statistics::TopicContext away{w, {}, &w.teams[13], nullptr};
    EXPECT_TRUE(statistics::topic_condition(away, 19));
    EXPECT_FALSE(statistics::topic_condition(away, 18));
}

TEST(Topics, ManagerSeasonListsOfTheClub) {
    TopicWorld t;
    put_u8(t.b.teams[10], 149, 2);
    // Two lists of 4124 bytes each, every one a 32-bit count followed by entries of 184 bytes.
    // Offset 4 + 184 is therefore the first byte of entry 1 in the first list. The block's index
    // is the team's byte 149 minus one, so the value 2 selects [1].
    std::vector<std::uint8_t> block(8248);
    le::put_u32(&block[0], 20);  // more than 18: 18 are read
    block[4 + 184] = 7;
    // The count must be taken as signed: -1 gives an empty list, whereas an unsigned reading would
    // be capped at 18 entries.
    le::put_u32(&block[4124], static_cast<std::uint32_t>(-1));
    t.b.blocks.push_back({"0x1c26dd8[1]", block});
    t.b.blocks.push_back({"0x1c26dd8[2]", std::vector<std::uint8_t>(3)});
    put_u8(t.b.teams[11], 149, 3);
    const World w = t.world();
    const auto first = statistics::manager_seasons(w, w.teams[10], false);
    ASSERT_EQ(first.size(), 18u);
    EXPECT_EQ(first[1][0], 7);
    EXPECT_TRUE(statistics::manager_seasons(w, w.teams[10], true).empty());
    EXPECT_TRUE(statistics::manager_seasons(w, w.teams[11], false).empty());  // too short for the count
    EXPECT_TRUE(statistics::manager_seasons(w, w.teams[12], false).empty());  // a computer club
    EXPECT_TRUE(statistics::topic_condition({w, {}, &w.teams[10], nullptr}, 39));
}

TEST(Topics, EntryMinimumCountriesAndClub) {
    TopicWorld t;
    put_u16(t.b.globals, 5278 + 2 * 5, 1);
    put_i16(t.b.globals, 38, 1);
    const World w = t.world();
    const statistics::TopicContext club{w, {}, &w.teams[10], nullptr};
    const statistics::TopicContext none{w, {}, nullptr, nullptr};
    struct Case {
        std::array<std::uint8_t, 12> e;
        std::int16_t value;
        bool with_club, without;
    };
    // Each row changes one demand, so a failure points at that demand. The value 2 meets a minimum
    // of 2 but not of 3, and the last row makes no demand beyond its kind, whose condition does
    // not hold here.
    const std::vector<Case> cases{
        {entry(2, 5), 2, true, true},
        {entry(3, 5), 2, false, false},
        {entry(0, 5, 2), 2, true, true},    // two countries: the main one and one further
        {entry(0, 5, 3), 2, false, false},  // three need two further countries
        {entry(0, 5, 0, true), 2, true, false},
        {entry(0, 6), 2, false, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(statistics::topic_applies(club, cases[i].value, cases[i].e), cases[i].with_club) << i;
        EXPECT_EQ(statistics::topic_applies(none, cases[i].value, cases[i].e), cases[i].without) << i;
    }
}

TEST(Topics, HasPlayedAsNeedsABlockOf72Bytes) {
    TopicWorld t;
    t.league.result(0, 0, 2, 2).played(1);
    const World w = t.world();
    const auto league = league_blocks::league_block(w, 3, 0);
    EXPECT_TRUE(statistics::has_played_as(&w.teams[10], &*league, true));
    EXPECT_FALSE(statistics::has_played_as(&w.teams[10], &*league, false));
    EXPECT_FALSE(statistics::has_played_as(nullptr, &*league, true));
    EXPECT_FALSE(statistics::has_played_as(&w.teams[10], nullptr, true));
    // A shorter view of the same bytes, so the length is all that differs from the call that
    // returned true. It points into the world's block, so the world must outlive it.
    const LeagueBlock cut{league->bytes.first(71)};
    EXPECT_FALSE(statistics::has_played_as(&w.teams[10], &cut, true));
}

}  // namespace
}  // namespace qz
