// The statistics dialog of the generated demo installation, as the program patches it, and the
// topic table the program reads from the demo's executable: the table takes the place of the
// classic list, and only the categories of the demo's topics hold any (the manager lists' one
// among them).
#include <gtest/gtest.h>

#include <algorithm>

#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/statistics_club.hpp"
#include "support/installation/statistics_country.hpp"
#include "support/installation/statistics_cups.hpp"
#include "support/installation/statistics_managers.hpp"
#include "support/installation/statistics_own_club.hpp"
#include "support/installation/statistics_rankings.hpp"
#include "support/installation/statistics_history.hpp"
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
        // The statistics area's topics, and behind them those of the cup and record pages, the
        // country pages' records, the rankings, the club pages and the manager lists; the own
        // club's pages follow whatever a category holds.
        const std::size_t expected = (c == 0   ? demo::kDemoSingleMatchTopicRow + 1
                                      : c == 1 ? demo::kDemoRankingTopicCount
                                      : c == 4 ? demo::kDemoHistoryFirstTopicRow + demo::kDemoHistoryTopicCount
                                      : c == 5 ? demo::kDemoClubTopicCount[5]
                                      : c == 6 ? demo::kDemoClubTopicCount[6]
                                      : c == demo::kDemoManagerListCategory ? 2
                                                                            : 0) +
                                     demo::demo_own_club_topics(c);
        ASSERT_EQ(groups[c].size(), expected) << "category " << c;
        // Scripts choose a category by its row in the combo, which offers the categories with topics.
        const bool listed = std::find(demo::kDemoTopicCategories.begin(), demo::kDemoTopicCategories.end(), c) !=
                            demo::kDemoTopicCategories.end();
        EXPECT_EQ(!groups[c].empty(), listed) << "category " << c;
        for (const StatisticsRecord& topic : groups[c]) {
            EXPECT_FALSE(game->text(static_cast<std::uint16_t>(topic.b)).empty()) << "caption " << topic.b;
        }
    }
}

}  // namespace statistics_demo_test
}  // namespace qz
