#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/world.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

namespace stars_test {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

// A country with `count` clubs from team `first`; `listed` is the byte at 1654.
void country(testkit::WorldBuilder& b, int c, int first, int count, bool listed = true) {
    put_u8(b.countries, 1654 + static_cast<std::size_t>(c), listed ? 1 : 0);
    put_i16(b.countries, 718 + 2 * static_cast<std::size_t>(c), static_cast<std::int16_t>(count));
    put_i16(b.countries, 952 + 2 * static_cast<std::size_t>(c), static_cast<std::int16_t>(first));
}

// A player of strength 8, condition 100, line-up values 50 and 60 and skill 10: base index 10,
// so a goalkeeper in goal has 80 and scores 8000 + (1.5 x 10 + 85) / 100 x (bonus + 100).
void player(testkit::WorldBuilder& b, std::uint16_t id, std::uint8_t position, std::uint16_t abilities = 0) {
    Player& p = b.players[id];
    put_u8(p, 509, position);
    put_u8(p, 508, 8);
    put_u8(p, 630, 100);
    put_i16(p, 430, 5000);
    for (const std::size_t at : {432u, 434u, 436u}) put_i16(p, at, 2000);
    put_u8(p, 819, 10);
    put_u16(p, 420, abilities);
}

std::int16_t position_star(const World& w, int k) { return w.globals.stars_a()[static_cast<std::size_t>(k)]; }

}  // namespace stars_test

using namespace stars_test;

TEST(Stars, TheFirstMetWinsTiesAndOnlyListedCountriesCount) {
    testkit::WorldBuilder b;
    country(b, 3, 0, 2);
    country(b, 5, 5, 1);
    country(b, 7, 8, 1, false);  // not listed
    country(b, 9, 9, 0);         // no clubs
    player(b, 1, 1);             // country 5: equal to player 2, met later
    player(b, 2, 1);
    player(b, 3, 11, 1u << 2);   // position 11: abilities only
    player(b, 4, 5);
    player(b, 5, 1, 1u << 12 | 1u << 3);  // a goalkeeper: bit 12 is no keeper ability
    player(b, 6, 6);
    player(b, 7, 6);             // same team, later place: loses the tie to 6
    b.teams[5].set_squad(std::vector<std::uint16_t>{1});
    b.teams[0].set_squad(std::vector<std::uint16_t>{2});
    b.teams[1].set_squad(std::vector<std::uint16_t>{3, 5, 6, 7});
    b.teams[8].set_squad(std::vector<std::uint16_t>{4});
    b.teams[9].set_squad(std::vector<std::uint16_t>{4});
    put_i16(b.globals, 5192, 1234);
    World w = b.world();
    w.update_stars(BaseData{});

    EXPECT_EQ(position_star(w, 0), 1234);  // entry 0 is not touched
    EXPECT_EQ(position_star(w, 1), 2);
    EXPECT_EQ(position_star(w, 5), 0);     // only in countries that do not count
    EXPECT_EQ(position_star(w, 6), 6);
    EXPECT_EQ(position_star(w, 10), 0);
    EXPECT_EQ(w.globals.stars_b()[2], 3);
    EXPECT_EQ(w.globals.stars_b()[12], 0);
    EXPECT_EQ(w.globals.stars_c()[3], 5);
    EXPECT_EQ(w.globals.stars_b()[3], 0);
}

TEST(Stars, KeepersTakeTheirOwnBonusTables) {
    // Player 1 (met first) has no bonus: 8100. Player 2 has ability bit 3, trait bit 0 and high
    // trait bit 1: +20 - 10 + 5 from the keeper tables gives 8115; the outfield tables would give
    // -50 + 30 + 5 and lose.
    BaseData base;
    base.rules.value.field_ability_bonuses.assign(16, 0);
    base.rules.value.further_a.assign(16, 0);
    base.rules.value.trait_bonuses_a.assign(16, 0);
    base.rules.value.further_b.assign(16, 0);
    base.rules.value.trait_bonuses_b.assign(16, 0);
    base.rules.value.field_ability_bonuses[3] = static_cast<std::uint8_t>(-50);
    base.rules.value.further_a[3] = 20;
    base.rules.value.trait_bonuses_a[0] = 30;
    base.rules.value.further_b[0] = static_cast<std::uint8_t>(-10);
    base.rules.value.trait_bonuses_b[1] = 5;

    testkit::WorldBuilder b;
    country(b, 3, 0, 1);
    player(b, 1, 1);
    player(b, 2, 1, 1u << 3);
    b.players[2].set_trait_flags(1u | 2u << 16);
    b.teams[0].set_squad(std::vector<std::uint16_t>{1, 2});
    World w = b.world();
    w.update_stars(base);
    EXPECT_EQ(position_star(w, 1), 2);
    EXPECT_EQ(w.globals.stars_c()[3], 2);
}

// The overview leaves the empty entry out: each of its rows is rated as the player it was built
// from (the weaker keeper 5 with his own values, the stronger 6 at all).
TEST(Stars, EachOverviewRowIsRatedAsItsOwnPlayer) {
    testkit::WorldBuilder b;
    country(b, 3, 0, 1);
    player(b, 5, 1);
    put_u8(b.players[5], 508, 2);
    player(b, 6, 1);
    b.teams[0].set_squad(std::vector<std::uint16_t>{0, 5, 6});
    World w = b.world();
    w.update_stars(BaseData{});
    EXPECT_EQ(position_star(w, 1), 6);
}

}  // namespace
}  // namespace qz
