/*
 * Runs talks between a manager and one player and checks the answer, the bounds of the random
 * draws and the bytes changed in the world. Each test prepares a small world with talk_world,
 * adjusts single bytes, wraps it in a Fixture and asks a Talk for an answer by topic number. The
 * draw bounds show which path a talk took, since a topic that is decided early draws less or
 * nothing. Where the outcome hangs on chance, a test either accepts the whole range of texts or
 * copies the generator first to foresee the draw.
 */
#include "qz_core/players/talks.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "support/world_builder.hpp"

namespace qz {
namespace talks_tests {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// Club 3 of nation 7: Team 13, players 61..80; manager record 0.
constexpr std::uint16_t kNation = 7;
constexpr std::uint16_t kClub = 3;
constexpr std::int16_t kFirstTeam = 10;
constexpr std::size_t kTeam = kFirstTeam + kClub;
constexpr std::uint16_t kPlayer = 65;
constexpr std::uint16_t kOther = 66;

// Draws are logged only while a Recording lives, and the destructor switches the log off at the
// end of the scope, also when a test returns early. Declare it before the talk whose draws are to
// be checked.
struct Recording {
    Recording() { DrawLog::set_recording(true); }
    ~Recording() { DrawLog::set_recording(false); }
};

// Gives the upper bound of each logged draw in order, not the number drawn: {100, 3} means a draw
// below 100 followed by one below 3.
std::vector<std::uint32_t> bounds() {
    std::vector<std::uint32_t> out;
    for (const DrawEntry& e : DrawLog::take()) out.push_back(e.n);
    return out;
}

// A world of six clubs of nation 7 with the talked-to player at mood 100 and a manager whose fourth ability
// value at level 0 is `k` (the lucky chance is 10 + 6k).
testkit::WorldBuilder talk_world(std::int16_t k = 0) {
    testkit::WorldBuilder b;
    put_i16(b.countries, 718 + 2 * kNation, 6);
    put_i16(b.countries, 952 + 2 * kNation, kFirstTeam);
    // Ids run on from one team to the next, 20 for each, so the club with index 3 gets 3 x 20 + 1
    // = 61 up to 80. The constants kPlayer and kOther rely on this.
    std::uint16_t next_player = 1;
    for (std::size_t c = 0; c < 6; ++c) {
        Team& team = b.teams[static_cast<std::size_t>(kFirstTeam) + c];
        put_u8(team, 269, kNation);
        put_u8(team, 265, static_cast<std::uint8_t>(c));
        put_u16(team, 242, 20);
        for (std::size_t i = 0; i < 20; ++i) put_u16(team, 466 + 2 * i, next_player++);
    }
    put_u16(b.globals, 66, 1999);
    // The values are 16 bits wide, so the fourth one lies 6 bytes behind the first at 52.
    put_i16(b.managers[0], 52 + 6, k);
    for (std::uint16_t id = 61; id <= 80; ++id) {
        // Sets the seven bytes 623 to 629, of which the tests read 623 as the mood and 627 as the
        // fitness. Only the players of Team 13 get them.
        for (int i = 0; i < 7; ++i) put_u8(b.players[id], 623 + i, 100);
    }
    return b;
}

// Owns all that a Talk works on, so it must outlive the Talk that it hands out. Tests change the
// members first, then call talk(), and read the results from the same world afterwards.
struct Fixture {
    World world;
    // The same start states for every Fixture make the draws repeatable, and a copy of rng taken
    // before a talk foretells its first draw.
    GameRng rng = GameRng::from_states(4242, 777);
    std::map<std::uint16_t, std::int32_t> ratings;
    std::vector<std::uint16_t> line_up{61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71};
    std::vector<std::uint32_t> masks = std::vector<std::uint32_t>(32, 0);

    explicit Fixture(const testkit::WorldBuilder& b) : world(b.world()) {}

