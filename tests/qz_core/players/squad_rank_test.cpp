#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/world.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

namespace squad_rank_test {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

void make_player(testkit::WorldBuilder& b, std::uint16_t id, std::uint8_t position, std::uint8_t strength,
                 std::uint16_t abilities = 0, std::uint32_t traits = 0) {
    Player& p = b.players[id];
    put_u8(p, 509, position);
    put_u8(p, 508, strength);
    put_u16(p, 420, abilities);
    p.set_trait_flags(traits);
}

// Country 3 (main, two levels of four clubs, clubs 0..7) and country 9 (further, two levels of
// two clubs, clubs 0..3 at team 20).
const testkit::StatsCountry kMain{.country = 3, .first_team = 0, .clubs = 8, .block_base = 0, .levels = 2, .slot = 0};
const testkit::StatsCountry kOther{.country = 9, .first_team = 20, .clubs = 4, .block_base = 5, .levels = 2, .slot = 1,
                                   .main = false};

}  // namespace squad_rank_test

using namespace squad_rank_test;

TEST(SquadRank, RankValueAndSquadValue) {
    testkit::WorldBuilder b;
    make_player(b, 1, 1, 8, 0x807, 0);      // 80 + 3 (bit 11 does not count) = 83
    make_player(b, 2, 1, 8, 0, 0x10000);    // 80 + 5
    make_player(b, 3, 1, 10);               // 100
    make_player(b, 4, 1, 9);                // 90
    make_player(b, 5, 1, 3);                // a third keeper does not count
    make_player(b, 6, 11, 13);              // position 11: left out
    make_player(b, 7, 6, 5);                // 50 in midfield
    const World w = b.world();
    EXPECT_EQ(w.players[1].rank_value(), 83);
    EXPECT_EQ(w.players[2].rank_value(), 85);

    struct Case {
        std::vector<std::uint16_t> squad;
        std::int32_t value;
    };
    const Case cases[] = {
        {{}, 1},
        {{6}, 1},                           // nobody of positions 1..10
        {{3, 4}, 950},                      // (100 + 90) x 10 / 2
        {{5, 3, 4}, 950},                   // only the best two keepers
        {{3, 4, 7, 0, 17005}, 800},         // (100 + 90 + 50) x 10 / 3; ids 0 and past the slots skipped
    };
    for (const Case& c : cases) {
        Team t;
        t.set_squad(c.squad);
        EXPECT_EQ(w.squad_value(t), c.value) << c.squad.size();
    }
}

TEST(SquadRank, AllSquadsStoreValueAndBestPlaceValues) {
    testkit::WorldBuilder b;
    kMain.set_up(b);
    // A keeper of strength 8 with bits 0..2 set (2 x 3 + 80 + base - 10) and a defender of
    // strength 0 whose value is negative.
    make_player(b, 1, 1, 8, 0b111);
    make_player(b, 2, 3, 0);
    put_i16(b.players[1], 430, 5000);   // A = 50
    put_i16(b.players[1], 432, 2000);   // B = 60
    put_i16(b.players[1], 434, 2000);
    put_i16(b.players[1], 436, 2000);
    put_u8(b.players[1], 819, 10);      // w = 55, base = ((35 / 3) + 10) / 2 = 10
    put_u8(b.players[2], 819, static_cast<std::uint8_t>(-40));
    kMain.team(b, 2).set_squad(std::vector<std::uint16_t>{1, 2});
    for (int p = 0; p < 16; ++p) put_u8(kMain.team(b, 2), 770 + static_cast<std::size_t>(p), 0xEE);
    World w = b.world();
    w.rank_all_squads();
    const Team& t = w.teams[2];
    EXPECT_EQ(t.get_at<records::U16>(808, "test"), w.squad_value(t));
    EXPECT_EQ(t.get_at<records::U8>(771, "test"), 86);  // 6 + 80 + 10 - 10
    EXPECT_EQ(t.get_at<records::U8>(773, "test"), 0);   // negative: stays at 0
    EXPECT_EQ(t.get_at<records::U8>(770, "test"), 0);
    EXPECT_EQ(w.teams[3].get_at<records::U16>(808, "test"), 1);  // an empty squad
}

TEST(SquadRank, LeagueTeamsInTheExchangeOrder) {
    testkit::WorldBuilder b;
    kMain.set_up(b);
    kOther.set_up(b);
    // Squad values 1, 30, 1, 20 on slots 4, 5, 6, 7 of the second level.
    make_player(b, 1, 1, 0, 0b111);  // rank value 3: squad value 30
    make_player(b, 2, 1, 0, 0b11);   // 20
    kMain.team(b, 5).set_squad(std::vector<std::uint16_t>{1});
    kMain.team(b, 7).set_squad(std::vector<std::uint16_t>{2});
    b.blocks.push_back({kMain.league_name(0), testkit::LeagueBlockBuilder("Eins", {0, 1, 2, 3}).bytes});
    b.blocks.push_back({kMain.league_name(1), testkit::LeagueBlockBuilder("Zwei", {4, 5, 6, 7}).bytes});
    // The further country: level 0 too short, level 1 never looked at.
    b.blocks.push_back({kOther.league_name(0), std::vector<std::uint8_t>(49, 0)});
    b.blocks.push_back({kOther.league_name(1), testkit::LeagueBlockBuilder("Drei", {1, 0}).bytes});
    for (int k = 0; k < 4; ++k) put_u8(kOther.team(b, k), 272, 99);
    World w = b.world();
    w.rank_league_teams();

    const auto second = *w.block(*league_blocks::league_block_name(w, 3, 1));
    // The two clubs of value 1 end as the later one first.
    EXPECT_EQ(std::vector(second.begin() + 1282, second.begin() + 1286), (std::vector<std::uint8_t>{5, 7, 6, 4}));
    EXPECT_EQ(w.teams[5].get_at<records::U8>(272, "test"), 0);
    EXPECT_EQ(w.teams[7].get_at<records::U8>(272, "test"), 1);
    EXPECT_EQ(w.teams[6].get_at<records::U8>(272, "test"), 2);
    EXPECT_EQ(w.teams[4].get_at<records::U8>(272, "test"), 3);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(w.teams[20 + static_cast<std::size_t>(k)].get_at<records::U8>(272, "test"), 99);
}

TEST(SquadRank, AForgedTeamCountCostsNoMoreThanTheBlockHolds) {
    testkit::WorldBuilder b;
    kMain.set_up(b);
    testkit::LeagueBlockBuilder league("Eins", {0, 1, 2, 3});
    league.bytes[48] = 0xFF;
    league.bytes[49] = 0x7F;  // 32,767 teams
    b.blocks.push_back({kMain.league_name(0), league.bytes});
    World w = b.world();
    w.rank_league_teams();  // would be a quadratic sort of 32,767 entries
    EXPECT_EQ(w.block(*league_blocks::league_block_name(w, 3, 0))->size(), league.bytes.size());
}

}  // namespace
}  // namespace qz
