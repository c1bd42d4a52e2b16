/*
 * Checks the manager evaluation and the line-up average against scores worked out by hand. A test
 * starts from world(), may fill the club's squad through with_squad(), pokes raw bytes at record
 * offsets and then turns the builder into a World, so every poke a check relies on has to come
 * before that call. evaluate() scores manager 0 of that World and returns one number per category.
 * The expected numbers are weighted by the difficulty setting, which is why a factor of 4 runs
 * through most of them.
 */
#include "qz_core/players/evaluation.hpp"

#include <gtest/gtest.h>

#include "qz_core/players/world_steps.hpp"
#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace evaluation_tests {

using evaluation::Measure;
using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// Manager 0 holds club 3 of the fixture nation (Team 13, players 61..80). Today is 14 Sep 1999.
constexpr std::size_t kTeam = testkit::kFixtureFirstTeam + 3;

// Setting 2 is the default because its weight is exactly 4, so expected values stay whole
// multiples of the raw score.
testkit::WorldBuilder world(std::uint16_t setting = 2) {
    testkit::WorldBuilder b = testkit::fixture_world();
    put_u16(b.globals, 82, 14);
    put_u16(b.globals, 84, 9);
    put_u16(b.globals, 86, 1999);
    put_u16(b.managers[0], 276, setting);
    put_u8(b.managers[0], 35, 2);  // level bonus 0
    return b;
}

// Squad of the club: the given players, each of strength 0 and no bits unless stated.
struct Member {
    std::uint16_t birth_year;
    std::uint8_t strength = 0;
    std::uint16_t bits_420 = 0;
    std::uint16_t traits_a = 0;
    std::uint16_t traits_b = 0;
};

// Players take the ids 300, 301 and so on, written as u16 from offset 466 with their count at 242.
// All are born on 1 January, so by 14 September the age is simply 1999 minus the birth year. An
// empty list sets the count to 0.
testkit::WorldBuilder with_squad(testkit::WorldBuilder b, const std::vector<Member>& members) {
    Team& team = b.teams[kTeam];
    put_u16(team, 242, static_cast<std::uint16_t>(members.size()));
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::uint16_t id = static_cast<std::uint16_t>(300 + i);
        put_u16(team, 466 + 2 * i, id);
        Player& p = b.players[id];
        put_u8(p, 328, members[i].birth_year != 0 ? 1 : 0);  // year 0: no valid birth date
        put_u8(p, 329, 1);
        put_u16(p, 330, members[i].birth_year);
        put_u8(p, 508, members[i].strength);
        put_u16(p, 420, members[i].bits_420);
        put_u16(p, 424, members[i].traits_a);
        put_u16(p, 426, members[i].traits_b);
    }
    return b;
}

// The number says which human is being evaluated; it decides whether the extra block in the last
// part of the no-club test counts.
evaluation::ManagerEvaluation evaluate(const World& w, std::uint16_t number = 1) {
    return players::evaluate_manager(w, w.managers[0], number);
}

TEST(ManagerEvaluation, DifficultyWeighting) {
    struct Case {
        std::uint16_t setting;
        std::int32_t x;
        std::int32_t expected;
    };
    // Money is first divided by 10000, then weighted: 4.5 at setting 0, 4 at setting 2, 3.5 at
    // setting 4. So 10 gives 45, 40 and 35, while 1 at setting 4 gives 4, not 3. 0x84 must weigh
    // like 4, so its top bit has no influence.
    const Case cases[] = {{4, 1, 4}, {4, 10, 35}, {2, 10, 40}, {2, -7, -28}, {0, 10, 45}, {0x84, 10, 35}, {4, -10, -35}};
    for (const Case& c : cases) {
        testkit::WorldBuilder b = world(c.setting);
        put_i32(b.managers[0], 280, c.x * 10000);
        EXPECT_EQ(evaluate(b.world())[evaluation::kMoney], c.expected) << c.setting << " " << c.x;
    }
}