    Talk talk(std::uint16_t player = kPlayer, std::int32_t age = 25) {
        return Talk{line_up,
                    masks,
                    world,
                    rng,
                    [this](std::uint16_t id) {
                        const auto it = ratings.find(id);
                        // A player without an entry in ratings counts as rated 0, which is below
                        // any rating the tests set, so a line-up needs entries for those who
                        // should not count as weak.
                        return it == ratings.end() ? 0 : it->second;
                    },
                    0,
                    kNation,
                    kClub,
                    age,
                    0,
                    player};
    }
    Player& p(std::uint16_t id = kPlayer) { return world.players[id]; }
    std::uint8_t byte(std::int64_t offset, std::uint16_t id = kPlayer) {
        return p(id).get_at<records::U8>(offset, "test");
    }
};

TEST(Talk, ASettledPlayerAnswers2243ExceptToTopicsFiveAndSix) {
    testkit::WorldBuilder b = talk_world();
    put_u8(b.players[kPlayer], 587, 0x10);
    // Player 65 uses luck entry 65 % 30 = 5, at byte 10.
    put_i16(b.luck, 2 * (kPlayer % 30), 1);  // his luck lets topic 5 succeed without a draw
    struct Case {
        int topic;
        TalkAnswer answer;
        std::vector<std::uint32_t> draws;
    };
    // Topics 3 and 4 make their draw below 100 before the settled mark decides the answer, so the
    // draw is expected although the text is 2243 as well. Topic 5 is left out here because it
    // changes the player; it follows after the loop.
    const std::vector<Case> cases = {
        {0, {0, 2243}, {}},     {1, {0, 2243}, {}},  {2, {0, 2243}, {}},     {3, {0, 2243}, {100}},
        {4, {0, 2243}, {100}},  {6, {2, 0}, {}},     {7, {0, 2243}, {}},     {8, {0, 2243}, {}},
        {9, {0, 2243}, {}},     {10, {0, 2243}, {}}, {11, {0, 2243}, {}},
    };
    for (const Case& c : cases) {
        Fixture f(b);
        Recording log;
        EXPECT_EQ(f.talk().answer(c.topic), c.answer) << "topic " << c.topic;
        EXPECT_EQ(bounds(), c.draws) << "topic " << c.topic;
        EXPECT_EQ(f.byte(623), 100) << "topic " << c.topic;
        EXPECT_EQ(f.byte(587), 0x10) << "topic " << c.topic;
    }

    // Topic 5 still talks: the settled mark is taken off, the mood rises and the absence mark is set.
    Fixture f(b);
    f.ratings[kPlayer] = 9;
    Recording log;
    const TalkAnswer a = f.talk().answer(5);
    // With luck on his side the draw below 10 is skipped, and the only draw picks one of the three
    // texts.
    EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{3}));
    EXPECT_TRUE(a.text == 2201 || a.text == 3359 || a.text == 3360) << a.text;
    EXPECT_EQ(f.byte(587), 0);
    EXPECT_EQ(f.byte(623), 103);
    EXPECT_EQ(f.byte(812), 3);
}

TEST(Talk, ASettledPlayerWithoutLuckNeedsADrawOfZeroBelowTen) {
    Fixture f(talk_world());
    put_u8(f.p(), 587, 0x10);
    // Find the draw below 10 that this generator gives first, then replay it.
    GameRng probe = f.rng;
    // The probe is a copy, so drawing from it leaves f.rng where it was and the talk meets the
    // same number. The test holds for either result: a 0 lets the talk go on to the text draw, any
    // other number ends it with 2200 and keeps the settled mark.
    const bool succeeds = probe.below(10) == 0;
    Recording log;
    const TalkAnswer a = f.talk().answer(5);
    if (succeeds) {
        EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{10, 3}));
        EXPECT_EQ(f.byte(587), 0);
    } else {
        EXPECT_EQ(a, (TalkAnswer{0, 2200}));
        EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{10}));
        EXPECT_EQ(f.byte(587), 0x10);
    }
}

