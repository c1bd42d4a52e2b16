// The personal page and the share market played by the program itself: a script on the
// generated installation loads the demo save and walks from the office to the personal page, the
// share market, its weekly movers and the chart of a share, and back to the office.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace personal_script_test {

namespace fs = std::filesystem;

TEST(PersonalProgram, FromTheOfficeToThePersonalPageTheShareMarketAndBack) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    const std::string script =
        dir.write("personal.txt",
                  fmt::format("seed 7\non 2 wait\non 381 wait\n"
                              "until dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                              "until dialog 147\nnow click bar 16\n"
                              "until dialog 175\nnow choose 5572 0\n"
                              "until dialog 431\nnow press 5292\nuntil dialog 433\nnow ok\n"
                              "until dialog 431\nnow row 5278 0; choose 5654 0\nuntil dialog 432\nnow ok\n"
                              "until dialog 431\nnow ok\n"
                              "until dialog 175\nnow click bar 0\nuntil dialog 147\n",
                              qz::testkit::kStartMenuChoices))
            .string();
    const ProgramRun run =
        run_program(dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(game.string())));
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(missing_screen(run.out, {147, 175, 431, 433, 431, 432, 431, 175, 147}), "") << run.out << run.err;
}

// The betting office: early in the season the personal page's second market item opens the
// season bets; OK returns to the page and the bar to the office.
TEST(PersonalProgram, FromThePersonalPageToTheSeasonBetsAndBack) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    const std::string script =
        dir.write("bets.txt",
                  fmt::format("seed 7\non 2 wait\non 381 wait\n"
                              "until dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                              "until dialog 147\nnow click bar 16\n"
                              "until dialog 175\nnow choose 5572 1\nuntil dialog 410\nnow ok\n"
                              "until dialog 175\nnow click bar 0\nuntil dialog 147\n",
                              qz::testkit::kStartMenuChoices))
            .string();
    const ProgramRun run =
        run_program(dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(game.string())));
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(missing_screen(run.out, {147, 175, 410, 175, 147}), "") << run.out << run.err;
}

}  // namespace personal_script_test
}  // namespace brenlow_3_1
