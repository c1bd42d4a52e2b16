// The value the squad-by-value page sorts by: a player whose value is hidden (bit 0x80 of his
// byte 591) counts 0, so that he ends below every player with a value.
#include <gtest/gtest.h>

#include <memory>

#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace statistics_squad_values_test {

namespace st = screens::statistics;

void squad_values_player(Player& p, std::uint16_t id) {
    testkit::put_u16(p, 412, id);
    testkit::put_u16(p, 414, 5);
    testkit::put_u16(p, 416, 6);
    testkit::put_u8(p, 508, 6);
    testkit::put_u8(p, 509, 3);
    testkit::put_u8(p, 328, 1);
    testkit::put_u8(p, 329, 1);
    testkit::put_u16(p, 330, 1975);
    testkit::put_u16(p, 316, 2002);  // the contract's last year
    testkit::put_u8(p, 321, 2);
}

TEST(StatisticsSquadValues, AHiddenValueCountsNothing) {
    auto base = std::make_shared<BaseData>();
    base->rules.value.year_weights.assign(6, 1);
    testkit::WorldBuilder b;
    squad_values_player(b.players[21], 21);
    squad_values_player(b.players[22], 22);
    testkit::put_u8(b.players[21], 591, 0x80);
    const World world = b.world();
    const Game game({}, {}, base, {}, {});
    const st::PlayerRowContext context{world, game, {}, {}, Date{2000, 3, 1}};
    EXPECT_GT(st::player_row_value(context, 22), 0);
    EXPECT_EQ(st::player_row_value(context, 21), 0);
    // No player, or one past the players of clubs: nothing either.
    EXPECT_EQ(st::player_row_value(context, 0), 0);
    EXPECT_EQ(st::player_row_value(context, 17001), 0);
}

}  // namespace statistics_squad_values_test
}  // namespace qz