TEST(Talk, TopicElevenClearsTheStatusBitThenCostsFiftyMoodPoints) {
    testkit::WorldBuilder b = talk_world();
    // Bit 16 is the one that topic 11 clears; bit 0 is set as well to show that the rest of the
    // status word survives. The second talk finds bit 16 gone and therefore takes the mood from
    // 100 to 50.
    put_u32(b.players[kPlayer], 404, (1u << 16) | 1u);
    Fixture f(b);
    Recording log;
    EXPECT_EQ(f.talk().answer(11), (TalkAnswer{0, 4107}));
    EXPECT_EQ(static_cast<std::uint32_t>(f.p().status_word()), 1u);
    EXPECT_EQ(f.byte(623), 100);
    EXPECT_EQ(f.talk().answer(11), (TalkAnswer{0, 4106}));
    EXPECT_EQ(f.byte(623), 50);
    EXPECT_TRUE(bounds().empty());
}

TEST(Talk, TopicThreeAnswersByAgeWhenTheRatingIsLow) {
    // The ages 21 and 22 sit on both sides of the limit between the two groups of texts.
    for (const auto& [age, first, last] : {std::tuple{21, 3346, 3348}, std::tuple{22, 3343, 3345}}) {
        Fixture f(talk_world());
        // The 0 is an empty place. Its rating would read as 0, so if it were counted there would
        // be three weaker team-mates instead of two, the case that the next test covers.
        f.line_up = {61, 62, 63, 64, kPlayer, 0};
        f.ratings = {{kPlayer, 9}, {61, 20}, {62, 20}, {63, 8}, {64, 5}};  // two others below 9
        Recording log;
        const TalkAnswer a = f.talk(kPlayer, age).answer(3);
        EXPECT_GE(a.text, first) << age;
        EXPECT_LE(a.text, last) << age;
        EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{100, 3})) << age;  // lucky draw first
        EXPECT_EQ(f.byte(623), 100) << age;  // rating 9 is not below 8: no mood change
    }
}

TEST(Talk, TopicThreeWithThreeWeakerTeamMatesDependsOnLuck) {
    // k = 15 makes the lucky chance 100: the answer comes from T3c with one mood point less.
    Fixture lucky(talk_world(15));
    lucky.line_up = {63, 64, 67, kPlayer};
    lucky.ratings = {{kPlayer, 9}, {63, 8}, {64, 5}, {67, 1}};
    lucky.p().put_at<records::U8>(813, 50, "test");
    // The text is picked by chance, so the test asks only whether it belongs to the group; the
    // mood loss, 1 here and 3 for the unlucky talk, is fixed.
    EXPECT_TRUE((std::set<std::uint16_t>{2194, 3349, 3350, 3351}.count(lucky.talk().answer(3).text)));
    EXPECT_EQ(lucky.byte(623), 99);

    // k = -2: never lucky; trait bit 0x200000 gives T3d and three points less.
    Fixture unlucky(talk_world(-2));
    unlucky.line_up = lucky.line_up;
    unlucky.ratings = lucky.ratings;
    unlucky.p().put_at<records::U8>(813, 50, "test");
    unlucky.p().set_trait_flags(0x200000u);
    EXPECT_TRUE((std::set<std::uint16_t>{2195, 3352}.count(unlucky.talk().answer(3).text)));
    EXPECT_EQ(unlucky.byte(623), 97);
}

TEST(Talk, TopicTenGoesStraightToTheDrawWhateverTheLuck) {
    // The lucky values lie below and above the manager's 10. With two contract years left and age
    // 30 the comparison with luck is not reached, so there is the same single draw each time.
    for (std::int16_t luck : {-5, 0, 40}) {
        testkit::WorldBuilder b = talk_world(10);
        put_i16(b.luck, 2 * (kPlayer % 30), luck);
        put_u16(b.players[kPlayer], 316, 2001);  // two more years from 1999
        Fixture f(b);
        Recording log;
        const TalkAnswer a = f.talk(kPlayer, 30).answer(10);
        EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{3})) << luck;
        EXPECT_TRUE(a == (TalkAnswer{0, 4108}) || a == (TalkAnswer{1, 4109}) || a == (TalkAnswer{0, 4112})) << luck;
    }
}

