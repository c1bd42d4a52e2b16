// The medical screens through the program: a script on the generated demo installation goes from
// the office through its action 6 to the medical department, from there to the doping lab, and
// back to the office, closing each with OK. The run is played twice: both transcripts and both
// records of random draws are the same.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace medical_script_test {

namespace fs = std::filesystem;

constexpr std::uint16_t kMedicalOfficeActions = 5266;
constexpr std::uint16_t kMedicalDopingButton = 4929;

TEST(MedicalProgram, FromTheOfficeToTheMedicalDepartmentAndTheDopingLabAndBack) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    const std::string script = fmt::format(
        "seed 7\non 2 wait\non 381 wait\non 384 press 4741\n"
        "until dialog 9\nnow choose {0} 1; ok\n"
        "until dialog 424\nnow row 5144 0; ok\n"
        "until dialog 147\nnow choose {1} 6\n"
        "until dialog 151\nnow press {2}\n"
        "until dialog 394\nnow ok\n"
        "until dialog 151\nnow ok\n"
        "until dialog 147\n",
        qz::testkit::kStartMenuChoices, kMedicalOfficeActions, kMedicalDopingButton);
    const std::string transcript = fmt::format(
        "screen 9\n  Choose({0}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\n"
        "screen 147\n  Choose({1}, 6)\nscreen 151\n  Press({2})\nscreen 394\n  Ok\nscreen 151\n  Ok\nscreen 147\n",
        qz::testkit::kStartMenuChoices, kMedicalOfficeActions, kMedicalDopingButton);
    const std::string script_path = dir.write("medical.txt", script).string();

    const auto play = [&](const std::string& name) { return play_program_script(dir.path(), script_path, game, name); };
    const auto [first, first_draws] = play("first");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, transcript) << first.err;
    const auto [second, second_draws] = play("second");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second_draws, first_draws);
}

}  // namespace medical_script_test
}  // namespace brenlow_3_1
