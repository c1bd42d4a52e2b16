// The own club's pages of the statistics dialog through the program: a script on the generated
// demo installation opens the dialog from the office's bar, chooses the club's category and its
// season-by-season page, and goes back to the office by the bar.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "statistics_page_shot.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"

namespace brenlow_3_1 {
namespace statistics_club_script_test {

namespace demo = qz::testkit::installation;

TEST(StatisticsClubProgram, FromTheOfficeToTheClubsSeasonsAndBack) {
    ProgramGame demo_run;
    // The own club's category 6, chosen by its row in the combo: its first topic is the
    // season-by-season page.
    const std::string script =
        demo_run.dir
            .write("statistics_club.txt",
                   fmt::format("seed 7\non 2 wait\non 381 wait\n"
                               "until dialog 9\nnow choose {} 1; ok\n"
                               "until dialog 424\nnow row 5144 0; ok\n"
                               "until dialog 147\nnow click bar 14\n"
                               "until dialog {}\nnow row {} {}\nnow row {} 0\n"
                               "now click bar 0\n"
                               "until dialog 147\n",
                               qz::testkit::kStartMenuChoices, demo::kDemoStatisticsDialog,
                               demo::kDemoStatisticsCategories, demo::demo_category_row(6),
                               demo::kDemoStatisticsTopics))
            .string();
    const std::string transcript = fmt::format(
        "screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n  Bar(14)\n"
        "screen 18\n  Row({}, {})\n  Row({}, 0)\n  Bar(0)\nscreen 147\n",
        qz::testkit::kStartMenuChoices, demo::kDemoStatisticsCategories, demo::demo_category_row(6),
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

// What the page shows: the saved club's three seasons, the running one first.
TEST(StatisticsClubProgram, TheClubsSeasonsShowTheirRows) {
    ProgramGame demo_run;
    ProgramRun run;
    const auto seasons = statistics_page_area(demo_run, demo::demo_category_row(6), 0, "seasons", &run);
    ASSERT_TRUE(seasons) << run.out << run.err;
    EXPECT_EQ(statistics_text_lines(*seasons), 3u);
}

}  // namespace statistics_club_script_test
}  // namespace brenlow_3_1
