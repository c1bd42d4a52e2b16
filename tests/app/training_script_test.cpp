// The training screens and the talk through the program: scripts on the generated demo
// installation go from the office to the training week and back, and play on from the office
// until the game cycle asks for the talk with a player, which OK closes.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace training_script_test {

namespace fs = std::filesystem;

// Loads the demo save, whose running game asks for the office first.
std::string training_loading() {
    return fmt::format("seed 7\non 2 wait\non 381 wait\non 384 press 4741\n"
                       "until dialog 9\nnow choose {} 1; ok\n"
                       "until dialog 424\nnow row 5144 0; ok\n"
                       "until dialog 147\n",
                       qz::testkit::kStartMenuChoices);
}

std::string training_loading_transcript() {
    return fmt::format("screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n",
                       qz::testkit::kStartMenuChoices);
}

// Plays the script twice: both runs must end well with the same transcript and draws.
ProgramRun play_training_script(const std::string& name, const std::string& script_text) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    const std::string script = dir.write(name + ".txt", script_text).string();
    const auto play = [&](const std::string& run_name) {
        return play_program_script(dir.path(), script, game, run_name);
    };
    const auto [first, first_draws] = play("first");
    const auto [second, second_draws] = play("second");
    EXPECT_EQ(second.code, first.code);
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second_draws, first_draws);
    return first;
}

TEST(TrainingProgram, FromTheOfficeToTheTrainingWeekAndBack) {
    const ProgramRun run = play_training_script(
        "week", training_loading() + "now click bar 4\nuntil dialog 346\nnow click bar 0\nuntil dialog 147\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, training_loading_transcript() + "  Bar(4)\nscreen 346\n  Bar(0)\nscreen 147\n") << run.err;
}

TEST(TrainingProgram, TheWeekAsksForTheTalkAndOkClosesIt) {
    const ProgramRun run = play_training_script(
        "talk", training_loading() + "now click bar 18\nuntil dialog 461\nnow ok\nuntil dialog 147\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with(training_loading_transcript() + "  Bar(18)\n")) << run.out;
    EXPECT_NE(run.out.find("screen 461\n  Ok\n"), std::string::npos) << run.out << run.err;
    EXPECT_TRUE(run.out.ends_with("screen 147\n")) << run.out;
}

}  // namespace training_script_test
}  // namespace brenlow_3_1
