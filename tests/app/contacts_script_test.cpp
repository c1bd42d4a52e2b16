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

// An offer in the staff negotiation (32) draws from the running game's generator and leaves its
// record of draws alone: after a week played, the run that makes the offer keeps every draw that
// the run leaving the dialog instead has, in the same order, and the offer's own draws come after
// them.
TEST(ContactsProgram, AnOfferKeepsTheDrawsMadeBeforeIt) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    const std::string to_the_negotiation =
        fmt::format("seed 7\non 2 wait\non 381 wait\non 384 press 4741\non 461 ok\non 417 ok\n"
                    "until dialog 9\nnow choose {} 1; ok\n"
                    "until dialog 424\nnow row 5144 0; ok\n"
                    "until dialog 147\nnow click bar 18\nuntil dialog 147\n"
                    "now click bar 12\nuntil dialog {}\nnow choose {} 0\n"
                    "until dialog 35\nnow row 1359 0\nuntil dialog 32\n",
                    qz::testkit::kStartMenuChoices, kContactsMenuDialog, kContactsMenuEntries);
    const auto play = [&](const std::string& name, const std::string& last) {
        const std::string script = dir.write(name + ".txt", to_the_negotiation + last).string();
        return play_program_script(dir.path(), script, game, name);
    };
    const auto [left, left_draws] = play("left", "now press 1352\nuntil dialog 35\n");
    const auto [offered, offered_draws] = play("offered", "now press 1351\n");
    ASSERT_EQ(left.code, 0) << left.err;
    ASSERT_EQ(offered.code, 0) << offered.err;
    EXPECT_NE(offered.out.find("screen 32\n  Press(1351)"), std::string::npos) << offered.out;
    ASSERT_FALSE(left_draws.empty());
    EXPECT_EQ(offered_draws.substr(0, left_draws.size()), left_draws);
}

}  // namespace contacts_script_test
}  // namespace brenlow_3_1
