// The youth, play-time and contacts screens played headless by the program on the generated demo
// installation: from the office through its actions 4 and 5 to the youth squad (and from it to the
// youth tables) and the amateurs, through the menu hub to the play time, and through the contacts
// menu to the partner club and naturalisation, through the team menu to the talent pool and through
// the statement to the licence, each time back to the office.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace youth_script_test {

namespace fs = std::filesystem;

// Plays `office_steps` on the demo installation, after a new game has reached the office.
ProgramRun run_from_the_office(const std::string& office_steps) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    const std::string script = dir.write("office.txt",
                                         fmt::format("seed 7\non 2 wait\non 381 wait\n"
                                                     "until dialog 9\nnow choose {} 1; ok\n"
                                                     "until dialog 424\nnow row 5144 0; ok\n",
                                                     qz::testkit::kStartMenuChoices) +
                                             office_steps)
                                   .string();
    return run_program(dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(game.string())));
}

TEST(YouthProgram, OfficeToTheYouthPlayTimeAndContactsScreensAndBack) {
    const ProgramRun run = run_from_the_office(
        // actions 4 and 5 of the office
        "until dialog 147\nnow choose 5266 4\n"
        "until dialog 428\nnow choose 5271 0\n"
        "until dialog 430\nnow ok\n"
        "until dialog 428\nnow ok\n"
        "until dialog 147\nnow choose 5266 5\n"
        "until dialog 427\nnow ok\n"
        // the menu hub's play time
        "until dialog 147\nnow click bar 17\n"
        "until dialog 302\nnow choose 4035 8\n"
        "until dialog 158\nnow ok\n"
        "until dialog 302\nnow click bar 0\n"
        // the contacts menu's partner club and naturalisation
        "until dialog 147\nnow click bar 12\n"
        "until dialog 404\nnow choose 4975 5\n"
        "until dialog 494\nnow press 2\n"
        "until dialog 404\nnow choose 4975 6\n"
        "until dialog 492\nnow ok\n"
        "until dialog 404\nnow click bar 0\n"
        "until dialog 147\n");
    EXPECT_EQ(run.code, 0) << run.err;
    const std::string expected = fmt::format(
        "screen 147\n  Choose(5266, 4)\nscreen 428\n  Choose(5271, 0)\nscreen 430\n  Ok\nscreen 428\n  Ok\n"
        "screen 147\n  Choose(5266, 5)\nscreen 427\n  Ok\n"
        "screen 147\n  Bar(17)\nscreen 302\n  Choose(4035, 8)\nscreen 158\n  Ok\nscreen 302\n  Bar(0)\n"
        "screen 147\n  Bar(12)\nscreen 404\n  Choose(4975, 5)\nscreen 494\n  Press(2)\nscreen 404\n  Choose(4975, 6)\n"
        "screen 492\n  Ok\nscreen 404\n  Bar(0)\nscreen 147\n");
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out << run.err;
}

// The talent pool through the team menu and the licence through the statement, each from the
// office and back to it.
TEST(YouthProgram, OfficeToTheTalentPoolAndTheLicenceAndBack) {
    const ProgramRun run = run_from_the_office(
        "until dialog 147\nnow click bar 10\n"
        "until dialog 218\nnow choose 6371 3\n"
        "until dialog 107\nnow ok\n"
        "until dialog 218\nnow click bar 0\n"
        "until dialog 147\nnow click bar 9\n"
        "until dialog 417\nnow press 1619\n"
        "until dialog 64\nnow ok\n"
        "until dialog 417\nnow click bar 0\n"
        "until dialog 147\n");
    EXPECT_EQ(run.code, 0) << run.err;
    const std::string expected =
        "screen 147\n  Bar(10)\nscreen 218\n  Choose(6371, 3)\nscreen 107\n  Ok\nscreen 218\n  Bar(0)\n"
        "screen 147\n  Bar(9)\nscreen 417\n  Press(1619)\nscreen 64\n  Ok\nscreen 417\n  Bar(0)\nscreen 147\n";
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out << run.err;
}

}  // namespace youth_script_test
}  // namespace brenlow_3_1
