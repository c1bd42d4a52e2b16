// The formations, the tactics, the opponent report and the contract dialogs of the team menu
// through the program: scripts on the generated demo installation start from the office hub
// (147) of its saved game, open each dialog and come back.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/installation/squad.hpp"
#include "support/installation/squad_tactics.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace squad2_script_test {

namespace fs = std::filesystem;
namespace demo = qz::testkit::installation;

// The demo installation, written once for the tests of this file.
ProgramGame& squad2_installation() {
    static ProgramGame installation;
    return installation;
}

ProgramRun run_squad2_script(const std::string& name, const std::string& body) {
    ProgramGame& inst = squad2_installation();
    const std::string script =
        inst.dir.write(name + ".txt",
                       fmt::format("seed 7\non 2 wait\non 381 wait\nuntil dialog 9\nnow choose {} 1; ok\n"
                                   "until dialog 424\nnow row 5144 0; ok\nuntil dialog 147\n{}",
                                   qz::testkit::kStartMenuChoices, body))
            .string();
    return run_program(inst.dir.path(),
                       fmt::format("--script {} {}", program_quoted(script), program_quoted(inst.game.string())), {},
                       name);
}

// What every transcript starts with: the start menu, the saved games and the office.
std::string squad2_opening() {
    return fmt::format("screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n",
                       qz::testkit::kStartMenuChoices);
}

TEST(Squad2Program, TheFormationsOpenFromTheOfficeAndOkReturns) {
    const ProgramRun run = run_squad2_script(
        "formations", fmt::format("now choose {} 1\nuntil dialog 244\nnow ok\nuntil dialog 147\n", demo::kDemoOfficeActions));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, squad2_opening() + fmt::format("  Choose({}, 1)\nscreen 244\n  Ok\nscreen 147\n", demo::kDemoOfficeActions))
        << run.err;
}

TEST(Squad2Program, TheTacticsOnBarButtonTwoAndBackOnZero) {
    const ProgramRun run = run_squad2_script("tactics", "now click bar 2\nuntil dialog 271\nnow click bar 0\nuntil dialog 147\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, squad2_opening() + "  Bar(2)\nscreen 271\n  Bar(0)\nscreen 147\n") << run.err;
}

TEST(Squad2Program, TheReportOnTheNextOpponentAndOkReturns) {
    // The saved club's next opponent plays in the simulated top league: the full report.
    const ProgramRun run = run_squad2_script(
        "report", fmt::format("now choose {} 7\nuntil dialog 83\nnow ok\nuntil dialog 147\n", demo::kDemoOfficeActions));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, squad2_opening() + fmt::format("  Choose({}, 7)\nscreen 83\n  Ok\nscreen 147\n", demo::kDemoOfficeActions))
        << run.err;
}

TEST(Squad2Program, TheTeamMenusContractDialogsAndBack) {
    std::string body = "now click bar 10\nuntil dialog 218\n";
    std::string expected = squad2_opening() + "  Bar(10)\nscreen 218\n";
    for (const auto& [item, dialog] : {std::pair{4, 92}, std::pair{6, 217}, std::pair{1, 219}, std::pair{5, 300}}) {
        body += fmt::format("now choose {} {}\nuntil dialog {}\nnow ok\nuntil dialog 218\n", demo::kDemoSquadMenu, item, dialog);
        expected += fmt::format("  Choose({}, {})\nscreen {}\n  Ok\nscreen 218\n", demo::kDemoSquadMenu, item, dialog);
    }
    const ProgramRun run = run_squad2_script("contracts", body);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, expected) << run.err;
}

}  // namespace squad2_script_test
}  // namespace brenlow_3_1
