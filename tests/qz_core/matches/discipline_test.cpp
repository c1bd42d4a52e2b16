/*
 * Checks how fines, bonuses and settling change a club's money, mood and player records, along
 * with the step scales that turn step counts into amounts. Each club test builds a small zeroed
 * world through Club, writes the bytes it wants to vary, makes the call and reads the bytes back.
 * Random draws count as part of the result: a generator is either seeded or given a script of
 * draws, and a Recording that is alive during the call lets recorded() return each draw as a pair
 * of bound and result. The last test runs a whole sequence twice from one seed and compares
 * records and draws.
 */
#include "qz_core/matches/discipline_measures.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

#include "draws.hpp"
#include "qz_core/world/step_scale.hpp"
#include "qz_core/world/world.hpp"
#include "support/cpu_time.hpp"
#include "support/log_lines.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace discipline_test {

using testkit::put_i16;
using testkit::put_u32;
using testkit::put_u8;
using testdraws::Draw;
using testdraws::Recording;
using testdraws::recorded;
using testdraws::rng_drawing;
using Draws = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

constexpr std::uint16_t kCountry = 3;
constexpr std::uint16_t kClub = 2;
constexpr std::size_t kFirstTeam = 5;
// Ids run from 1 to 59: 0 stands for no player and 60 is the first id past the end, and both serve
// as bad input below.
constexpr std::size_t kPlayers = 60;

// Club 2 of country 3 (team 7) with the given league level and squad; every player's seven
// values are 100, so his first value and overall strength are known.
struct Club {
    World world;
    DisciplineRules rules;

    explicit Club(std::uint8_t league = 0, std::vector<std::uint16_t> squad = {}) {
        world.players = PlayerBlocks({BlockBytes(std::vector<std::uint8_t>(820 * kPlayers))}, kPlayers);
        // Nine teams leave room for clubs 0 to 3 of the country. The list must be sized before
        // team() is first called, since that indexes it at 5 + 2.
        world.teams.resize(kFirstTeam + 4);
        // Clubs are found through the country's first team index, a 16-bit value at 952 + 2 x
        // country. Only country 3 gets one here.
        put_i16(world.countries, 952 + 2 * kCountry, static_cast<std::int16_t>(kFirstTeam));
        put_u8(team(), 270, league);
        team().set_squad(squad);
        for (std::size_t id = 1; id < kPlayers; ++id) {
            for (std::size_t k = 0; k < 7; ++k) put_u8(world.players[id], 623 + k, 100);
        }
        // Rows of five thresholds in thousands: level 1, level 2, levels 3 and 4.
        rules.fine_thresholds = {10, 20, 30, 40, 50, 20, 40, 60, 80, 100, 30, 60, 90, 120, 150};
        // The index is the number of the flag bit being set and the mask is the group it belongs
        // to, itself included: 0xC000 is bits 14 and 15, so setting bit 14 clears bit 15.
        rules.flag_group_masks.assign(32, 0);
        rules.flag_group_masks[14] = 0xC000;   // 0x4000 replaces 0x8000
        rules.flag_group_masks[17] = 0x30000;  // 0x20000 replaces 0x10000
    }
    Team& team() { return world.teams[kFirstTeam + kClub]; }
    Player& player(std::uint16_t id) { return world.players[id]; }
    std::int32_t fines() { return team().get_at<records::I32>(1252, "test"); }
    std::int32_t bonuses() { return team().get_at<records::I32>(1248, "test"); }
    std::int16_t squad_mood() { return team().get_at<records::I16>(2362, "test"); }
    std::uint8_t byte(std::uint16_t id, std::int64_t at) { return player(id).get_at<records::U8>(at, "test"); }

    discipline::FineOutcome fine(std::uint16_t id, std::int64_t amount, GameRng& rng) {
        return discipline::fine_player(rules, world, rng, kCountry, kClub, id, amount);
    }
};

