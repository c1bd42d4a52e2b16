/*
 * Checks the rules of a single match, from reading a side's strength through goals, extra time,
 * shootout, line-up, scorers and cards to attendance. Tests pass plain values or write bytes at
 * record offsets and, where needed, build a world from them. Rules that use chance get a generator
 * prepared to give named draws. Where draws are recorded, their bounds and count are checked too,
 * because an extra or missing draw shifts whatever the same generator gives next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "draws.hpp"
#include "qz_core/matches/single_match.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace single_match_tests {

using matches::CardKind;
using matches::SideGoals;
using testdraws::Draw;
using testdraws::rng_drawing;
using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;
using DrawList = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

constexpr TeamStrength kPlain{340, 340, 340, 340};

TEST(TeamStrengthRead, StoredPartsOrThreeFortyEverywhere) {
    testkit::WorldBuilder b;
    // The country's word at 952 + 2 x country holds its first Team record, so club 1 of country 3
    // is record 10 + 1 = 11; -1 means no teams.
    put_i16(b.countries, 952 + 2 * 3, 10);
    put_i16(b.countries, 952 + 2 * 4, -1);
    put_i16(b.teams[11], 152, 120);
    put_i16(b.teams[11], 154, 0);
    put_i16(b.teams[11], 156, -5);
    put_i16(b.teams[11], 158, 700);
    put_i16(b.teams[12], 158, 1);  // one part set: no default for the others
    const World w = b.world();
    EXPECT_EQ(matches::team_strength(w, 3, 0), kPlain);  // all four zero
    EXPECT_EQ(matches::team_strength(w, 3, 1), (TeamStrength{120, 0, -5, 700}));
    EXPECT_EQ(matches::team_strength(w, 3, 2), (TeamStrength{0, 0, 0, 1}));
    EXPECT_EQ(matches::team_strength(w, 4, 1), kPlain);      // the country has no teams
    EXPECT_EQ(matches::team_strength(w, 3, 60000), kPlain);  // past the Team records
}

// A side's goals are a base from the draw plus (own third and fourth parts - the other's first and
// second + bonus) / 200, held to 0..6. The division truncates toward zero: -50 / 200 is 0, so draw
// 5 between plain sides still gives its base of 1. Half-time goals are goals x (r mod 3) / 2, so 3
// goals from draw 8 give 3 x 2 / 2 = 3.
TEST(GoalDraw, BaseTermClampAndHalfTime) {
    struct Case {
        std::uint32_t r;
        TeamStrength own, other;
        std::int32_t bonus;
        SideGoals expected;
    };
    const Case cases[] = {
        // Two all-default sides: the bonus alone never moves the term, r alone decides.
        {0, kPlain, kPlain, 50, {0, 0}},
        {1, kPlain, kPlain, 50, {0, 0}},
        {5, kPlain, kPlain, -50, {1, 1}},
        {9, kPlain, kPlain, 50, {3, 0}},
        {8, kPlain, kPlain, -50, {3, 3}},  // r mod 3 = 2: all at half-time
        // A home surplus of 150 reaches term 1 with the bonus; an away surplus of 200 loses it.
        {1, {0, 0, 75, 75}, {0, 0, 0, 0}, 50, {1, 0}},
        {1, {0, 0, 100, 100}, {0, 0, 0, 0}, -50, {0, 0}},
        {1, {0, 0, 125, 125}, {0, 0, 0, 0}, -50, {1, 0}},
        // A term of 7 gives 6 whatever the draw.
        {0, {0, 0, 675, 675}, {0, 0, 0, 0}, 50, {6, 0}},
        {9, {0, 0, 675, 675}, {0, 0, 0, 0}, 50, {6, 0}},
        {0, {0, 0, 725, 725}, {0, 0, 0, 0}, -50, {6, 0}},
        // 5 goals with r mod 3 = 1: 2 at half-time.
        {4, {0, 0, 400, 400}, {0, 0, 0, 0}, 0, {5, 2}},
        // A weaker side never goes below 0.
        {9, {0, 0, 0, 0}, {0, 900, 0, 0}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        GameRng rng = rng_drawing({{10, c.r}});
        testdraws::Recording rec;
        EXPECT_EQ(matches::goals(c.own, c.other, c.bonus, rng), c.expected) << "r " << c.r << " bonus " << c.bonus;
        EXPECT_EQ(testdraws::recorded(), (DrawList{{10, c.r}}));
    }
}

TEST(GoalDraw, LeagueResultHomeFirstAndPacked) {
    const TeamStrength strong{0, 0, 400, 400};
    GameRng rng = rng_drawing({{10, 4}, {10, 8}});
    testdraws::Recording rec;
    // The home side draws first, so swapping the order would swap the draws. The word packs one
    // byte per figure from the lowest up: home goals 1, away goals 6, home half-time 0, away
    // half-time 6.
    const matches::MatchScore s = matches::draw_score(strong, kPlain, rng);
    // Home: base 1 + (800 - 680 + 50) / 200 = 0 -> 1, half 1 x 1 / 2 = 0. Away: 3 + (680 - 0 - 50) / 200
    // = 3 + 3 -> 6, half 6 x 2 / 2 = 6.
    EXPECT_EQ(s.word, 0x06000601u);
    EXPECT_EQ(testdraws::recorded(), (DrawList{{10, 4}, {10, 8}}));
}

TEST(ExtraTime, HalfOfEachDrawRoundedUp) {
    // Raising only the last two parts gives the home side (1280 - 680) / 200 = 3, while the away
    // side, which meets the first two, keeps a term of 0. Home draw 8 then makes 3 + 3 = 6, halved
    // to 3.
    const TeamStrength three_up{340, 340, 640, 640};  // term 3 against the plain side, bonus 0
    struct Case {
        TeamStrength home;
        std::uint32_t r_home, r_away;
        matches::ExtraTime expected;
    };
    const Case cases[] = {
        {kPlain, 4, 6, {1, 1}},     // e = 1 and 2
        {kPlain, 8, 0, {2, 0}},     // e = 3 and 0
        {three_up, 8, 1, {3, 0}},  // e = 6
    };
    for (const Case& c : cases) {
        GameRng rng = rng_drawing({{10, c.r_home}, {10, c.r_away}});
        EXPECT_EQ(matches::extra_time(c.home, kPlain, rng), c.expected) << c.r_home << " " << c.r_away;
    }
}

// Each side's parts are summed and a sum below 1 counts as 1, so the bound is at least 2 and
// either side can win. The home side goes through when the draw is below its own sum: with 100
// against 1 the bound is 101, and draw 99 favours the home side, 100 the away side.
TEST(Shootout, DrawBelowBothSumsDecides) {
    const TeamStrength none{0, 0, 0, 0};
    const TeamStrength hundred{40, 20, 20, 20};
    struct Case {
        TeamStrength home, away;
        std::uint32_t bound, r;
        bool home_through;
    };
    for (const Case& c : {Case{none, none, 2, 0, true}, Case{none, TeamStrength{-9, 0, 0, 0}, 2, 1, false},
                          Case{hundred, none, 101, 99, true}, Case{hundred, none, 101, 100, false}}) {
        GameRng rng = rng_drawing({{c.bound, c.r}});
        testdraws::Recording rec;
        EXPECT_EQ(matches::shootout_home_through(c.home, c.away, rng), c.home_through);
        EXPECT_EQ(testdraws::recorded(), (DrawList{{c.bound, c.r}}));
    }
}

// Players 1.. with (strength, position class); index 0 unused.
struct SquadFixture {
    testkit::WorldBuilder b;
    void player(std::uint16_t id, std::uint8_t strength, std::uint8_t cls) {
        put_u8(b.players[id], 508, strength);
        put_u8(b.players[id], 509, cls);
    }
};

TEST(Availability, EachReasonKeepsAPlayerOut) {
    SquadFixture f;
    struct Case {
        std::size_t offset;
        std::uint8_t value;
        bool available;
    };
    const Case cases[] = {{520, 1, false}, {521, 0x01, false}, {521, 0xC0, true},  // only the low six bits
                          {522, 3, false}, {587, 0x10, false}, {587, 0xEF, true},  // only bit 4
                          {532, 1, true}};  // the cup mark leaves league matches alone
    std::uint16_t id = 1;
    for (const Case& c : cases) put_u8(f.b.players[id++], c.offset, c.value);
    const World w = f.b.world();
    id = 1;
    for (const Case& c : cases) EXPECT_EQ(matches::is_available(w, id++), c.available) << c.offset << " " << int(c.value);
    // Id 0 counts as no player, and an id equal to the record count is the first past the end.
    EXPECT_FALSE(matches::is_available(w, 0));
    EXPECT_FALSE(matches::is_available(w, static_cast<std::uint16_t>(w.players.size())));
}

TEST(ChoosingTheEleven, BestKeeperFirstThenOutfieldByStrengthStable) {
    SquadFixture f;
    // Two keepers of 7 (the first in squad order plays), a stronger injured keeper, fourteen
    // outfield players of which one is suspended.
    f.player(1, 7, 1);
    f.player(2, 7, 1);
    f.player(3, 12, 1);
    put_u8(f.b.players[3], 520, 4);
    const std::uint8_t strengths[] = {5, 9, 9, 3, 11, 9, 2, 6, 6, 13, 1, 8, 7, 9};
    // i % 9 keeps the classes in 2..10, so none of these is taken for a keeper, which is class 1.
    for (std::uint16_t i = 0; i < 14; ++i) f.player(static_cast<std::uint16_t>(10 + i), strengths[i], static_cast<std::uint8_t>(2 + i % 9));
    put_u8(f.b.players[19], 521, 2);  // strength 13, suspended
    const World w = f.b.world();
    // Player 2 stands before player 1, so the tie between the keepers shows that squad order
    // decides and not the id. Ids 0 and 40000 are passed over.
    const std::vector<std::uint16_t> squad{10, 2, 11, 12, 13, 1, 14, 15, 16, 17, 3, 18, 19, 20, 21, 22, 23, 0, 40000};
    const auto eleven = matches::order_players(w, squad);
    EXPECT_EQ(std::vector<std::uint16_t>(eleven.players().begin(), eleven.players().end()),
              (std::vector<std::uint16_t>{2, 14, 11, 12, 15, 23, 21, 22, 17, 18, 10}));
}

// Without an available keeper the first place goes to an outfield player and the eleven is filled
// by strength alone, here 13 down to 3. A short squad gives a shorter list, and an empty one a
// count of 0.
TEST(ChoosingTheEleven, NoKeeperOrFewPlayers) {
    SquadFixture f;
    for (std::uint16_t i = 1; i <= 13; ++i) f.player(i, static_cast<std::uint8_t>(i), 5);
    f.player(20, 3, 1);
    put_u8(f.b.players[20], 522, 1);
    const World w = f.b.world();
    std::vector<std::uint16_t> squad{20};
    for (std::uint16_t i = 1; i <= 13; ++i) squad.push_back(i);
    const auto no_keeper = matches::order_players(w, squad);
    EXPECT_EQ(std::vector<std::uint16_t>(no_keeper.players().begin(), no_keeper.players().end()),
              (std::vector<std::uint16_t>{13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
    const std::vector<std::uint16_t> few{4, 20, 9};
    const auto small = matches::order_players(w, few);
    EXPECT_EQ(std::vector<std::uint16_t>(small.players().begin(), small.players().end()), (std::vector<std::uint16_t>{9, 4}));
    EXPECT_EQ(matches::order_players(w, {}).count, 0u);
}

// The weight is the strength times a factor for the position class: 1 for class 2, 2 for class 5,
// 6 for class 10 and also for 200. Keepers and class 0 weigh nothing.
TEST(Scorers, WeightsByPositionClass) {
    Player p;
    struct Case {
        std::uint8_t strength, cls;
        std::uint32_t weight;
    };
    for (const Case c : {Case{9, 1, 0}, Case{9, 0, 0}, Case{7, 2, 7}, Case{7, 5, 14}, Case{7, 10, 42}, Case{7, 200, 42}}) {
        put_u8(p, 508, c.strength);
        put_u8(p, 509, c.cls);
        EXPECT_EQ(matches::scorer_weight(p), c.weight) << int(c.cls);
    }
}

// With positive weights the pick takes the first index whose running sum exceeds r: for 3, 5, 2
// the sums are 3, 8, 10, so r = 3 gives index 1 and r = 9 index 2. If no sum exceeds r, the last
// index is taken.
TEST(Scorers, PickWalksTheWeights) {
    struct Case {
        std::vector<std::uint32_t> weights;
        std::vector<Draw> script;  // the draws the pick makes
        std::size_t index;
    };
    const Case cases[] = {
        {{0}, {}, 0},                 // below(1) gives 1 without a draw, min(1, 0) = 0
        {{0, 1}, {}, 1},              // total 1: r = 1, no weight exceeds it, the last scores
        {{1, 0, 0}, {}, 2},           // the same with the weight up front
        {{0, 0, 0}, {{3, 1}}, 1},     // total 0: uniform
        {{3, 5, 2}, {{10, 2}}, 0},
        {{3, 5, 2}, {{10, 3}}, 1},
        {{3, 5, 2}, {{10, 9}}, 2},
    };
    for (const Case& c : cases) {
        GameRng rng = c.script.empty() ? GameRng{1, 1} : rng_drawing({c.script[0]});
        testdraws::Recording rec;
        EXPECT_EQ(matches::pick_scorer(c.weights, rng), c.index);
        DrawList expected;
        for (const Draw& d : c.script) expected.emplace_back(d.n, d.result);
        EXPECT_EQ(testdraws::recorded(), expected);
    }
}

// A draw of 0 settles the card at once: red on the first draw, yellow-red on the second, yellow on
// the third. A later draw happens only after a miss, so the number of draws depends on the result.
TEST(Cards, OneToThreeDraws) {
    struct Case {
        std::vector<std::uint32_t> results;
        CardKind card;
    };
    const Case cases[] = {
        {{0}, CardKind::red},
        {{5, 0}, CardKind::yellow_red},
        {{5, 7, 0}, CardKind::yellow},
        {{109, 339, 8}, CardKind::none},
    };
    const std::uint32_t bounds[] = {110, 340, 9};
    for (const Case& c : cases) {
        GameRng rng{1, 1};
        if (c.results.size() == 1) rng = rng_drawing({{110, c.results[0]}});
        if (c.results.size() == 2) rng = rng_drawing({{110, c.results[0]}, {340, c.results[1]}});
        if (c.results.size() == 3) rng = rng_drawing({{110, c.results[0]}, {340, c.results[1]}, {9, c.results[2]}});
        testdraws::Recording rec;
        EXPECT_EQ(matches::draw_card(rng), c.card);
        const auto got = testdraws::recorded();
        ASSERT_EQ(got.size(), c.results.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].first, bounds[i]);
    }
}

// The draw below 61 is added to 70, giving 70 to 130 percent of the base: 10000 with draw 60 is
// 13000. The result is raised to the minimum and then cut to the capacity, where 0 means no limit.
TEST(Attendance, FactorMinimumAndCapacity) {
    struct Case {
        std::int32_t base, minimum;
        std::uint32_t capacity;
        std::uint32_t r;  // the factor's draw
        std::uint32_t spectators;
    };
    const Case cases[] = {
        {10000, 0, 0, 0, 7000},
        {10000, 0, 0, 60, 13000},
        {10000, 8000, 0, 0, 8000},
        {10000, 8000, 7500, 0, 7500},  // the capacity is applied last
        {10000, -50, 20000, 30, 10000},
        {2000000000, 0, 0, 60, 2147483647},  // 130 % of two thousand million: held, not wrapped
        {30000000, 0, 0, 0, 21000000},
    };
    for (const Case& c : cases) {
        Team t;
        put_i32(t, 888, c.base);
        put_i32(t, 892, c.minimum);
        GameRng rng = rng_drawing({{61, c.r}});
        testdraws::Recording rec;
        EXPECT_EQ(matches::attendance(t, c.capacity, rng), c.spectators) << c.base << " " << c.r;
        EXPECT_EQ(testdraws::recorded(), (DrawList{{61, c.r}}));
    }
    // A base of 0 or less gives no spectators without touching the generator, and the minimum of
    // 5000 does not lift it.
    for (const std::int32_t base : {0, -7}) {
        Team t;
        put_i32(t, 888, base);
        put_i32(t, 892, 5000);
        GameRng rng{1, 1};
        testdraws::Recording rec;
        EXPECT_EQ(matches::attendance(t, 0, rng), 0u);
        EXPECT_TRUE(testdraws::recorded().empty());
    }
}

// The block index is the country's first team plus the club, 10 + 2 = 12. A short or absent block,
// or a country without teams, gives 0, which attendance takes as no limit.
TEST(StadiumCapacity, BlockOfTheClubsTeamIndex) {
    testkit::WorldBuilder b;
    put_i16(b.countries, 952 + 2 * 3, 10);
    put_i16(b.countries, 952 + 2 * 5, -1);
    b.stadiums[12] = testkit::stadium_bytes("Park", "", 23456);
    // All bytes are 0xFF, so a capacity read from this short block would not be 0.
    b.stadiums[13] = std::vector<std::uint8_t>(63, 0xFF);
    const World w = b.world();
    EXPECT_EQ(matches::stadium_capacity(w, 3, 2), 23456u);
    EXPECT_EQ(matches::stadium_capacity(w, 3, 3), 0u);     // 63 bytes
    EXPECT_EQ(matches::stadium_capacity(w, 3, 5000), 0u);  // no such block
    EXPECT_EQ(matches::stadium_capacity(w, 5, 2), 0u);     // no teams
}

}  // namespace
}  // namespace qz
