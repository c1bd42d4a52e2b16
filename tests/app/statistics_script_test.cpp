// The statistics dialog through the program: a script on the generated demo installation opens
// the dialog from the office's bar, chooses a category and one of its topics, and goes back to
// the office by the bar.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace statistics_script_test {

namespace fs = std::filesystem;
namespace demo = qz::testkit::installation;

std::string statistics_quoted(const std::string& text) { return "'" + text + "'"; }

ProgramRun run_statistics_program(const qz::testkit::ScratchDir& dir, const std::string& arguments) {
    const fs::path out = dir.path() / "statistics-stdout.txt";
    const fs::path err = dir.path() / "statistics-stderr.txt";
    const std::string command =
        fmt::format("timeout 120 {} {} >{} 2>{}", statistics_quoted(QZ_PROGRAM), arguments,
                    statistics_quoted(out.string()), statistics_quoted(err.string()));
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
}

TEST(StatisticsProgram, FromTheOfficeToATopicAndBack) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    // Row 1 of the combo is the second category offered; its second topic is chosen.
    const std::string script = dir.write("statistics.txt",
                                         fmt::format("seed 7\non 2 wait\non 381 wait\n"
                                                     "until dialog 9\nnow choose {} 1; ok\n"
                                                     "until dialog 424\nnow row 5144 0; ok\n"
                                                     "until dialog 147\nnow click bar 14\n"
                                                     "until dialog {}\nnow row {} 1\nnow row {} 1\n"
                                                     "now click bar 0\n"
                                                     "until dialog 147\n",
                                                     qz::testkit::kStartMenuChoices, demo::kDemoStatisticsDialog,
                                                     demo::kDemoStatisticsCategories, demo::kDemoStatisticsTopics))
                                   .string();
    const std::string transcript = fmt::format(
        "screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n  Bar(14)\n"
        "screen 18\n  Row({}, 1)\n  Row({}, 1)\n  Bar(0)\nscreen 147\n",
        qz::testkit::kStartMenuChoices, demo::kDemoStatisticsCategories, demo::kDemoStatisticsTopics);
    const auto play = [&](const std::string& name) {
        const fs::path draws = dir.path() / (name + "-draws.txt");
        ProgramRun run = run_statistics_program(
            dir, fmt::format("--script {} --draws {} {}", statistics_quoted(script),
                             statistics_quoted(draws.string()), statistics_quoted(game.string())));
        return std::make_pair(run, slurp(draws));
    };
    const auto [first, first_draws] = play("first");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, transcript) << first.err;
    const auto [second, second_draws] = play("second");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second_draws, first_draws);
}

}  // namespace statistics_script_test
}  // namespace brenlow_3_1