// --- Step scales ------------------------------------------------------------------------------

TEST(StepScale, AmountsAndStepsOnTheBuiltInAndAnEmptyScale) {
    const StepScale& listing = discipline::listing_scale();
    const StepScale empty;
    struct Case {
        const StepScale* scale;
        std::int32_t steps;
        std::int32_t amount;
    };
    // A step is worth 1 up to 50, then 2 up to 100, then 5: 75 steps make 50 + 25 x 2 = 100 and 76
    // make 105. An empty scale hands the step count back as the amount.
    const Case to_amount[] = {
        {&listing, 0, 0},    {&listing, 50, 50},   {&listing, 51, 52},     {&listing, 75, 100},
        {&listing, 76, 105}, {&listing, 385, 10000}, {&listing, 386, 10200}, {&empty, 7, 7},
    };
    for (const Case& c : to_amount) {
        EXPECT_EQ(discipline::amount_for_steps(*c.scale, c.steps), c.amount) << c.steps;
    }
    // An amount between two steps rounds down: 53 lies between 52 and 54 and gives 51. The empty
    // scale is not symmetric, since here it gives 0 steps for a large amount too.
    const Case to_steps[] = {
        {&listing, 50, 50},  {&listing, 51, 52},     {&listing, 51, 53},    {&listing, 49, 49},
        {&listing, 75, 100}, {&listing, 386, 10200}, {&empty, 0, 123456}, {&empty, 0, 0},
    };
    for (const Case& c : to_steps) {
        EXPECT_EQ(discipline::steps_for_amount(*c.scale, c.amount), c.steps) << c.amount;
    }
}

TEST(StepScale, AScaleWithoutAnOpenEndGoesOnWithItsLastStep) {
    // Ten steps of 1 reach 10 and two steps of 5 reach 20, so the segments hold 12 steps. Past
    // them the two directions part: amounts go on growing, while the step count stops at 12.
    const StepScale scale{{{10, 1}, {20, 5}}};
    EXPECT_EQ(discipline::amount_for_steps(scale, 12), 20);
    EXPECT_EQ(discipline::amount_for_steps(scale, 14), 30);  // two steps of 5 past 20
    EXPECT_EQ(discipline::steps_for_amount(scale, 500), 12);  // all steps the segments hold
}

TEST(StepScale, ForgedSegmentsNeverTrap) {
    // A span of 2^31 and more against a step of -1 overflows 32-bit division; zero steps cannot
    // come from the reader but must not divide by zero either.
    const StepScale scales[] = {
        StepScale{{{0x80000000u, -1}, {0xFFFFFFFFu, INT32_MIN}}},
        StepScale{{{0xFFFFFFFEu, -1}, {5, INT32_MAX}}},
        StepScale{{{100, 0}, {200, 0}}},
    };
    // The results are thrown away because returning at all is what is tested. Negative step counts
    // and amounts are included, as a forged file could lead to them.
    for (const StepScale& s : scales) {
        for (const std::int32_t n : {0, 1, 500, INT32_MAX, INT32_MIN}) (void)discipline::amount_for_steps(s, n);
        for (const std::int64_t a : {std::int64_t{0}, std::int64_t{1}, std::int64_t{INT32_MAX}, std::int64_t{-5}}) {
            (void)discipline::steps_for_amount(s, a);
        }
    }
    // With a step of 0 the amount comes out as the bound of the segment, not as the number of
    // steps.
    EXPECT_EQ(discipline::amount_for_steps(StepScale{{{100, 0}}}, 3), 100);
}

// --- Fines ------------------------------------------------------------------------------------