TEST(ManagerEvaluation, SquadScoreTermsPerPlayer) {
    struct Case {
        const char* name;
        std::vector<Member> members;
        std::int32_t players_sum;
    };
    const std::uint16_t old = 1960;     // 39
    const std::uint16_t young = 1979;   // 20
    // The 20 points need age minus strength within 0..15: age 20 with strength 5 gives 15 and
    // earns them, with strength 4 gives 16 and does not. The birth year 1800 keeps that bonus out
    // of the bits case, and a single player over 32 is still free.
    const Case cases[] = {
        {"three over 32 cost nothing", {{old}, {old}, {old}}, 0},
        {"the fourth and fifth cost 10 each", {{old}, {old}, {old}, {old}, {old}}, -20},
        {"strength counts ten times", {{young, 12}}, 120 + 20},
        {"age minus strength 0..15 earns 20", {{young, 5}, {young, 4}}, 50 + 20 + 40},
        {"ability bits and traits", {{1800, 0, 0x0403, 0x0181, 0x0145}}, 3 + (2 + 2 + 2) + (-2 + 2 + 2 + 1)},
        {"no birth date: age 0", {{0, 0}}, 20},
    };
    for (const Case& c : cases) {
        const World w = with_squad(world(), c.members).world();
        // squad = players - 60 with every team term 0; weighted by 4 at setting 2.
        EXPECT_EQ(evaluate(w)[evaluation::kSquad], 4 * (c.players_sum - 60)) << c.name;
    }
}

TEST(ManagerEvaluation, TeamTermsOfTheSquadScore) {
    // The squad is empty so that no player terms mix in. The raw sum is -26, weighted to -104.
    testkit::WorldBuilder b = with_squad(world(), {});
    Team& t = b.teams[kTeam];
    put_i16(t, 150, -95);    // -9
    put_u8(t, 164, 77);      // 7
    put_i16(t, 2360, 150);   // points 150 + 80 -> 200 -> 20
    put_i16(t, 2362, 80);
    put_i32(b.managers[0], 504, 3);
    // A line-up of one player: A = 4321 / 100 = 43 -> 8; B = (2000 + 3000 + 999) / 100 = 59 -> 11.
    put_u16(t, 296, 400);
    // The average over the line-up is cut to a whole number and then divided by 5, again dropping
    // the remainder: 43 gives 8 and 59 gives 11. Without this player the empty squad would fall
    // back to an average of 50.
    put_i16(b.players[400], 430, 4321);
    put_i16(b.players[400], 432, 2000);
    put_i16(b.players[400], 434, 3000);
    put_i16(b.players[400], 436, 999);
    const World w = b.world();
    EXPECT_EQ(evaluate(w)[evaluation::kSquad], 4 * (-9 - 60 + 7 + 8 + 11 + 20 - 3));
}

TEST(ManagerEvaluation, LineupAverage) {
    testkit::WorldBuilder b = with_squad(world(), {{1980}, {1980}});
    put_i16(b.players[300], 430, 3000);
    put_i16(b.players[301], 430, 6000);
    put_i16(b.players[302], 430, 9999);
    put_u32(b.players[302], 404, 1u << 11);  // weakened: 99 - 5
    // With no line-up the squad is averaged, (30 + 60) / 2 = 45. Player 302 is outside the squad
    // and must not count yet.
    const World squad_only = b.world();
    EXPECT_EQ(evaluation::lineup_average(squad_only, squad_only.teams[kTeam], Measure::a), 45);

    // Line-up and bench: ids 0 are left out; an id past the players counts 0.
    put_u16(b.teams[kTeam], 296 + 2 * 3, 300);
    put_u16(b.teams[kTeam], 318 + 2 * 6, 302);
    put_u16(b.teams[kTeam], 318, 60000);
    const World lined = b.world();
    // Once a line-up exists the squad no longer matters, so player 301 drops out. The unknown id
    // still enlarges the divisor: 124 / 3 = 41.
    EXPECT_EQ(evaluation::lineup_average(lined, lined.teams[kTeam], Measure::a), (30 + 94 + 0) / 3);

    const World empty = with_squad(world(), {}).world();
    EXPECT_EQ(evaluation::lineup_average(empty, empty.teams[kTeam], Measure::a), 50);
    EXPECT_EQ(evaluation::lineup_average(empty, empty.teams[kTeam], Measure::b), 50);
}