TEST(Talk, TopicTenRefusesAWeakOrShortContractedPlayer) {
    struct Case {
        const char* name;
        std::uint16_t contract_end;
        std::int32_t age;
        std::uint8_t ability;  // the seven values 623..629
        std::int16_t luck;
        bool refused;
    };
    // The manager's value k is 10 throughout. A contract to 2000 leaves one year from 1999, and
    // then k must be greater than the luck: 10 against 10 is refused, 10 against 9 goes on to the
    // draw. Weak values are refused even with a long contract and a young player.
    const std::vector<Case> cases = {
        {"weak", 2005, 25, 90, 0, true},
        {"short contract, k not above luck", 2000, 25, 100, 10, true},
        {"short contract, k above luck", 2000, 25, 100, 9, false},
        {"old, k above luck", 2005, 31, 100, 9, false},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = talk_world(10);
        put_i16(b.luck, 2 * (kPlayer % 30), c.luck);
        put_u16(b.players[kPlayer], 316, c.contract_end);
        for (int i = 0; i < 7; ++i) put_u8(b.players[kPlayer], 623 + i, c.ability);
        Fixture f(b);
        Recording log;
        const TalkAnswer a = f.talk(kPlayer, c.age).answer(10);
        if (c.refused) {
            EXPECT_EQ(a, (TalkAnswer{0, 4113})) << c.name;
            EXPECT_TRUE(bounds().empty()) << c.name;
            // The mood is the first of the seven values, so it starts at c.ability: the weak
            // player falls from 90 to 70, the others from 100 to 80.
            EXPECT_EQ(f.byte(623), c.ability - 20) << c.name;
        } else {
            EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{3})) << c.name;
        }
    }
}

TEST(Talk, TopicFiveScoldsAPlayerWithoutMisconduct) {
    testkit::WorldBuilder b = talk_world();
    put_u8(b.players[kPlayer], 631, 0);
    put_u8(b.players[kPlayer], 812, 2);
    put_u8(b.managers[0], 294, 10);
    put_u8(b.managers[0], 295, 50);
    put_u8(b.managers[0], 296, 100);
    put_i16(b.managers[0], 388, 2);
    put_u8(b.teams[kTeam], 164, 120);
    put_u8(b.teams[kTeam], 280, 30);
    Fixture f(b);
    Recording log;
    const TalkAnswer a = f.talk().answer(5);
    EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{6}));
    EXPECT_GE(a.text, 3366);
    EXPECT_LE(a.text, 3371);
    EXPECT_EQ(f.byte(623), 20);
    EXPECT_EQ(f.byte(587), 0x10);
    EXPECT_EQ(f.byte(812), 0);
    // The three bytes 294 to 296 are packed with the first one lowest. Each loses 15 and stops at
    // 0: 10 becomes 0, 50 becomes 35 and 100 becomes 85.
    EXPECT_EQ(f.world.managers[0].talk_values(), 0u | (35u << 8) | (85u << 16));
    EXPECT_EQ(f.world.managers[0].standing(), 0);
    EXPECT_EQ(f.world.teams[kTeam].value_164(), 80);
    EXPECT_EQ(f.world.teams[kTeam].get_at<records::U8>(280, "test"), 28);
}

TEST(Talk, TopicFiveByMisconduct) {
    struct Case {
        std::uint8_t misconduct;
        std::uint16_t first, last;
        std::uint8_t mood;
        std::uint8_t misconduct_after;
    };
    // The mask 0xCC covers the bits 0x04, 0x08, 0x40 and 0x80. With 0x44 both bits are used up and
    // the mood stays at 100; with 0x84 only 0x04 is taken off, 0x80 remains and the mood drops by
    // 20.
    const std::vector<Case> cases = {
        {0x08, 3363, 3365, 80, 0x08},
        {0x01, 3363, 3365, 80, 0x00},  // set, but none of 0xCC
        {0x44, 3361, 3362, 100, 0x00},
        {0x84, 3363, 3365, 80, 0x80},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = talk_world();
        put_u8(b.players[kPlayer], 631, c.misconduct);
        put_u8(b.teams[kTeam], 280, 11);
        Fixture f(b);
        const TalkAnswer a = f.talk().answer(5);
        EXPECT_GE(a.text, c.first) << int(c.misconduct);
        EXPECT_LE(a.text, c.last) << int(c.misconduct);
        EXPECT_EQ(f.byte(623), c.mood) << int(c.misconduct);
        EXPECT_EQ(f.byte(631), c.misconduct_after) << int(c.misconduct);
        EXPECT_EQ(f.world.teams[kTeam].get_at<records::U8>(280, "test"), 10) << int(c.misconduct);
    }
}

