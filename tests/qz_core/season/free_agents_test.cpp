/*
 * Checks how players without a club are placed: first the pure rules for level, pay and potential
 * as input tables, then whole runs over a small world. For the runs, a builder is filled with raw
 * bytes at fixed offsets, changed by the test, and turned into a World that `run` modifies in
 * place. The results are read back from the squads, the player records or the pool block. Random
 * draws come from seeded generators, so each outcome can be repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_core/season/free_agents.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace free_agents_tests {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;
namespace rd = block_read;

constexpr int kMain = 14;
constexpr int kFirstTeam = 10;
const std::string kPool = single_block_name(rollover::kClublessPoolAddress);

TEST(FreeAgents, TheLevelFollowsAgeClassAndStrength) {
    struct Case {
        std::int32_t age;
        std::uint8_t cls;
        std::uint8_t strength;
        int old_level;
        bool human;
        free_agents::LevelChoice expected;
    };
    // A lower level number is the better result: at age 27 and class 1, strength 8 gives level 0,
    // 6 gives 1 and 4 gives 2. The first three rows hold the player fixed and vary only his old
    // club, since the second result field is true only when that club keeps him.
    const Case cases[] = {
        {19, 0, 3, 1, false, {1, true}},   // potential 5 > 3: his level-1 computer club keeps him
        {19, 0, 3, 1, true, {0, false}},   // from a human club: q = 0, g = 5 >= 5
        {19, 0, 3, 2, false, {0, false}},  // the old club plays too low to keep him
        {27, 1, 8, 10, false, {0, false}},
        {27, 1, 4, 10, false, {2, false}},
        {27, 1, 6, 10, false, {1, false}},
        {18, 2, 1, 10, false, {2, false}},  // g = 3: class 2 goes to level 2
        {23, 0, 2, 10, false, {1, false}},  // g = 4, q = 2: not 7, not 6; g >= 3 and class 0
        {30, 1, 12, 10, false, {0, false}},  // held at the cap of 11
    };
    for (const Case& c : cases) {
        // A new generator for each case keeps a draw made in one row from shifting the results of
        // the rows after it.
        GameRng rng = GameRng::from_seed(1);
        EXPECT_EQ(free_agents::choose_level(c.age, c.cls, c.strength, c.old_level, c.human, rng), c.expected)
            << c.age << " " << int(c.cls) << " " << int(c.strength);
    }
}

TEST(FreeAgents, HighClassesDrawTheirLevel) {
    DrawLog::set_recording(true);
    GameRng rng = GameRng::from_seed(9);
    const auto choice = free_agents::choose_level(22, 3, 6, 10, false, rng);
    const auto log = DrawLog::take();
    // Recording is shared state, so it is switched off before the first ASSERT, which leaves the
    // test on failure and would otherwise leave recording on for later tests.
    DrawLog::set_recording(false);
    ASSERT_FALSE(log.empty());
    // The first draw has four outcomes. 0 settles on level 1 without drawing again; the others
    // need a second draw, whose result is added to 2, so a second result of 1 means level 3.
    EXPECT_EQ(log[0].n, 4u);
    if (log[0].result == 0) {
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(choice.level, 1);
    } else {
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(choice.level, 2 + static_cast<int>(log[1].result));
    }
}

TEST(FreeAgents, PayByLevelAndPosition) {
    struct Case {
        std::int64_t salary;
        int level;
        std::uint8_t position;
        std::array<std::uint16_t, 3> expected;
    };
    // The first value is the salary in thousands. At level 0 the second is an eighth of it, 120 /
    // 8 = 15, and the third depends on the position: 15 / 1.25 = 12 for position 10, but 6 for
    // position 9. In the 100,000 row, dividing the already cut 12 by 1.25 would give 9.6 and so 9,
    // not 10.
    const Case cases[] = {
        {120'000, 0, 10, {120, 15, 12}},
        {120'000, 0, 9, {120, 15, 6}},
        {100'000, 0, 10, {100, 12, 10}},  // 12.5 / 1.25, from the unrounded quotient
        {120'000, 1, 5, {120, 10, 0}},
        {120'000, 4, 5, {120, 7, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(free_agents::contract_pay(c.salary, c.level, c.position), c.expected);
}

TEST(FreeAgents, PotentialGainReadsTheAgeAndClassRows) {
    EXPECT_EQ(free_agents::potential_gain(0, 0), 3);     // no birth date: the row of 17
    EXPECT_EQ(free_agents::potential_gain(33, 4), -2);
    EXPECT_EQ(free_agents::potential_gain(21, 0xFF), 2);  // class -1 read as 0
    EXPECT_EQ(free_agents::potential_gain(21, 7), 0);     // class 7 read as 4
}

// Main country 14 with one level of four clubs (Team 10..13); today 1 July 1999.
testkit::WorldBuilder agents_world() {
    testkit::WorldBuilder b;
    // Two-byte country tables are stepped by twice the country number and the byte table at 1654
    // by the number itself. For country 14 the first team lands at 952 + 28 = 980 and the last of
    // these writes at 1668.
    put_i16(b.countries, 952 + 2 * kMain, kFirstTeam);
    put_i16(b.countries, 718 + 2 * kMain, 4);
    put_i16(b.countries, 1420 + 2 * kMain, 1);
    put_u8(b.countries, 1654 + kMain, 1);
    put_i16(b.globals, 40, kMain);
    put_u16(b.globals, 66, 1999);
    put_u16(b.globals, 82, 1);
    put_u16(b.globals, 84, 7);
    put_u16(b.globals, 86, 1999);
    // The count of 4 stands at byte 48 and the list begins at 130. Its entries are 0 to 3, counted
    // from the country's first team, not the team indices 10 to 13.
    std::vector<std::uint8_t> league(400);
    le::put_u16(league.data() + 48, 4);
    for (std::uint16_t k = 0; k < 4; ++k) le::put_u16(league.data() + 130 + 2 * k, k);
    b.blocks.push_back({group_block_name(0x1a09d48, 0), league});
    for (int k = 0; k < 4; ++k) put_u16(b.teams[static_cast<std::size_t>(kFirstTeam + k)], 2130, 0x8080);
    // The pool block has to be there before the run, because the test dereferences the result of
    // `w.block(kPool)` without checking it.
    b.blocks.push_back({kPool, std::vector<std::uint8_t>(26060)});
    return b;
}

// Factors of 1.0 and bonuses of 0 keep the value tables neutral. The sizes matter too: 11 position
// factors cover indices 0 to 10, which includes the 10 given to forwards below.
ValueRules value_rules() {
    ValueRules r;
    r.strength_values.assign(14, 1.0);
    r.position_factors.assign(11, 1.0);
    r.field_ability_bonuses.assign(16, 0);
    r.goalkeeper_ability_bonuses.assign(9, 0);
    r.trait_bonuses_a.assign(16, 0);
    r.trait_bonuses_b.assign(16, 0);
    r.year_weights = {10, 9, 8, 7, 6, 5};
    r.months.assign(13, 0);
    return r;
}

ContractRules contract_rules() {
    ContractRules r;
    r.age_coefficients = {{100, 0, 0, 0}, {100, 0, 0, 0}, {100, 0, 0, 0}, {100, 0, 0, 0}};
    r.year_weights = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    r.strength_salaries.assign(16, 40);
    r.position_factors.assign(11, 1.0);
    return r;
}

// The birthday is 1 January, so on 1 July 1999 it has already passed and the age is simply 1999
// minus the year: 1964 gives 35, 1981 gives 18.
void set_birth(Player& p, int year) {
    put_u8(p, 328, 1);
    put_u8(p, 329, 1);
    put_u16(p, 330, static_cast<std::uint16_t>(year));
}

TEST(FreeAgents, OldPlayersAndFullSquadsSendThePlayerToThePool) {
    testkit::WorldBuilder b = agents_world();
    set_birth(b.players[50], 1964);  // 35
    set_birth(b.players[51], 1975);
    put_u8(b.players[51], 508, 6);
    put_u8(b.players[51], 509, 4);
    // Every club holds 30 players: nobody can be taken.
    std::uint16_t id = 100;
    // `id` runs on across the clubs, from 100 to 219, so no player is in two squads and neither
    // free agent is in one already.
    for (int k = 0; k < 4; ++k) {
        std::vector<std::uint16_t> squad;
        for (int i = 0; i < 30; ++i) squad.push_back(id++);
        b.teams[static_cast<std::size_t>(kFirstTeam + k)].set_squad(squad);
    }
    World w = b.world();
    GameRng rng = GameRng::from_seed(1);
    free_agents::run(w, {free_agent_entry(50, 1, kMain), free_agent_entry(51, 1, kMain)}, contract_rules(), value_rules(),
                     rng);
    const auto& pool = *w.block(kPool);
    // Pool entries lie four bytes apart from byte 60, in the order the agents were passed in.
    EXPECT_EQ(rd::u16(pool, 60), 50);
    EXPECT_EQ(rd::u16(pool, 64), 51);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(w.teams[static_cast<std::size_t>(kFirstTeam + k)].squad().size(), 30u);
}

// Two forwards in a row: the first goes to the club with the fewest forwards, the second sees him
// counted there and goes to the next one; both get contracts of 3 years (strength 3, age 18).
TEST(FreeAgents, SigningsCountInTheCandidateRows) {
    testkit::WorldBuilder b = agents_world();
    // Club 0 and 1 have a forward each; clubs 2 and 3 have none.
    b.teams[kFirstTeam].set_squad(std::vector<std::uint16_t>{200});
    b.teams[kFirstTeam + 1].set_squad(std::vector<std::uint16_t>{201});
    // Byte 509 is the position that the forward count looks at, so the two club players need it as
    // much as the two free agents do.
    for (const std::uint16_t id : {200, 201, 60, 61}) put_u8(b.players[id], 509, 10);
    for (const std::uint16_t id : {60, 61}) {
        set_birth(b.players[id], 1981);
        put_u8(b.players[id], 508, 3);
        put_u8(b.players[id], 514, 4);
    }
    World w = b.world();
    GameRng rng = GameRng::from_seed(1);
    free_agents::run(w, {free_agent_entry(60, 9, kMain), free_agent_entry(61, 9, kMain)},
                     contract_rules(), value_rules(), rng);
    // The forward counts start at 1, 1, 0, 0. Signing player 60 makes them 1, 1, 1, 0, which
    // leaves club 3 for player 61; with counts that were not updated he would meet the same choice
    // as 60.
    EXPECT_EQ(w.teams[kFirstTeam + 2].squad(), (std::vector<std::uint16_t>{60}));
    EXPECT_EQ(w.teams[kFirstTeam + 3].squad(), (std::vector<std::uint16_t>{61}));
    for (const std::uint16_t id : {60, 61}) {
        // The mask keeps the low 12 bits, which hold the year 2003; the upper four bits are not
        // checked here.
        EXPECT_EQ(w.players[id].contract_word() & 0x0FFF, 1999 + 3 + 1);
        EXPECT_EQ(w.players[id].get_at<records::U8>(321, "test"), 0);
    }
}

}  // namespace free_agents_tests
}  // namespace qz
