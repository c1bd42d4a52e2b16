// The honours pages played by the program itself: a script on the generated installation loads
// the demo save, walks from the office to the personal page, opens each honours page from it,
// closes it again, and goes back to the office.
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace honours_pages_script_test {

namespace fs = std::filesystem;

// How each page is opened from the personal page: the menu 5643's item, or the confidence
// button's group 5571.
struct PagesScriptStep {
    std::string action;
    int dialog;
    std::string close = "ok";
};

TEST(HonoursPagesProgram, EachPageOpensFromThePersonalPageAndClosesBackToIt) {
    const std::vector<PagesScriptStep> steps = {
        {"choose 5643 0", 405}, {"choose 5643 8", 95}, {"choose 5571 0", 320}, {"choose 5643 5", 26, "press 1319"},
        {"choose 5643 4", 84}, {"choose 5643 2", 378}, {"choose 5643 7", 174},
        {"choose 5643 6", 211}, {"choose 5643 1", 443, "press 5608; ok"}};
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    std::string body = fmt::format("seed 7\non 2 wait\non 381 wait\n"
                                   "until dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                                   "until dialog 147\nnow click bar 16\n",
                                   qz::testkit::kStartMenuChoices);
    for (const PagesScriptStep& s : steps) {
        body += fmt::format("until dialog 175\nnow {}\nuntil dialog {}\nnow {}\n", s.action, s.dialog, s.close);
    }
    body += "until dialog 175\nnow click bar 0\nuntil dialog 147\n";
    const std::string script = dir.write("pages.txt", body).string();
    const ProgramRun run =
        run_program(dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(game.string())));
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    std::vector<std::string> expected = {"screen 147\n", "screen 175\n"};
    for (const PagesScriptStep& s : steps) {
        expected.push_back(fmt::format("screen {}\n", s.dialog));
        expected.push_back("screen 175\n");
    }
    expected.push_back("screen 147\n");
    std::size_t at = 0;
    for (const std::string& screen : expected) {
        at = run.out.find(screen, at);
        ASSERT_NE(at, std::string::npos) << screen << " in\n" << run.out << run.err;
        ++at;
    }
}

}  // namespace honours_pages_script_test
}  // namespace brenlow_3_1
