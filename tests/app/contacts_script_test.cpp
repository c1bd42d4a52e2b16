// The contact screens through the program: a script on the generated demo installation goes
// from the office to the contacts menu (404, bar button 12) and opens the staff post, the fans,
// the budget, the contact person, the relation actions and the club contacts from it, closing
// each with OK, and comes back to the office. The run is played twice: both transcripts and
// both records of random draws are the same.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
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

std::string contacts_quoted(const std::string& text) { return "'" + text + "'"; }

ProgramRun run_contacts_program(const qz::testkit::ScratchDir& dir, const std::string& arguments) {
    const fs::path out = dir.path() / "contacts-stdout.txt";
    const fs::path err = dir.path() / "contacts-stderr.txt";
    const std::string command = fmt::format("timeout 120 {} {} >{} 2>{}", contacts_quoted(QZ_PROGRAM), arguments,
                                            contacts_quoted(out.string()), contacts_quoted(err.string()));
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
}

TEST(ContactsProgram, FromTheOfficeThroughTheContactsMenuToEachContactDialogAndBack) {
    const qz::testkit::GameInstallationPlan plan = qz::testkit::demo_game();
    const bool has_menu = std::any_of(plan.dialogs.begin(), plan.dialogs.end(),
                                      [](const auto& d) { return d.number == kContactsMenuDialog; });
    if (!has_menu) GTEST_SKIP() << "the demo installation has no contacts menu yet";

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

    const auto play = [&](const std::string& name) {
        const fs::path draws = dir.path() / (name + "-draws.txt");
        ProgramRun run = run_contacts_program(
            dir, fmt::format("--script {} --draws {} {}", contacts_quoted(script_path), contacts_quoted(draws.string()),
                             contacts_quoted(game.string())));
        return std::make_pair(run, slurp(draws));
    };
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