TEST(Talk, TopicSevenChangesFitnessByTheDraw) {
    Fixture full(talk_world());
    {
        // The inner block ends the recording before the second talk. At full fitness the topic is
        // turned down before any draw.
        Recording log;
        EXPECT_EQ(full.talk().answer(7), (TalkAnswer{0, 2243}));
        EXPECT_TRUE(bounds().empty());
    }
    testkit::WorldBuilder b = talk_world();
    put_u8(b.players[kPlayer], 627, 60);
    Fixture f(b);
    GameRng probe = f.rng;
    // The draw of 0 to 11 becomes a change of -2 to 9. A draw of 5, for example, gives 3: the
    // fitness goes from 60 to 63 and the text is 4094, while a draw of 6 already gives 4095.
    const std::int32_t d = static_cast<std::int32_t>(probe.below(12)) - 2;
    const TalkAnswer a = f.talk().answer(7);
    EXPECT_EQ(f.byte(627), 60 + d);
    EXPECT_EQ(a.text, d < 0 ? 4092 : d == 0 ? 4093 : d <= 3 ? 4094 : 4095);
}

TEST(Talk, TopicNineDrawsThenAnswers) {
    // Run the same talk on several seeds and check each against its own first draw.
    Fixture f(talk_world());
    for (std::int64_t seed = 1; seed <= 40; ++seed) {
        // A first draw below 10 clears this flag, so it has to be set again for every seed.
        f.p().set_flags_400(0x1000u);
        f.rng = GameRng::from_states(seed * 7919, seed * 104729);
        GameRng probe = f.rng;
        const std::uint32_t r = probe.below(100);
        Recording log;
        const TalkAnswer a = f.talk().answer(9);
        if (r < 10) {
            EXPECT_EQ(a.text, 4099);
            EXPECT_EQ(f.p().flags_400(), 0u);
            EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{100}));
        } else {
            EXPECT_TRUE(a.text == 4104 || a.text == 4105);
            EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{100, 2}));
        }
    }
}

TEST(Talk, ReconciliationWithoutAChanceOrPartnerDrawsNothing) {
    testkit::WorldBuilder b = talk_world();
    // The player's first list starts at 478 and holds 70, the second starts at 486 and holds 71.
    // Talking about himself or id 0 gives no text at all; 71 and the unlisted 66 each give a fixed
    // text without a draw.
    put_u16(b.players[kPlayer], 478, 70);
    put_u16(b.players[kPlayer], 486, 71);
    Fixture f(b);
    Recording log;
    EXPECT_EQ(f.talk().reconcile_with(kPlayer), std::nullopt);
    EXPECT_EQ(f.talk().reconcile_with(0), std::nullopt);
    EXPECT_EQ(f.talk().reconcile_with(71), std::optional<std::uint16_t>{4115});
    EXPECT_EQ(f.talk().reconcile_with(kOther), std::optional<std::uint16_t>{4118});
    EXPECT_TRUE(bounds().empty());
}

