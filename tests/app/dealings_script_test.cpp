// The illegal dealings played by the program itself: a script on the generated installation
// loads the demo save, goes from the office to the statement, opens the dealings there, closes
// them and comes back to the office.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/installation/dealings.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace dealings_script_test {

namespace fs = std::filesystem;

TEST(DealingsProgram, FromTheOfficeToTheDealingsAndBack) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    const std::string script =
        dir.write("dealings.txt",
                  fmt::format("seed 7\non 2 wait\non 381 wait\n"
                              "until dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                              "until dialog 147\nnow click bar 9\n"
                              "until dialog 417\nnow press {}\nuntil dialog 442\nnow ok\n"
                              "until dialog 417\nnow click bar 0\nuntil dialog 147\n",
                              qz::testkit::kStartMenuChoices, qz::testkit::installation::kDemoDealingsButton))
            .string();
    const ProgramRun run =
        run_program(dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(game.string())));
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(missing_screen(run.out, {147, 417, 442, 417, 147}), "") << run.out << run.err;
}

}  // namespace dealings_script_test
}  // namespace brenlow_3_1
