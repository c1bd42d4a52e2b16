/*
 * Pins down which yellow and red cards keep a player out, first for bare rule numbers and then for
 * rules looked up in country data. Two helpers run a rule over the counts 0 to 20 and return those
 * that ban, so that a table can compare whole lists. The other tests write single bytes and words
 * into a WorldBuilder's blocks, take the World from it once that is done, and ask the discipline
 * functions about its players.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qz_core/matches/card_bans.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace card_bans_tests {

using testkit::put_u32;
using testkit::put_u8;

// The counts 0..20 that ban.
std::vector<int> league_bans(std::uint32_t rule, int level) {
    std::vector<int> out;
    for (int c = 0; c <= 20; ++c) {
        if (discipline::league_rule_bans(rule, level, static_cast<std::uint8_t>(c))) out.push_back(c);
    }
    return out;
}
std::vector<int> cup_bans(std::uint32_t rule) {
    std::vector<int> out;
    for (int c = 0; c <= 20; ++c) {
        if (discipline::cup_rule_bans(rule, static_cast<std::uint8_t>(c))) out.push_back(c);
    }
    return out;
}

TEST(CardBans, YellowCountsThatBanByRule) {
    const std::vector<int> every_fifth{4, 9, 14, 19};
    struct Case {
        std::uint32_t rule;
        int level;
        std::vector<int> league;
        std::vector<int> cup;
    };
    // A cup rule takes no level, so the two rows of rule 4 differ in the league list alone.
    const Case cases[] = {
        {0, 0, every_fifth, every_fifth},
        {1, 0, {3, 7, 11, 15, 19}, {3, 7, 11, 15, 19}},
        {2, 0, {3, 6, 9, 12, 15, 18}, {3, 6, 9, 12, 15, 18}},
        {3, 0, {3, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {3, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {4, 1, every_fifth, every_fifth},
        {4, 2, {}, every_fifth},  // lower leagues are never banned under league rule 4
        {5, 0, {6, 13, 20}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {6, 0, {4, 8, 12, 16, 20}, every_fifth},  // 4 and 8, not 6 or 7
        {7, 0, every_fifth, every_fifth},
        {0xFFFFFFFF, 3, every_fifth, every_fifth},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(league_bans(c.rule, c.level), c.league) << "league rule " << c.rule << " level " << c.level;
        EXPECT_EQ(cup_bans(c.rule), c.cup) << "cup rule " << c.rule;
    }
}

TEST(CardBans, RuleNumbersOfTheCompetitionsSlot) {
    testkit::WorldBuilder b;
    put_u8(b.countries, 351 + 5, 2);    // country 5: slot 2
    put_u8(b.countries, 351 + 16, 3);   // key 16: slot 3
    // The slot byte picks a pair of 32-bit rules at 1940 + 8 x slot, the league rule first and the
    // cup rule four bytes on. Slot 2 puts the pair of country 5 at 1956 and 1960.
    put_u32(b.countries, 1940 + 8 * 2, 6);
    put_u32(b.countries, 1940 + 8 * 2 + 4, 5);
    put_u32(b.countries, 1940 + 8 * 3 + 4, 1);
    put_u8(b.players[1], 524, 3);  // league yellow cards
    put_u8(b.players[1], 529, 1);  // cup yellow cards
    put_u8(b.players[2], 524, 8);
    const World w = b.world();
    EXPECT_EQ(discipline::card_rules(w, 5), (discipline::CardRules{6, 5}));
    EXPECT_EQ(discipline::card_rules(w, 500), (discipline::CardRules{0, 0}));

    const Player& three = w.players[1];
    const Player& eight = w.players[2];
    // League rule 6 bans at 4, 8, 12 and so on, so a count of 3 passes while 8 bans.
    EXPECT_FALSE(discipline::yellow_rule(w, 5, 0, three));
    EXPECT_TRUE(discipline::yellow_rule(w, 5, 0, eight));
    EXPECT_TRUE(discipline::league_count_bans(w, 5, 0, 4));
    // Cup rule 5 of country 5 bans at the first cup yellow card (byte 529).
    EXPECT_TRUE(discipline::card_ban(w, 5, three));
    EXPECT_FALSE(discipline::card_ban(w, 5, w.players[3]));
    // Key 16 counts its cup cards at 524: rule 1 bans at 3.
    EXPECT_TRUE(discipline::card_ban(w, 16, three));
    // 8 is not among the counts of rule 1, which go 3, 7, 11.
    EXPECT_FALSE(discipline::card_ban(w, 16, eight));
}

TEST(CardBans, RedCardStateAndTheTestForAComingMatch) {
    testkit::WorldBuilder b;
    put_u8(b.countries, 351 + 5, 1);
    put_u32(b.countries, 1940 + 8 + 4, 5);  // cup rule 5
    for (std::uint8_t s = 0; s <= 7; ++s) put_u8(b.players[10 + s], 533, s);
    put_u8(b.players[20], 524, 4);  // default league rule: banned
    put_u8(b.players[20], 529, 1);  // cup rule 5: banned
    const World w = b.world();
    std::vector<int> red;
    for (std::uint8_t s = 0; s <= 7; ++s) {
        if (discipline::red_card_state(w.players[10 + s])) red.push_back(s);
    }
    EXPECT_EQ(red, (std::vector<int>{2, 4, 6}));

    struct Case {
        std::uint16_t player;
        int kind;
        bool banned;
    };
    // Player 13 has state 3, which red_card_state turns down above. Player 20 has both yellow
    // counts at a banning value, so his false rows show that kinds 1 and 12 ban for neither.
    const Case cases[] = {
        {13, 5, true},  {13, 10, true}, {11, 7, false},   // state 3 counts as 2 or more here
        {20, 2, true},  {20, 11, true}, {20, 3, true}, {20, 4, true},
        {20, 1, false}, {20, 12, false}, {13, 2, false}, {10, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(discipline::card_ban_for(w, 5, 0, c.kind, w.players[c.player]), c.banned) << c.player << " kind " << c.kind;
    }
}

}  // namespace
}  // namespace qz
