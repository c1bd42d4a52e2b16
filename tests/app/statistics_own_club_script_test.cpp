// The own club's history pages through the program: a script on the generated demo installation
// opens the statistics dialog from the office's bar, chooses the own club's category and one of
// its topics, and stays on the page for the final picture.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"

namespace brenlow_3_1 {
namespace statistics_own_club_script_test {

namespace demo = qz::testkit::installation;

TEST(StatisticsOwnClubProgram, FromTheOfficeToTheOwnClubsPages) {
    ProgramGame demo_run;
    // Row 1 of the combo is the own club's category; its topics are the goal list (row 0) and
    // the fixtures (row 1). Each run ends on its page and leaves its picture.
    const auto run = [&](int topic) {
        const std::string name = fmt::format("topic{}", topic);
        const std::string script =
            demo_run.dir
                .write(name + ".txt",
                       fmt::format("seed 7\non 2 wait\non 381 wait\n"
                                   "until dialog 9\nnow choose {} 1; ok\n"
                                   "until dialog 424\nnow row 5144 0; ok\n"
                                   "until dialog 147\nnow click bar 14\n"
                                   "until dialog {}\nnow row {} 1\nnow row {} {}\n",
                                   qz::testkit::kStartMenuChoices, demo::kDemoStatisticsDialog,
                                   demo::kDemoStatisticsCategories, demo::kDemoStatisticsTopics, topic))
                .string();
        const auto shot = demo_run.dir.path() / (name + ".png");
        const ProgramRun result = run_program(
            demo_run.dir.path(),
            fmt::format("--script {} --shot {} {}", program_quoted(script), program_quoted(shot.string()),
                        program_quoted(demo_run.game.string())),
            {}, name);
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out, fmt::format("screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\n"
                                          "screen 147\n  Bar(14)\nscreen 18\n  Row({}, 1)\n  Row({}, {})\n",
                                          qz::testkit::kStartMenuChoices, demo::kDemoStatisticsCategories,
                                          demo::kDemoStatisticsTopics, topic))
            << result.err;
        return slurp(shot);
    };
    const std::string goals = run(0);
    const std::string fixtures = run(1);
    EXPECT_FALSE(goals.empty());
    EXPECT_FALSE(fixtures.empty());
    // Two pages of the own club, each with rows of its own.
    EXPECT_NE(goals, fixtures);
}

}  // namespace statistics_own_club_script_test
}  // namespace brenlow_3_1
