// The statistics pages of the league histories, the slot records, the country rankings, the
// match lists, the all-time tables and the record lists; and the player row lists they share.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "qz_screens/screens/statistics/row_texts.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace statistics_history_test {

namespace st = screens::statistics;

Game history_game(std::map<std::uint16_t, std::string> texts) { return Game({}, {}, nullptr, std::move(texts), {}); }

TEST(StatisticsHistory, PlayerRowListsKeepTheOrderAndSkipIdsWithoutARow) {
    testkit::WorldBuilder b;
    b.names = {"", "Hans", "Meier", "Karl", "Ott"};
    testkit::put_u16(b.players[5], 414, 1);
    testkit::put_u16(b.players[5], 416, 2);
    testkit::put_u16(b.players[7], 414, 3);
    testkit::put_u16(b.players[7], 416, 4);
    const World world = b.world();
    const Game game = history_game({{1029, "keiner"}});
    const st::PlayerRowContext context{world, game, {}, {}, {}};
    const std::uint16_t ids[] = {7, 0, 5, static_cast<std::uint16_t>(world.players.size()), 7};
    const auto b_rows = st::collect_rows_b(context, ids);
    const auto c_rows = st::collect_rows_c(context, ids);
    ASSERT_EQ(b_rows.size(), 3u);
    ASSERT_EQ(c_rows.size(), 3u);
    const std::uint16_t kept[] = {7, 5, 7};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(b_rows[i].text, st::player_row_cells(context, kept[i])->text);
        EXPECT_EQ(c_rows[i].text, st::player_row_cells_b(context, kept[i])->text);
    }
    EXPECT_EQ(b_rows[0].text.rfind("Karl Ott\t", 0), 0u);
    EXPECT_EQ(c_rows[1].text.rfind("Hans Meier\t", 0), 0u);
    EXPECT_TRUE(st::collect_rows_b(context, std::span<const std::uint16_t>{}).empty());
}

}  // namespace statistics_history_test
}  // namespace qz