TEST(Fine, LevelFieldsAndThresholdsDecideLoweringAndLoss) {
    struct Case {
        const char* name;
        std::uint8_t league;
        // Byte 631. Its size gives the level: 16, 32, 64 and 128 are where levels 1 to 4 begin.
        std::uint8_t misconduct;
        // Byte 632, two bits for each level with level 1 lowest: 0x02 is a record of 2 at level 1,
        // and 0x10 a record of 1 at level 3.
        std::uint8_t history;
        std::int64_t amount;
        std::uint8_t misconduct_after;
        // The player's first value, which starts at 100. A fine that is too high costs him 20 of
        // it. Lowering and loss have separate tests: at exactly 30000 the misconduct goes and the
        // value stays, and one more brings the loss.
        std::int32_t first_after;
    };
    // Level 1 at the top level: T = 10000, 20000, 30000, 40000, 50000.
    const Case cases[] = {
        {"no record, no higher: column 2 reached", 0, 16, 0x00, 30000, 0, 100},
        {"no record, no higher: past column 2", 0, 16, 0x00, 30001, 0, 80},
        {"no record, no higher: below column 2", 0, 16, 0x00, 29999, 16, 100},
        {"no record, level-3 record: column 3", 0, 16, 0x10, 30001, 16, 100},
        {"no record, level-3 record: past column 3", 0, 16, 0x10, 40001, 0, 80},
        {"record 1: always lowered, loss only past T(0)", 0, 0x1F, 0x01, 10000, 0x0E, 100},
        {"record 1: past T(0)", 0, 16, 0x01, 10001, 0, 80},
        {"record 2: lowered from T(0), loss past T(1)", 0, 16, 0x02, 10000, 0, 100},
        {"record 2: below T(0)", 0, 16, 0x02, 9999, 16, 100},
        {"record 2: past T(1)", 0, 16, 0x02, 20001, 0, 80},
        {"level 2 clears 0x33", 0, 0x3F, 0x00, 60000, 0x0C, 100},
        {"level 4 clears 0x77, keeps 0x88", 0, 0xFF, 0x00, 90000, 0x88, 100},
        {"second level halves the thresholds", 1, 16, 0x00, 15001, 0, 80},
        {"lower levels quarter them", 3, 16, 0x00, 7500, 0, 100},
    };
    for (const Case& c : cases) {
        // A new club for each row, because a fine marks the level as dealt with and a second one
        // at that level would be refused.
        Club club(c.league);
        put_u8(club.player(9), 631, c.misconduct);
        put_u8(club.player(9), 632, c.history);
        GameRng rng;
        const auto out = club.fine(9, c.amount, rng);
        EXPECT_EQ(out.kind, discipline::FineOutcome::Fined) << c.name;
        EXPECT_EQ(out.before, 100) << c.name;
        EXPECT_EQ(out.after, c.first_after) << c.name;
        EXPECT_EQ(club.byte(9, 631), c.misconduct_after) << c.name;
        // The mark follows the misconduct before the fine. 0x3F is level 2 and sets bit 2,
        // although the fine lowers it to 0x0C, which is below level 1.
        const int level = c.misconduct >= 128 ? 4 : c.misconduct > 63 ? 3 : c.misconduct > 31 ? 2 : 1;
        EXPECT_EQ(club.byte(9, 815), 1u << level) << c.name;
        // The full amount is booked even when the fine was too low to change the misconduct, as
        // with 29999.
        EXPECT_EQ(club.fines(), c.amount) << c.name;
    }
}

