// The stadium pages through the program: a script on the generated demo installation goes from
// the office to the stadium overview, opens the works planner and cancels it, opens the grounds
// editor and from it the grounds summary, closes both and comes back to the office through the
// navigation bar.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/installation/grounds.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace grounds_script_test {

namespace fs = std::filesystem;
namespace demo = qz::testkit::installation;

std::string grounds_quoted(const std::string& text) { return "'" + text + "'"; }

ProgramRun run_grounds_program(const qz::testkit::ScratchDir& dir, const std::string& arguments) {
    const fs::path out = dir.path() / "grounds-stdout.txt";
    const fs::path err = dir.path() / "grounds-stderr.txt";
    const std::string command = fmt::format("timeout 120 {} {} >{} 2>{}", grounds_quoted(QZ_PROGRAM), arguments,
                                            grounds_quoted(out.string()), grounds_quoted(err.string()));
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
}

TEST(GroundsProgram, FromTheOfficeToTheStadiumItsWorksPlannerAndTheGroundsAndBack) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    const std::string script = dir.write("grounds.txt",
                                         fmt::format("seed 7\non 2 wait\non 381 wait\n"
                                                     "until dialog 9\nnow choose {} 1; ok\n"
                                                     "until dialog 424\nnow row 5144 0; ok\n"
                                                     "until dialog 147\nnow click bar 11\n"
                                                     "until dialog 464\nnow choose {} 3\n"
                                                     "until dialog 463\nnow cancel\n"
                                                     "until dialog 464\nnow press 5861\n"
                                                     "until dialog 466\nnow press 5971\n"
                                                     "until dialog 467\nnow ok\n"
                                                     "until dialog 466\nnow ok\n"
                                                     "until dialog 464\nnow click bar 0\n"
                                                     "until dialog 147\n",
                                                     qz::testkit::kStartMenuChoices, demo::kDemoStadiumPages))
                                   .string();
    const std::string transcript = fmt::format(
        "screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n  Bar(11)\n"
        "screen 464\n  Choose({}, 3)\nscreen 463\n  Cancel\nscreen 464\n  Press(5861)\nscreen 466\n  Press(5971)\n"
        "screen 467\n  Ok\nscreen 466\n  Ok\nscreen 464\n  Bar(0)\nscreen 147\n",
        qz::testkit::kStartMenuChoices, demo::kDemoStadiumPages);
    const ProgramRun run = run_grounds_program(
        dir, fmt::format("--script {} {}", grounds_quoted(script), grounds_quoted(game.string())));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, transcript) << run.err;
}

}  // namespace grounds_script_test
}  // namespace brenlow_3_1
