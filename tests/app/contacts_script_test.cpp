// The contact screens through the program: a script on the generated demo installation goes
// from the office to the contacts menu (404, bar button 12) and opens the staff post, the fans,
// the budget, the contact person, the relation actions and the club contacts from it, closing
// each with OK, and comes back to the office. The run is played twice: both transcripts and
// both records of random draws are the same.
#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace contacts_script_test {

namespace fs = std::filesystem;

constexpr std::uint16_t kContactsMenuDialog = 404;
constexpr std::uint16_t kContactsMenuEntries = 4975;

TEST(ContactsProgram, FromTheOfficeThroughTheContactsMenuToEachContactDialogAndBack) {
    const qz::testkit::GameInstallationPlan plan = qz::testkit::demo_game();
    const bool has_menu = std::any_of(plan.dialogs.begin(), plan.dialogs.end(),
                                      [](const auto& d) { return d.number == kContactsMenuDialog; });
    ASSERT_TRUE(has_menu) << "the demo installation has no contacts menu";

    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, plan);
    // Menu entries: 0 the first staff post (35), 2 the fans (58), 3 the budget (166), 4 the
    // contact person (398), 7 the relation actions (493), 8 the club contacts (15).
    const std::vector<std::pair<std::size_t, std::uint16_t>> entries = {{0, 35}, {2, 58}, {3, 166}, {4, 398}, {7, 493}, {8, 15}};
    std::string script = fmt::format("seed 7\non 2 wait\non 381 wait\n"
                                     "until dialog 9\nnow choose {} 1; ok\n"
                                     "until dialog 424\nnow row 5144 0; ok\n"
                                     "until dialog 147\nnow click bar 12\n",
                                     qz::testkit::kStartMenuChoices);
    std::string transcript = fmt::format("screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n  Bar(12)\n",
                                         qz::testkit::kStartMenuChoices);
    for (const auto& [entry, dialog] : entries) {
        script += fmt::format("until dialog {}\nnow choose {} {}\nuntil dialog {}\nnow ok\n", kContactsMenuDialog,
                              kContactsMenuEntries, entry, dialog);
        transcript += fmt::format("screen {}\n  Choose({}, {})\nscreen {}\n  Ok\n", kContactsMenuDialog, kContactsMenuEntries,
                                  entry, dialog);
    }
    script += fmt::format("until dialog {}\nnow click bar 0\nuntil dialog 147\n", kContactsMenuDialog);
    transcript += fmt::format("screen {}\n  Bar(0)\nscreen 147\n", kContactsMenuDialog);
    const std::string script_path = dir.write("contacts.txt", script).string();

    const auto play = [&](const std::string& name) { return play_program_script(dir.path(), script_path, game, name); };
    const auto [first, first_draws] = play("first");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, transcript) << first.err;
    const auto [second, second_draws] = play("second");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second_draws, first_draws);
}

}  // namespace contacts_script_test
}  // namespace brenlow_3_1
