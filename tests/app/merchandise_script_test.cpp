// The donations dialog and the merchandise range played by the program itself: a script on the
// generated installation loads the demo save, walks from the office to the statement, gives from
// there, opens the merchandise page and from it the range, and comes back.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"

namespace brenlow_3_1 {
namespace merchandise_script_test {

TEST(MerchandiseProgram, FromTheOfficeToTheDonationsAndTheMerchandiseRangeAndBack) {
    ProgramGame game;
    const std::string script =
        game.dir
            .write("donations.txt",
                   fmt::format("seed 7\non 2 wait\non 381 wait\n"
                               "until dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                               "until dialog 147\nnow click bar 9\n"
                               "until dialog 417\nnow press 2222\nuntil dialog 63\nnow ok\n"
                               "until dialog 417\nnow press 5771\nuntil dialog 115\nnow press 2204\n"
                               "until dialog 56\nnow ok\nuntil dialog 115\nnow press 2214\n"
                               "until dialog 417\nnow click bar 0\nuntil dialog 147\n",
                               qz::testkit::kStartMenuChoices))
            .string();
    const ProgramRun run = run_program(game.dir.path(), fmt::format("--script {} {}", program_quoted(script),
                                                                    program_quoted(game.game.string())));
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(missing_screen(run.out, {147, 417, 63, 417, 115, 56, 115, 417, 147}), "") << run.out << run.err;
}

}  // namespace merchandise_script_test
}  // namespace brenlow_3_1
