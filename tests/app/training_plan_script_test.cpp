// The season plan and the individual training through the program: scripts on the generated
// demo installation go from the office to the season plan (bar button 3) and to the individual
// training (bar button 5), and back to the office each time.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"

namespace brenlow_3_1 {
namespace training_plan_script_test {

// Loads the demo save, whose running game asks for the office first.
std::string training_plan_loading() {
    return fmt::format("seed 7\non 2 wait\non 381 wait\non 384 press 4741\n"
                       "until dialog 9\nnow choose {} 1; ok\n"
                       "until dialog 424\nnow row 5144 0; ok\n"
                       "until dialog 147\n",
                       qz::testkit::kStartMenuChoices);
}

std::string training_plan_loading_transcript() {
    return fmt::format("screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n",
                       qz::testkit::kStartMenuChoices);
}

// Plays the script twice: both runs must end well with the same transcript and draws.
ProgramRun play_training_plan_script(const std::string& name, const std::string& script_text) {
    ProgramGame installation;
    const std::string script = installation.dir.write(name + ".txt", script_text).string();
    const auto [first, first_draws] = play_program_script(installation.dir.path(), script, installation.game, "first");
    const auto [second, second_draws] = play_program_script(installation.dir.path(), script, installation.game, "second");
    EXPECT_EQ(second.code, first.code);
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second_draws, first_draws);
    return first;
}

TEST(TrainingPlanProgram, FromTheOfficeToTheSeasonPlanAndBack) {
    const ProgramRun run = play_training_plan_script(
        "plan", training_plan_loading() + "now click bar 3\nuntil dialog 345\nnow click bar 0\nuntil dialog 147\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, training_plan_loading_transcript() + "  Bar(3)\nscreen 345\n  Bar(0)\nscreen 147\n") << run.err;
}

TEST(TrainingPlanProgram, FromTheOfficeToTheIndividualTrainingAndBack) {
    const ProgramRun run = play_training_plan_script(
        "individual", training_plan_loading() + "now click bar 5\nuntil dialog 347\nnow click bar 0\nuntil dialog 147\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, training_plan_loading_transcript() + "  Bar(5)\nscreen 347\n  Bar(0)\nscreen 147\n") << run.err;
}

}  // namespace training_plan_script_test
}  // namespace brenlow_3_1