TEST(Fine, RefusalsBookNothing) {
    struct Case {
        const char* name;
        std::uint16_t id;
        std::uint8_t misconduct;
        // Byte 815, one bit for each level: 0x02 says that level 1 has been dealt with.
        std::uint8_t marks;
        std::int64_t amount;
        discipline::FineOutcome::Kind kind;
    };
    const Case cases[] = {
        {"misconduct 15 is no reason", 9, 15, 0, 50000, discipline::FineOutcome::NoReason},
        {"no reason comes before the amount", 9, 0, 0, 0, discipline::FineOutcome::NoReason},
        {"a level already dealt with", 9, 16, 0x02, 50000, discipline::FineOutcome::AlreadyMarked},
        {"an amount of 0 after the level test", 9, 16, 0, 0, discipline::FineOutcome::Invalid},
        {"no player", 0, 16, 0, 50000, discipline::FineOutcome::Invalid},
        {"past the players", kPlayers, 16, 0, 50000, discipline::FineOutcome::Invalid},
    };
    for (const Case& c : cases) {
        Club club;
        put_u8(club.player(9), 631, c.misconduct);
        put_u8(club.player(9), 815, c.marks);
        GameRng rng;
        EXPECT_EQ(club.fine(c.id, c.amount, rng).kind, c.kind) << c.name;
        // These reads are of player 9 in the rows for ids 0 and 60 as well, where they show that
        // the bad id did not fall on him.
        EXPECT_EQ(club.fines(), 0) << c.name;
        EXPECT_EQ(club.byte(9, 815), c.marks) << c.name;
        EXPECT_EQ(club.byte(9, 631), c.misconduct) << c.name;
    }
}

TEST(Fine, AStubbornPlayerDrawsOnceByTheAmount) {
    struct Case {
        std::int64_t amount;
        // Pairs of bound and result. They are both the script for the generator and the record
        // expected back, so an extra, missing or differently bounded draw fails the row.
        Draws draws;
        discipline::FineOutcome::Kind kind;
        bool trait_kept;
    };
    const Case cases[] = {
        {50000, {{10, 0}}, discipline::FineOutcome::TraitCleared, false},  // from T(4): below 10
        {50000, {{10, 4}}, discipline::FineOutcome::Fined, true},
        {30000, {{50, 0}}, discipline::FineOutcome::TraitCleared, false},  // T(2)..T(4): below 50
        {49999, {{50, 7}}, discipline::FineOutcome::Fined, true},
        {29999, {}, discipline::FineOutcome::Fined, true},  // below T(2): no draw
    };
    for (const Case& c : cases) {
        Club club;
        put_u8(club.player(9), 631, 16);
        // Bit 0x1 is a second trait that has to outlive the clearing of the stubborn one.
        put_u32(club.player(9), 424, discipline::kTraitStubborn | 0x1);
        std::vector<Draw> wanted;
        for (const auto& [n, r] : c.draws) wanted.push_back({n, r});
        GameRng rng = rng_drawing(std::span<const Draw>(wanted));
        // Recording has to start before the fine, or its draw would not be in recorded().
        Recording on;
        EXPECT_EQ(club.fine(9, c.amount, rng).kind, c.kind) << c.amount;
        EXPECT_EQ(recorded(), c.draws) << c.amount;
        EXPECT_EQ((club.player(9).trait_flags() & discipline::kTraitStubborn) != 0, c.trait_kept) << c.amount;
        EXPECT_EQ(club.player(9).trait_flags() & 0x1, 0x1u) << c.amount;
    }
}

TEST(Fine, AMoodyPlayerTakesTheFineBitAboveTheThirdThreshold) {
    for (const auto& [amount, set] : {std::pair{std::int64_t{30000}, false}, std::pair{std::int64_t{30001}, true}}) {
        Club club;
        put_u8(club.player(9), 631, 16);
        put_u32(club.player(9), 424, discipline::kTraitFineMood);
        // 0x8000 is set beforehand because it shares a group with 0x4000: the new bit must replace
        // it, so the flags end as 0x4000 and not 0xC000.
        put_u32(club.player(9), 400, 0x8000);
        GameRng rng;
        (void)club.fine(9, amount, rng);
        EXPECT_EQ(club.player(9).flags_400(), set ? 0x4000u : 0x8000u) << amount;
    }
}

// --- Bonuses ----------------------------------------------------------------------------------