TEST(Talk, ASuccessfulReconciliationEmptiesTheLastPlaceOfBothLists) {
    // Level 30: chance 110, every draw below 100 succeeds.
    testkit::WorldBuilder b = talk_world();
    put_u8(b.managers[0], 35, 30);
    put_u16(b.players[kPlayer], 478, 70);
    put_u16(b.players[kPlayer], 480, kOther);
    put_u16(b.players[kPlayer], 482, 72);
    put_u16(b.players[kOther], 478, kPlayer);
    put_u16(b.players[kOther], 480, 73);
    put_u16(b.players[kOther], 482, 74);
    Fixture f(b);
    Recording log;
    EXPECT_EQ(f.talk().reconcile_with(kOther), std::optional<std::uint16_t>{4116});
    EXPECT_EQ(bounds(), (std::vector<std::uint32_t>{100}));
    auto list = [&](std::uint16_t id) {
        return std::vector<std::uint16_t>{f.p(id).get_at<records::U16>(478, "t"), f.p(id).get_at<records::U16>(480, "t"),
                                          f.p(id).get_at<records::U16>(482, "t")};
    };
    // Later ids move up to close the gap, whether the id stood in the middle, as 66 does here, or
    // in front, as 65 does in the other player's list.
    EXPECT_EQ(list(kPlayer), (std::vector<std::uint16_t>{70, 72, 0}));
    EXPECT_EQ(list(kOther), (std::vector<std::uint16_t>{73, 74, 0}));
}

TEST(Talk, ThreePlaceListRemoval) {
    struct Case {
        std::array<std::uint16_t, 3> list;
        std::uint16_t id;
        bool taken;
        std::array<std::uint16_t, 3> after;
    };
    const std::vector<Case> cases = {
        {{5, 6, 7}, 7, true, {5, 6, 0}},
        {{5, 6, 7}, 5, true, {6, 7, 0}},
        {{5, 0, 7}, 7, false, {5, 0, 7}},  // behind the first empty place
        {{5, 6, 0}, 9, false, {5, 6, 0}},
    };
    // Each case is copied because remove_from_list changes the array in place.
    for (Case c : cases) {
        EXPECT_EQ(talk::remove_from_list(c.list, c.id), c.taken);
        EXPECT_EQ(c.list, c.after);
    }
}

TEST(Talk, ClubValueSetsAndClearsSquadFlagsByTheSum) {
    struct Case {
        std::uint8_t start;
        std::int32_t amount;
        std::uint32_t flags_before;
        std::uint8_t stored;
        std::uint32_t flags_with_trait;  // player 61 has trait 0x40000
        std::uint32_t flags_without;     // player 62 has none
    };
    // The sum before clamping picks the range, and only the stored value is held within 0 to 200:
    // 20 - 40 = -20 is stored as 0, 190 + 40 = 230 as 200. In the second case player 61 loses bit
    // 7 through the mask of bit 18 and gains bit 18, so 0x81 becomes 0x40001; player 62 lacks the
    // trait and keeps 0x81.
    const std::vector<Case> cases = {
        {20, -40, 0x40081, 0, 0x40081, 0x40081},  // below 50: nothing changes
        {190, 40, 0x81, 200, 0x40001, 0x81},      // above 150: the trait bit replaces its group
        {100, 0, 0x40081, 100, 0x1, 0x1},         // 50..150: both bits cleared
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = talk_world();
        put_u8(b.teams[kTeam], 164, c.start);
        put_u32(b.players[61], 424, 0x40000u);
        put_u32(b.players[61], 400, c.flags_before);
        put_u32(b.players[62], 400, c.flags_before);
        Fixture f(b);
        f.masks[18] = 0x40080u;  // bit 18 shares its group with bit 7
        f.talk().adjust_team_value_164(c.amount);
        EXPECT_EQ(f.world.teams[kTeam].value_164(), c.stored) << int(c.start);
        EXPECT_EQ(f.p(61).flags_400(), c.flags_with_trait) << int(c.start);
        EXPECT_EQ(f.p(62).flags_400(), c.flags_without) << int(c.start);
    }
}

TEST(TalkDeath, APlayerIdOfZeroEndsTheProgram) {
    Fixture f(talk_world());
    // Id 0 stands for an empty place, so a talk with it is a caller's error that stops the program
    // instead of giving an answer.
    EXPECT_DEATH(f.talk(0).answer(0), "the player");
}

}  // namespace talks_tests
}  // namespace qz
