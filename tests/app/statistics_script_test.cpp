// The statistics dialog through the program: a script on the generated demo installation opens
// the dialog from the office's bar, chooses a category and one of its topics, and goes back to
// the office by the bar.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/installation/season.hpp"
#include "statistics_page_shot.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"

namespace brenlow_3_1 {
namespace statistics_script_test {

namespace demo = qz::testkit::installation;

TEST(StatisticsProgram, FromTheOfficeToATopicAndBack) {
    ProgramGame demo_run;
    // The history category, chosen by its row in the combo, and its second topic.
    const std::string script =
        demo_run.dir
            .write("statistics.txt",
                   fmt::format("seed 7\non 2 wait\non 381 wait\n"
                               "until dialog 9\nnow choose {} 1; ok\n"
                               "until dialog 424\nnow row 5144 0; ok\n"
                               "until dialog 147\nnow click bar 14\n"
                               "until dialog {}\nnow row {} {}\nnow row {} 1\n"
                               "now click bar 0\n"
                               "until dialog 147\n",
                               qz::testkit::kStartMenuChoices, demo::kDemoStatisticsDialog,
                               demo::kDemoStatisticsCategories, demo::kDemoHistoryCategoryRow,
                               demo::kDemoStatisticsTopics))
            .string();
    const std::string transcript = fmt::format(
        "screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n  Bar(14)\n"
        "screen 18\n  Row({}, {})\n  Row({}, 1)\n  Bar(0)\nscreen 147\n",
        qz::testkit::kStartMenuChoices, demo::kDemoStatisticsCategories, demo::kDemoHistoryCategoryRow,
        demo::kDemoStatisticsTopics);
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

// What the pages show: the top league after its two played match days (its four clubs), and the
// history category's second topic, the saved nation's second list of named records.
TEST(StatisticsProgram, TheLeagueTableAndTheNamedRecordsShowTheirRows) {
    ProgramGame demo_run;
    ProgramRun run;
    const auto table = statistics_page_area(demo_run, std::nullopt, 0, "table", &run);
    ASSERT_TRUE(table) << run.out << run.err;
    EXPECT_EQ(statistics_text_lines(*table), 4u);
    const auto records = statistics_page_area(demo_run, demo::kDemoHistoryCategoryRow, 1, "records", &run);
    ASSERT_TRUE(records) << run.out << run.err;
    EXPECT_EQ(statistics_text_lines(*records), demo::kDemoSeasonSecondRecords.size());
}

}  // namespace statistics_script_test
}  // namespace brenlow_3_1