TEST(TeamBonus, PassesTextsAndBookings) {
    struct Case {
        const char* name;
        std::uint8_t league;
        std::int32_t amount;
        std::uint16_t text;
        std::int64_t passes;
    };
    // Amounts are in thousands and one pass takes 50 of them, after doubling one level down and
    // quadrupling further down. 74 x 2 = 148 makes 2 passes and 38 x 4 = 152 makes 3. The text
    // changes between those two counts.
    const Case cases[] = {
        {"149 thousand at the top", 0, 149, 4281, 2},
        {"150 thousand at the top", 0, 150, 4280, 3},
        {"74 thousand one level down", 1, 74, 4281, 2},
        {"38 thousand further down", 4, 38, 4280, 3},
    };
    for (const Case& c : cases) {
        Club club(c.league, {11, 12, 13});
        // Close to the floor of -200 on purpose: each pass takes 2, so two passes would lead to
        // -201 and three to -203, and both must stop at -200.
        put_i16(club.team(), 2362, -197);
        GameRng rng = GameRng::from_seed(7);
        Recording on;
        const auto out = discipline::team_bonus(club.rules, club.world, rng, kCountry, kClub, c.amount);
        EXPECT_EQ(out, (discipline::BonusOutcome{true, c.text})) << c.name;
        std::int64_t hundreds = 0;
        // Each pass opens with a draw of bound 100, while a pick from this squad has bound 3, so
        // counting the hundreds counts the passes.
        for (const auto& [n, r] : recorded()) hundreds += n == 100 ? 1 : 0;
        EXPECT_EQ(hundreds, c.passes) << c.name;
        EXPECT_EQ(club.squad_mood(), std::max<std::int64_t>(-200, -197 - 2 * c.passes)) << c.name;
        EXPECT_EQ(club.bonuses(), c.amount * 1000) << c.name;
    }
}