TEST(ManagerEvaluation, ClubRowByExpectedOutcome) {
    struct Case {
        std::uint8_t byte_277;
        std::int32_t points;  // P + G * (18 - 10)
    };
    const Case cases[] = {{0, 66 + 5 * 8}, {4, 52 + 4 * 8}, {11, 10 + 8}, {50, 10 + 8}, {200, 66 + 5 * 8}};
    for (const Case& c : cases) {
        testkit::WorldBuilder b = world();
        put_u8(b.teams[kTeam], 277, c.byte_277);
        put_i32(b.managers[0], 352, 40000);
        put_i32(b.managers[0], 348, 10000);
        // For byte 0 the points are 106, and (106 * 40000 + 10000) / 20000 is 212 after
        // truncation, weighted to 848. Byte 200 shares the row of 0, and 50 the row of 11.
        EXPECT_EQ(evaluate(b.world())[evaluation::kClub], 4 * ((c.points * 40000 + 10000) / 20000)) << int(c.byte_277);
    }
}

TEST(ManagerEvaluation, WithoutClubOnlyMoneySharesValue520AndLevel) {
    testkit::WorldBuilder b = world(4);
    put_u16(b.managers[0], 30, 0);
    put_i32(b.managers[0], 280, 20000);
    // These fields count only for a manager with a club; large values make any leak into the zero
    // categories visible.
    for (std::size_t at : {348u, 352u, 504u, 508u, 512u, 516u}) put_i32(b.managers[0], at, 1000);
    put_i32(b.managers[0], 520, 10);
    put_i32(b.managers[0], 524, 10);
    put_u8(b.managers[0], 35, 0);  // level bonus -200
    std::vector<std::uint8_t> block(68);
    block[66] = 7;
    b.blocks.emplace_back("0xa4de58[0]", block);
    const World w = b.world();
    const auto v = evaluate(w);
    // Setting 4 weighs by 3.5: money 2 gives 7, the level bonus -200 gives -700, and each 10 gives
    // 35. The block supplies the second 35 of its category.
    EXPECT_EQ(v, (evaluation::ManagerEvaluation{7, 0, 0, 0, 0, 0, 0, 35 + 35, -700 + 35}));

    // The block of another human, or one too short, adds nothing.
    EXPECT_EQ(evaluate(w, 2)[evaluation::kValue520], 35);
    // The low bits of 0x8001 equal 1, yet it must not match human 1.
    EXPECT_EQ(evaluate(w, 0x8001)[evaluation::kValue520], 35);
    // Byte 66 survives the cut to 67 bytes, so the block is ignored for its length alone.
    b.blocks.back().second.pop_back();
    EXPECT_EQ(evaluate(b.world())[evaluation::kValue520], 35);
}

TEST(ManagerEvaluation, MissingTeamKeepsClubAndSquadAtZero) {
    testkit::WorldBuilder b = with_squad(world(), {{1980, 9}});
    put_u16(b.managers[0], 32, 600);  // past the teams
    put_i32(b.managers[0], 352, 40000);
    put_i32(b.managers[0], 508, 1);
    put_i32(b.managers[0], 512, 2);
    put_i32(b.managers[0], 516, 3);
    const auto v = evaluate(b.world());
    EXPECT_EQ(v[evaluation::kClub], 0);
    EXPECT_EQ(v[evaluation::kSquad], 0);
    // Unlike a manager without a club, one whose team index is invalid keeps these three values,
    // each weighted by 4.
    EXPECT_EQ(v[evaluation::kValue508], 4);
    EXPECT_EQ(v[evaluation::kValue512], 8);
    EXPECT_EQ(v[evaluation::kValue516], 12);
}

}  // namespace evaluation_tests
}  // namespace qz
