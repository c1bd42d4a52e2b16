// The stadium pages through the program: a script on the generated demo installation goes from
// the office to the stadium overview, opens the works planner and cancels it, opens the grounds
// editor and from it the grounds summary, closes both and comes back to the office through the
// navigation bar.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/installation/grounds.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace grounds_script_test {

namespace demo = qz::testkit::installation;

TEST(GroundsProgram, FromTheOfficeToTheStadiumItsWorksPlannerAndTheGroundsAndBack) {
    ProgramGame demo_run;
    const std::string script = demo_run.dir.write("grounds.txt",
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
    const ProgramRun run = run_program(
        demo_run.dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(demo_run.game.string())),
        {}, "grounds");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, transcript) << run.err;
}

}  // namespace grounds_script_test
}  // namespace brenlow_3_1