// An amount from a forged step scale: the passes are held to the most that an amount the club
// can book (2,147,483 thousand) makes at the lowest leagues' shift, 171,798.
TEST(TeamBonus, AForgedAmountIsHeldToTheMostABookableAmountMakes) {
    Club club(4, {11, 12, 13});
    GameRng rng = GameRng::from_seed(7);
    Recording on;
    discipline::BonusOutcome out;
    out = discipline::team_bonus(club.rules, club.world, rng, kCountry, kClub, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(out, (discipline::BonusOutcome{true, 4280}));
    // The work is the passes, each a draw of 100 and at most one pick from the squad: the draw
    // record counts it, whatever the machine's speed.
    const auto draws = recorded();
    std::int64_t hundreds = 0;
    for (const auto& [n, r] : draws) hundreds += n == 100 ? 1 : 0;
    // 2,147,483 x 4 / 50 is 171,798 once the fraction is dropped.
    EXPECT_EQ(hundreds, 171'798);
    EXPECT_LE(draws.size(), 2u * 171'798u);
    EXPECT_EQ(club.squad_mood(), -200);

    // The largest bookable amount makes exactly that many.
    Club bookable(4, {11, 12, 13});
    GameRng again = GameRng::from_seed(7);
    // The Recording from above is still alive, so without a restart the draws of the first club
    // could be counted again.
    DrawLog::set_recording(true);  // a new record
    (void)discipline::team_bonus(bookable.rules, bookable.world, again, kCountry, kClub, 2'147'483);
    hundreds = 0;
    for (const auto& [n, r] : recorded()) hundreds += n == 100 ? 1 : 0;
    EXPECT_EQ(hundreds, 171'798);
}

// However often a forged amount comes, it is reported once.
TEST(TeamBonus, AForgedAmountIsReportedOnce) {
    const testkit::LogLines log("qz_core::matches");
    // Club and generator are new each time round, so the memory of having reported cannot lie in
    // either of them.
    for (int k = 0; k < 2; ++k) {
        Club club(4, {11, 12, 13});
        GameRng rng = GameRng::from_seed(7);
        (void)discipline::team_bonus(club.rules, club.world, rng, kCountry, kClub, std::numeric_limits<std::int32_t>::max());
    }
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("squad bonus") != std::string::npos; }),
              1);
}

TEST(TeamBonus, AHitDrawsTheSquadIndexAndFlagsThatPlayer) {
    Club club(0, {11, 12, 13});
    // 100 thousand at the top level makes two passes. 29 is under 30 and hits, so a pick of bound
    // 3 follows, and its result 2 is the squad index of player 13. 30 misses and draws nothing
    // more.
    GameRng rng = rng_drawing({{100, 29}, {3, 2}, {100, 30}});
    Recording on;
    (void)discipline::team_bonus(club.rules, club.world, rng, kCountry, kClub, 100);
    EXPECT_EQ(recorded(), (Draws{{100, 29}, {3, 2}, {100, 30}}));
    EXPECT_EQ(club.player(13).flags_400(), discipline::kBonusBit);
    EXPECT_EQ(club.player(11).flags_400(), 0u);
}

TEST(TeamBonus, ASquadOfOneNeverGetsTheFlag) {
    Club club(0, {11});
    // Both passes hit, 3 being under 30, yet neither is followed by a pick.
    GameRng rng = rng_drawing({{100, 3}, {100, 3}});
    Recording on;
    (void)discipline::team_bonus(club.rules, club.world, rng, kCountry, kClub, 100);
    EXPECT_EQ(recorded(), (Draws{{100, 3}, {100, 3}}));  // no draw below 1
    EXPECT_EQ(club.player(11).flags_400(), 0u);
}

TEST(TeamBonus, NothingBelowOneThousand) {
    Club club(0, {11});
    GameRng rng;
    EXPECT_EQ(discipline::team_bonus(club.rules, club.world, rng, kCountry, kClub, 0), discipline::BonusOutcome{});
    EXPECT_EQ(club.bonuses(), 0);
}

TEST(PlayerBonus, TheManagersOwnEntryIsRefused) {
    // 17002 is far past the 60 player records of this world. The refusal has to come before any
    // draw or booking, which the empty record and the zero sum show.
    Club club(0, {11, 17002});
    GameRng rng;
    Recording on;
    const auto out = discipline::player_bonus(club.rules, club.world, rng, kCountry, kClub, 1, 17002, 900);
    EXPECT_EQ(out, (discipline::BonusOutcome{true, 4286}));
    EXPECT_TRUE(recorded().empty());
    EXPECT_EQ(club.bonuses(), 0);
}

// Every outcome follows from the draws: tries below 100 up to the first under 30, then one draw
// per squad entry (the chosen player's own included); the other entries under 3 react.
TEST(PlayerBonus, AHitWalksTheWholeSquadAndCountsReactions) {
    std::vector<std::uint16_t> squad;
    for (std::uint16_t id = 11; id < 51; ++id) squad.push_back(id);
    constexpr std::uint16_t kChosen = 20;
    // Without these the loop could pass while meeting one kind of outcome only. The 300 seeds must
    // bring a miss, a hit with few reactions and a hit with three or more.
    bool seen_few = false, seen_many = false, seen_miss = false;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Club club(0, squad);
        GameRng rng = GameRng::from_seed(seed);
        Recording on;
        // 900 hundreds at the top level: three tries.
        const auto out = discipline::player_bonus(club.rules, club.world, rng, kCountry, kClub, 0, kChosen, 900);
        const Draws draws = recorded();
        // Counts the misses before the first hit, so afterwards it is the index of the hit, or the
        // number of draws if none hit.
        std::size_t at = 0;
        while (at < draws.size() && at < 3 && draws[at].second >= 30) ++at;
        for (std::size_t k = 0; k < draws.size(); ++k) ASSERT_EQ(draws[k].first, 100u) << seed;
        if (at == draws.size()) {
            ASSERT_EQ(at, 3u) << seed;
            EXPECT_EQ(out, (discipline::BonusOutcome{true, 4281})) << seed;
            EXPECT_EQ(club.player(kChosen).flags_400(), 0u) << seed;
            seen_miss = true;
            continue;
        }
        // The misses, the hit, and one draw for each of the 40 squad entries: a hit on the second
        // try makes 1 + 1 + 40 = 42 draws.
        ASSERT_EQ(draws.size(), at + 1 + squad.size()) << seed;
        EXPECT_EQ(club.player(kChosen).flags_400(), discipline::kBonusBit) << seed;
        int reactions = 0;
        for (std::size_t k = 0; k < squad.size(); ++k) {
            // The squad draws start right after the hit and keep squad order. The chosen player's
            // draw is made but has no effect, so leaving it out would shift the draws of those
            // behind him.
            const bool reacts = squad[k] != kChosen && draws[at + 1 + k].second < 3;
            reactions += reacts ? 1 : 0;
            if (squad[k] == kChosen) continue;
            EXPECT_EQ(club.player(squad[k]).flags_400(), reacts ? discipline::kEnvyBit : 0u) << seed;
        }
        // Three reactions turn the text into 4281, the same as when no try hits, so the text alone
        // does not tell whether the player got his flag.
        EXPECT_EQ(out, (discipline::BonusOutcome{true, static_cast<std::uint16_t>(reactions >= 3 ? 4281 : 4280)}))
            << seed;
        (reactions >= 3 ? seen_many : seen_few) = true;
        // The amount is in hundreds here, not thousands as for the team: 900 is booked as 90000.
        EXPECT_EQ(club.bonuses(), 90000) << seed;
    }
    EXPECT_TRUE(seen_few && seen_many && seen_miss);
}

