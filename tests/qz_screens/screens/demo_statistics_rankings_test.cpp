// The player rankings of the generated demo installation, from its saved game as the program
// builds it: the players category is offered and its topics show the saved club's squad ranked.
#include <gtest/gtest.h>

#include <algorithm>

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/statistics_rankings.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace demo_statistics_rankings_test {

namespace demo = testkit::installation;
namespace st = screens::statistics;

// Goes the way a user would: open the page, choose the players category, then change the topic.
// The expected row count comes from the club's own record, not from a fixed number, so the demo
// squad can grow without changing this test.
TEST(DemoStatisticsRankings, ThePlayersCategoryShowsTheSavedSquadRanked) {
    // Declared before the game so that it is destroyed after it.
    testkit::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path() / "game";
    testkit::write_game_installation(dir, testkit::demo_game());
    auto game = Game::load(dir);
    ASSERT_TRUE(game) << game.error().message;
    patches::patch_dialogs(*game);
    SharedState state;
    state.world = testkit::demo_game_world().world();
    state.game = cycle::game_state_from_world(*state.world, *game->base(), 1, 2, default_start_steps());
    const rch::DialogTemplate* d = game->dialog(demo::kDemoStatisticsDialog);
    ASSERT_NE(d, nullptr);
    View view = View::make(*d, demo::kDemoStatisticsDialog);
    st::StatisticsScreen screen;
    ScreenContext context{*game, *d, state};
    screen.open(context, view, args::Plain{});
    const auto& categories = screen.state().categories;
    // Fatal, because the next line reads this row by index.
    ASSERT_GT(categories.size(), demo::kDemoRankingCategoryRow);
    ASSERT_EQ(categories[demo::kDemoRankingCategoryRow], 1u);
    const auto combo = *screen::control_index(*d, demo::kDemoStatisticsCategories);
    const auto topics = *screen::control_index(*d, demo::kDemoStatisticsTopics);
    const Team* club = screen::active_club_record(context);
    ASSERT_NE(club, nullptr);
    const std::size_t squad = club->squad().size();
    // Rules out an empty squad, for which the table would have no first row to read.
    ASSERT_GT(squad, 0u);
    // The selection is set by hand because the event goes straight to the screen, without the view
    // handling it first.
    view.states[combo].as<widget::Combo>()->selected = demo::kDemoRankingCategoryRow;
    screen.event(context, view, ev::Row{combo, demo::kDemoRankingCategoryRow}, false);
    // Row 0 is the topic shown as soon as the category is chosen, so no event is sent for it; row
    // 1 needs one. The caption is the text number expected in the header.
    for (const auto& [row, caption] : {std::pair<std::size_t, std::uint16_t>{0, demo::kDemoRankingGoalsText},
                                       std::pair<std::size_t, std::uint16_t>{1, demo::kDemoRankingMarksText}}) {
        if (row > 0) screen.event(context, view, ev::Row{topics, row}, false);
        const auto header = screen::control_index(*d, st::kHeaderLine);
        ASSERT_TRUE(header);
        EXPECT_EQ(view.states[*header].as<widget::TabText>()->text, game->text(caption)) << row;
        // Looked up again in each pass, after the event that may have changed the table.
        const auto* table = screen::control_state<widget::Table>(*d, view, st::kTableId);
        ASSERT_NE(table, nullptr);
        // Both pages list the whole squad, centred up to its size.
        EXPECT_EQ(table->rows.size(), squad) << row;
        EXPECT_EQ(table->centre_limit, static_cast<std::int32_t>(squad)) << row;
        // The first three characters are the rank, a dot and the tab, so "10.\t" would not pass
        // for first place.
        EXPECT_EQ(table->rows.front().text.substr(0, 3), "1.\t") << row;
    }
}

}  // namespace demo_statistics_rankings_test
}  // namespace qz
