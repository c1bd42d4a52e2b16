// Seasons of the demo game played by the program itself: from the saved game in the middle of
// its first season through two season changes, each season end answered at the year review.
// The saved game holds every block a season change reads, as a classic one does, so the
// European start and entry, the releases and the supercup run and the log holds no warning.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"

namespace brenlow_3_1 {
namespace season_script_test {

// The lines of the program's messages that are warnings.
std::vector<std::string> season_warnings(const std::string& messages) {
    std::vector<std::string> found;
    std::size_t from = 0;
    while (from < messages.size()) {
        std::size_t end = messages.find('\n', from);
        if (end == std::string::npos) end = messages.size();
        const std::string line = messages.substr(from, end - from);
        if (line.find(" warning ") != std::string::npos) found.push_back(line);
        from = end + 1;
    }
    return found;
}

TEST(SeasonProgram, TwoSeasonChangesOfTheDemoGameRunWithoutAWarning) {
    ProgramGame demo_run;
    const std::string script =
        demo_run.dir
            .write("seasons.txt",
                   fmt::format("seed 7\non 2 wait\non 381 wait\non 384 press 4741\non 461 ok\non 147 click bar 18\n"
                               "on 417 ok\n"
                               "until dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                               "until dialog 417\nuntil dialog 147\nuntil dialog 417\nuntil dialog 147\n",
                               qz::testkit::kStartMenuChoices))
            .string();
    const ProgramRun run = run_program(
        demo_run.dir.path(),
        fmt::format("--script {} {}", program_quoted(script), program_quoted(demo_run.game.string())));
    ASSERT_EQ(run.code, 0) << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0) << run.err;
    std::size_t reviews = 0;
    for (auto at = run.out.find("screen 417\n"); at != std::string::npos; at = run.out.find("screen 417\n", at + 1)) ++reviews;
    EXPECT_EQ(reviews, 2u);
    EXPECT_EQ(season_warnings(run.err), std::vector<std::string>{}) << run.err;
}

}  // namespace season_script_test
}  // namespace brenlow_3_1
