// The transfer market screens through the program: a script on the generated demo installation
// goes from the office through the team menu to each market dialog of its market group (the
// market list, the offers, the watch list, the club browser, the stars, the player search and the
// search order), closes each again and comes back to the office.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/market/search.hpp"
#include "script_host.hpp"
#include "support/game_installation.hpp"
#include "support/installation/market.hpp"
#include "support/installation/squad.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace market_script_test {

namespace fs = std::filesystem;
namespace demo = qz::testkit::installation;

TEST(MarketProgram, FromTheOfficeThroughEveryMarketDialogAndBack) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    // Each item of the team menu's market group, the dialog it opens and how that one closes.
    struct Visit {
        int item;
        int dialog;
        const char* close;
        const char* shown;
    };
    const Visit visits[] = {{0, 287, "ok", "Ok"},     {1, 25, "ok", "Ok"},      {2, 27, "ok", "Ok"},
                            {4, 306, "ok", "Ok"},     {5, 462, "ok", "Ok"},     {6, 154, "cancel", "Cancel"},
                            {7, 156, "cancel", "Cancel"}};
    std::string script = fmt::format("seed 7\non 2 wait\non 381 wait\n"
                                     "until dialog 9\nnow choose {} 1; ok\n"
                                     "until dialog 424\nnow row 5144 0; ok\n"
                                     "until dialog 147\nnow click bar 10\n",
                                     qz::testkit::kStartMenuChoices);
    std::string transcript = fmt::format("screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n  Bar(10)\n",
                                         qz::testkit::kStartMenuChoices);
    for (const Visit& v : visits) {
        script += fmt::format("until dialog 218\nnow choose {} {}\nuntil dialog {}\nnow {}\n", demo::kDemoMarketMenu, v.item,
                              v.dialog, v.close);
        transcript += fmt::format("screen 218\n  Choose({}, {})\nscreen {}\n  {}\n", demo::kDemoMarketMenu, v.item, v.dialog,
                                  v.shown);
    }
    script += "until dialog 218\nnow click bar 0\nuntil dialog 147\n";
    transcript += "screen 218\n  Bar(0)\nscreen 147\n";
    const std::string path = dir.write("market.txt", script).string();

    const auto play = [&](const std::string& name) { return play_program_script(dir.path(), path, game, name); };
    const auto [first, first_draws] = play("first");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, transcript) << first.err;
    const auto [second, second_draws] = play("second");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second_draws, first_draws);
}

// The player search on the demo's saved game finds the players of every club of the country,
// each shown with his club, a strength and a contract that ends within the next seasons.
TEST(MarketProgram, ThePlayerSearchShowsEachPlayersClubStrengthAndContract) {
    ScriptHost host;
    ASSERT_TRUE(host.runner);
    ASSERT_EQ(host.play(fmt::format("seed 7\nuntil dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                                    "until dialog 147\nnow click bar 10\nuntil dialog 218\nnow choose {} 6\n"
                                    "until dialog 154\nnow press {}\nuntil dialog 155\n",
                                    qz::testkit::kStartMenuChoices, demo::kDemoMarketMenu, qz::screens::search::kSearchButton)),
              "");
    const qz::DialogTemplate& d = *host.game->dialog(155);
    const auto* list = qz::screen::control_state<qz::widget::List>(d, host.runner->host().top_view(),
                                                                    qz::screens::search::kResultList);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->items.size(), 12u);
    for (const std::string& row : list->items) {
        // Name, position, side positions, strength, base strength, age, nation, club, level, contract.
        const auto cells = qz::fonts::split(row, '\t');
        ASSERT_EQ(cells.size(), 10u) << row;
        EXPECT_NE(cells[3], "0") << row;
        EXPECT_FALSE(cells[7].empty()) << row;
        const std::string contract(cells[9]);
        if (contract.find('.') == std::string::npos) continue;  // "-" or the text of a contract in its last weeks
        const int year = std::stoi(contract.substr(contract.rfind('.') + 1));
        EXPECT_GT(year, static_cast<int>(qz::testkit::kSavedSeasonYear)) << row;
        EXPECT_LE(year, static_cast<int>(qz::testkit::kSavedSeasonYear) + 5) << row;
    }
}

}  // namespace market_script_test
}  // namespace brenlow_3_1
