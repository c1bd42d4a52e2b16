// The cup and record pages of the statistics dialog through the program: a script on the
// generated demo installation opens the dialog from the office's bar, chooses the single match
// of the first category, then the remarkable matches and the biggest transfers of the history
// category, and goes back to the office by the bar.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/installation/season.hpp"
#include "statistics_page_shot.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/statistics_cups.hpp"

namespace brenlow_3_1 {
namespace statistics_cups_script_test {

namespace demo = qz::testkit::installation;

TEST(StatisticsCupsProgram, FromTheOfficeToTheCupAndRecordPagesAndBack) {
    ProgramGame demo_run;
    // The history category (4), chosen by its row in the combo.
    const std::string script =
        demo_run.dir
            .write("statistics_cups.txt",
                   fmt::format("seed 7\non 2 wait\non 381 wait\n"
                               "until dialog 9\nnow choose {} 1; ok\n"
                               "until dialog 424\nnow row 5144 0; ok\n"
                               "until dialog 147\nnow click bar 14\n"
                               "until dialog {}\nnow row {} {}\n"
                               "now row {} {}\nnow row {} {}\nnow row {} {}\n"
                               "now click bar 0\n"
                               "until dialog 147\n",
                               qz::testkit::kStartMenuChoices, demo::kDemoStatisticsDialog,
                               demo::kDemoStatisticsTopics, demo::kDemoSingleMatchTopicRow,
                               demo::kDemoStatisticsCategories, demo::kDemoHistoryCategoryRow,
                               demo::kDemoStatisticsTopics, demo::kDemoMatchRecordsTopicRow, demo::kDemoStatisticsTopics,
                               demo::kDemoTransfersTopicRow))
            .string();
    const std::string transcript = fmt::format(
        "screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n  Bar(14)\n"
        "screen 18\n  Row({}, {})\n  Row({}, {})\n  Row({}, {})\n  Row({}, {})\n  Bar(0)\nscreen 147\n",
        qz::testkit::kStartMenuChoices, demo::kDemoStatisticsTopics, demo::kDemoSingleMatchTopicRow,
        demo::kDemoStatisticsCategories, demo::kDemoHistoryCategoryRow, demo::kDemoStatisticsTopics,
        demo::kDemoMatchRecordsTopicRow,
        demo::kDemoStatisticsTopics, demo::kDemoTransfersTopicRow);
    const auto play = [&](const std::string& name) {
        return play_program_script(demo_run.dir.path(), script, demo_run.game, name);
    };
    const auto [first, first_draws] = play("first");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, transcript) << first.err;
    const auto [second, second_draws] = play("second");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second_draws, first_draws);
}

// What the three pages show: last season's supercup, the saved game's finals and its biggest
// transfers, a row each.
TEST(StatisticsCupsProgram, TheSupercupTheFinalsAndTheTransfersShowTheirRows) {
    ProgramGame demo_run;
    ProgramRun run;
    const auto supercup = statistics_page_area(demo_run, std::nullopt, demo::kDemoSingleMatchTopicRow, "supercup", &run);
    ASSERT_TRUE(supercup) << run.out << run.err;
    EXPECT_EQ(statistics_text_lines(*supercup), 1u);
    const auto finals =
        statistics_page_area(demo_run, demo::kDemoHistoryCategoryRow, demo::kDemoMatchRecordsTopicRow, "finals", &run);
    ASSERT_TRUE(finals) << run.out << run.err;
    EXPECT_EQ(statistics_text_lines(*finals), demo::kDemoSeasonFinals.size());
    const auto transfers =
        statistics_page_area(demo_run, demo::kDemoHistoryCategoryRow, demo::kDemoTransfersTopicRow, "transfers", &run);
    ASSERT_TRUE(transfers) << run.out << run.err;
    EXPECT_EQ(statistics_text_lines(*transfers), demo::kDemoSeasonTransfers.size());
}

}  // namespace statistics_cups_script_test
}  // namespace brenlow_3_1
