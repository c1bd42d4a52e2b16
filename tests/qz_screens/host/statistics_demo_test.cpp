// The statistics dialog of the generated demo installation, as the program patches it, and the
// topic table the program reads from the demo's executable: the table takes the place of the
// classic list, and only the categories of the demo's topics hold any.
#include <gtest/gtest.h>

#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace statistics_demo_test {

namespace demo = testkit::installation;

TEST(DemoStatistics, PatchedDialogAndTopicTable) {
    testkit::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path() / "game";
    testkit::write_game_installation(dir, testkit::demo_game());
    auto game = Game::load(dir);
    ASSERT_TRUE(game) << game.error().message;
    patches::patch_dialogs(*game);

    const rch::DialogTemplate* d = game->dialog(demo::kDemoStatisticsDialog);
    ASSERT_NE(d, nullptr);
    for (const std::uint16_t id : {demo::kDemoStatisticsCategories, demo::kDemoStatisticsTopics, std::uint16_t{6319},
                                   std::uint16_t{4780}, std::uint16_t{1292}, screens::statistics::kCaptionId,
                                   screens::hub::kNavigationBarId}) {
        EXPECT_TRUE(screen::control_index(*d, id)) << id;
    }
    EXPECT_FALSE(screen::control_index(*d, 1)) << "the patch takes the OK button out";
    EXPECT_FALSE(screen::control_index(*d, 1285)) << "the table replaces the classic list";
    const auto table = screen::control_index(*d, screens::statistics::kTableId);
    ASSERT_TRUE(table);
    EXPECT_EQ(d->controls[*table].rect, (rch::Rect{162, 54, 639, 420}));

    ASSERT_NE(game->base(), nullptr);
    const auto& groups = game->base()->rules.statistics.groups;
    for (std::size_t c = 0; c < groups.size(); ++c) {
        // The own club's topics fill categories 5 and 6.
        const std::size_t expected = c == 0 ? 3 : c == 4 ? 2 : c == 5 ? 1 : c == 6 ? 2 : 0;
        ASSERT_EQ(groups[c].size(), expected) << "category " << c;
        for (const StatisticsRecord& topic : groups[c]) {
            EXPECT_FALSE(game->text(static_cast<std::uint16_t>(topic.b)).empty()) << "caption " << topic.b;
        }
    }
}

}  // namespace statistics_demo_test
}  // namespace qz
