// The statistics dialog's history pages through the program: a script on the generated demo
// installation opens the dialog from the office's bar, chooses the history category, the league
// history of the season that ended last and the ranking of the countries, and goes back to the
// office by the bar.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "statistics_page_shot.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/statistics_history.hpp"

namespace brenlow_3_1 {
namespace statistics_history_script_test {

namespace demo = qz::testkit::installation;

TEST(StatisticsHistoryProgram, FromTheOfficeToTheLeagueHistoryAndTheCountryRanking) {
    ProgramGame demo_run;
    // The history category, chosen by its row in the combo, and its two history pages.
    const std::string script =
        demo_run.dir
            .write("history.txt",
                   fmt::format("seed 7\non 2 wait\non 381 wait\n"
                               "until dialog 9\nnow choose {} 1; ok\n"
                               "until dialog 424\nnow row 5144 0; ok\n"
                               "until dialog 147\nnow click bar 14\n"
                               "until dialog {}\nnow row {} {}\nnow row {} {}\nnow row {} {}\n"
                               "now click bar 0\n"
                               "until dialog 147\n",
                               qz::testkit::kStartMenuChoices, demo::kDemoStatisticsDialog,
                               demo::kDemoStatisticsCategories, demo::kDemoHistoryCategoryRow,
                               demo::kDemoStatisticsTopics, demo::kDemoHistoryFirstTopicRow,
                               demo::kDemoStatisticsTopics, demo::kDemoHistoryFirstTopicRow + 1))
            .string();
    const std::string transcript = fmt::format(
        "screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n  Bar(14)\n"
        "screen 18\n  Row({}, {})\n  Row({}, {})\n  Row({}, {})\n  Bar(0)\nscreen 147\n",
        qz::testkit::kStartMenuChoices, demo::kDemoStatisticsCategories, demo::kDemoHistoryCategoryRow,
        demo::kDemoStatisticsTopics, demo::kDemoHistoryFirstTopicRow, demo::kDemoStatisticsTopics,
        demo::kDemoHistoryFirstTopicRow + 1);
    const auto [run, draws] = play_program_script(demo_run.dir.path(), script, demo_run.game, "history");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, transcript) << run.err;
}

// What the two pages show: the kept season's four clubs, and the countries' ranking filling the
// table's 25 visible rows.
TEST(StatisticsHistoryProgram, TheLeagueHistoryAndTheCountryRankingShowTheirRows) {
    ProgramGame demo_run;
    ProgramRun run;
    const auto history =
        statistics_page_area(demo_run, demo::kDemoHistoryCategoryRow, demo::kDemoHistoryFirstTopicRow, "history", &run);
    ASSERT_TRUE(history) << run.out << run.err;
    EXPECT_EQ(statistics_text_lines(*history), 4u);
    const auto ranking =
        statistics_page_area(demo_run, demo::kDemoHistoryCategoryRow, demo::kDemoHistoryFirstTopicRow + 1, "ranking", &run);
    ASSERT_TRUE(ranking) << run.out << run.err;
    EXPECT_EQ(statistics_text_lines(*ranking), 25u);
}

}  // namespace statistics_history_script_test
}  // namespace brenlow_3_1