TEST(PlayerBonus, SmallAmountsDrawNothing) {
    Club club(2, {11, 12});
    GameRng rng;
    Recording on;
    // 74 hundreds shifted by 2 are 296: below one try.
    EXPECT_EQ(discipline::player_bonus(club.rules, club.world, rng, kCountry, kClub, 0, 12, 74),
              (discipline::BonusOutcome{true, 4281}));
    EXPECT_TRUE(recorded().empty());
    // The money is spent even though it was too little for a single try.
    EXPECT_EQ(club.bonuses(), 7400);
}

// --- Level, marks, settling -------------------------------------------------------------------

TEST(DisciplineLevel, TextsOfTheChange) {
    struct Case {
        std::int16_t from;
        std::int16_t to;
        std::optional<std::uint16_t> text;
    };
    // The text depends on the direction and on the new level, not on the size of the step: 1 to 0
    // and 2 to 0 both give 3644. No change gives no text.
    const Case cases[] = {{2, 1, 3643}, {1, 0, 3644}, {2, 0, 3644}, {0, 2, 3642}, {0, 1, 3641}, {1, 1, std::nullopt}};
    for (const Case& c : cases) {
        Club club;
        put_i16(club.team(), 2064, c.from);
        EXPECT_EQ(discipline::set_team_level(club.world, kCountry, kClub, c.to), c.text) << c.from << "->" << c.to;
        EXPECT_EQ(discipline::discipline_level(club.world, kCountry, kClub), c.to);
    }
    Club club;
    // Club 9 would be team 5 + 9 = 14, past the nine teams. The call below asks for a country that
    // was given no first team, and the level reads 0.
    EXPECT_EQ(discipline::set_team_level(club.world, kCountry, 9, 2), std::nullopt);  // no Team record
    EXPECT_EQ(discipline::discipline_level(club.world, 4, 0), 0);
}

TEST(Misconduct, MarkingSetsTheBitOfTheCurrentLevel) {
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {{0, 0x01}, {15, 0x01}, {16, 0x02}, {32, 0x04},
                                                           {64, 0x08}, {127, 0x08}, {128, 0x10}};
    for (const auto& [misconduct, bit] : cases) {
        Club club;
        put_u8(club.player(9), 631, misconduct);
        // A bit from outside the levels is set first, since marking has to add to the byte and not
        // overwrite it.
        put_u8(club.player(9), 815, 0x40);
        discipline::mark_misconduct_level(club.world, 9);
        EXPECT_EQ(club.byte(9, 815), 0x40 | bit) << int{misconduct};
    }
    Club club;
    // Id 0 and the first id past the end only have to return without harm.
    discipline::mark_misconduct_level(club.world, 0);
    discipline::mark_misconduct_level(club.world, kPlayers);
}

