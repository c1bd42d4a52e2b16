// The club's budget played by the program itself: a script on the generated installation loads
// the demo save, goes from the office to the statement and opens the ticket, advertising,
// licence, bonus, service and merchandise pages of the calculation one after the other, each
// closed again, and comes back to the office.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace budget_script_test {

namespace fs = std::filesystem;

TEST(BudgetProgram, FromTheStatementThroughTheCalculationPagesAndBack) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    std::string pages;
    // {button of the statement, the page it opens}: tickets, advertising, licence, bonuses,
    // services and the club's own merchandise.
    for (const auto& [button, page] : {std::pair{5767, 137}, std::pair{5770, 125}, std::pair{5774, 447},
                                       std::pair{5776, 459}, std::pair{5778, 122}, std::pair{5771, 115}}) {
        pages += fmt::format("now press {}\nuntil dialog {}\nnow ok\nuntil dialog 417\n", button, page);
    }
    const std::string script =
        dir.write("budget.txt",
                  fmt::format("seed 7\non 2 wait\non 381 wait\n"
                              "until dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                              "until dialog 147\nnow click bar 9\nuntil dialog 417\n{}"
                              "now click bar 0\nuntil dialog 147\n",
                              qz::testkit::kStartMenuChoices, pages))
            .string();
    const ProgramRun run =
        run_program(dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(game.string())));
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(missing_screen(run.out, {147, 417, 137, 417, 125, 417, 447, 417, 459, 417, 122, 417, 115, 417, 147}), "")
        << run.out << run.err;
}

}  // namespace budget_script_test
}  // namespace brenlow_3_1
