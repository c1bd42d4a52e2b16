// The finance screens played by the program itself: a script on the generated installation
// loads the demo save and walks from the office to the finances, the bank, the statement and a
// calculation dialog, and back.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace finances_script_test {

namespace fs = std::filesystem;

TEST(FinancesProgram, FromTheOfficeToTheFinancesTheBankAndTheStatementAndBack) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    const std::string script =
        dir.write("finances.txt",
                  fmt::format("seed 7\non 2 wait\non 381 wait\n"
                              "until dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                              "until dialog 147\nnow click bar 8\n"
                              "until dialog 349\nnow press 4461\nuntil dialog 16\nnow ok\n"
                              "until dialog 349\nnow click bar 9\n"
                              "until dialog 417\nnow press 5768\nuntil dialog 448\nnow ok\n"
                              "until dialog 417\nnow click bar 0\nuntil dialog 147\n",
                              qz::testkit::kStartMenuChoices))
            .string();
    const ProgramRun run =
        run_program(dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(game.string())));
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(missing_screen(run.out, {147, 349, 16, 349, 417, 448, 417, 147}), "") << run.out << run.err;
}

// The season played on to its end: the cycle shows the statement as the year review once for
// the one human, OK answers it, and the new season starts with the office, without a warning.
TEST(FinancesProgram, TheSeasonEndShowsTheYearReviewOncePerHuman) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    const std::string script =
        dir.write("season.txt",
                  fmt::format("seed 7\non 2 wait\non 381 wait\non 384 press 4741\non 461 ok\non 147 click bar 18\non 417 ok\n"
                              "until dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                              "until dialog 417\nuntil dialog 147\n",
                              qz::testkit::kStartMenuChoices))
            .string();
    const ProgramRun run =
        run_program(dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(game.string())));
    EXPECT_EQ(run.code, 0) << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0) << run.err;
    std::size_t reviews = 0;
    for (auto at = run.out.find("screen 417\n"); at != std::string::npos; at = run.out.find("screen 417\n", at + 1)) ++reviews;
    EXPECT_EQ(reviews, 1u);
    const auto review = run.out.find("screen 417\n  Ok\n");
    ASSERT_NE(review, std::string::npos) << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    EXPECT_NE(run.out.find("screen 147\n", review), std::string::npos);
    // The saved game holds every block the season change reads: it logs no warning.
    EXPECT_EQ(run.err.find(" warning "), std::string::npos) << run.err;
}

}  // namespace finances_script_test
}  // namespace brenlow_3_1