TEST(Settle, ForgivesALongRecordAndKeepsTheLowFlags) {
    struct Case {
        std::uint8_t misconduct;
        std::uint8_t history;
        std::uint8_t after;
    };
    // History fields of levels 3 and 4 are bits 4-5 and 6-7.
    const Case cases[] = {{0xFF, 0x50, 0x88}, {0xFF, 0x10, 0xFF}, {63, 0xF0, 63}, {64, 0x80, 0x00}};
    // In the rows that are forgiven the two fields add up to 2, as 1 + 1 in 0x50 and 0 + 2 in
    // 0x80, and the bits 0x77 go. 0x10 holds only 1, and misconduct 63 is below level 3, so it
    // stays despite full fields.
    for (const Case& c : cases) {
        Club club;
        put_u8(club.player(9), 631, c.misconduct);
        put_u8(club.player(9), 632, c.history);
        put_u32(club.player(9), 400, 0x00030001);  // bit 16 boosts the third value
        // The stored strength includes the boost from bit 16. Settling drops that bit, so it has
        // to store the strength again, or the last check would find the old, higher number.
        club.player(9).set_value_630(club.player(9).overall_strength());
        EXPECT_FALSE(discipline::is_settled(club.player(9)));
        discipline::settle_player(club.world, 9);
        // Settled does not mean free of misconduct: in the second row the byte is still 0xFF.
        EXPECT_TRUE(discipline::is_settled(club.player(9)));
        EXPECT_EQ(club.byte(9, 631), c.after) << int{c.misconduct} << " " << int{c.history};
        EXPECT_EQ(club.player(9).flags_400(), 0x0001u);
        EXPECT_EQ(club.player(9).value_630(), club.player(9).overall_strength());
    }
}

// --- Repeatability ----------------------------------------------------------------------------

TEST(DisciplineDraws, TheSameSeedGivesTheSameRecordsAndDraws) {
    const auto run = [] {
        Club club(0, {11, 12, 13, 14, 15});
        for (std::uint16_t id = 11; id <= 15; ++id) {
            // Misconduct 16, 32, 48, 64 and 80, so levels 1 to 3 all occur. A fine of 45000 lies
            // in the drawing range of the level 1 row, 30000 to 50000, and below the third
            // threshold of the higher rows, 60000 and 90000.
            put_u8(club.player(id), 631, static_cast<std::uint8_t>(16 * (id - 10)));
            put_u32(club.player(id), 424, discipline::kTraitStubborn | discipline::kTraitFineMood);
        }
        GameRng rng = GameRng::from_seed(2026);
        Recording on;
        for (std::uint16_t id = 11; id <= 15; ++id) (void)club.fine(id, 45000, rng);
        (void)discipline::team_bonus(club.rules, club.world, rng, kCountry, kClub, 2000);
        (void)discipline::player_bonus(club.rules, club.world, rng, kCountry, kClub, 0, 13, 3000);
        // The draws are taken while the Recording is still alive, as it ends with this scope.
        return std::pair{std::move(club), DrawLog::take()};
    };
    auto [first, first_draws] = run();
    auto [second, second_draws] = run();
    // Two empty records would also be equal, so this makes sure that the comparison below has
    // something to compare.
    EXPECT_FALSE(first_draws.empty());
    EXPECT_EQ(first_draws, second_draws);
    EXPECT_EQ(first.world.players, second.world.players);
    EXPECT_EQ(first.team().bytes, second.team().bytes);
}

}  // namespace discipline_test
}  // namespace qz
