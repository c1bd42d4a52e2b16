// A new game played from the start menu on the generated installation, with the program's own
// host, screens, game cycle and script runner (what `brenlow-3.1 --script` plays): the summary
// dialog 256 lists the setup's managers, OK there confirms the setup and the careers start, and
// then the game says that it cannot play and goes back to the start menu. A network game shows
// its player, birth date and lobby before the start menu comes back.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/start/new_game_summary.hpp"
#include "script_host.hpp"
#include "support/installation/start.hpp"

namespace brenlow_3_1 {
namespace {

constexpr std::string_view kNewGameNotice =
    "Ein neues Spiel braucht eine Welt aus Vereinen und Spielern, die diese Version noch nicht anlegen kann. "
    "Bitte einen Spielstand laden.";

struct NewGameRun : ScriptHost {
    bool shows(std::string_view text) const {
        const qz::View& view = runner->host().top_view();
        for (std::size_t i = 0; i < view.states.size(); ++i) {
            if (view.control_text(i) == text) return true;
        }
        return false;
    }
};

TEST(NewGame, AConfirmedNewGameSaysItCannotPlayAndGoesBackToTheStartMenu) {
    NewGameRun run;
    ASSERT_TRUE(run.runner);
    using qz::testkit::installation::kNewGameFirstName;
    using qz::testkit::installation::kNewGameLastName;
    const std::string setup = fmt::format(
        "seed 7\nuntil dialog 9\nnow choose {} 0; ok\non 140 ok\non 209 ok\nuntil dialog 212\n"
        "now type {} Otto\nnow type {} Rehm\nnow ok\non 374 ok\non 491 ok\nuntil dialog 256\n",
        qz::testkit::kStartMenuChoices, kNewGameFirstName, kNewGameLastName);
    ASSERT_EQ(run.play(setup), "");
    {
        namespace summary = qz::screens::new_game_summary;
        const qz::DialogTemplate& d = *run.game->dialog(summary::kDialog);
        const auto* list = qz::screen::control_state<qz::widget::List>(d, run.runner->host().top_view(), summary::kList);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->items, std::vector<std::string>{"1. Otto Rehm"});
    }
    ASSERT_EQ(run.play("now ok\nuntil dialog 380\n"), "");
    EXPECT_TRUE(run.shows(kNewGameNotice));
    {
        auto s = run.runner->host().state()->lock();
        ASSERT_TRUE(s->game);  // the careers have started: the humans of the setup are in the game
        ASSERT_EQ(s->game->humans.size(), 1u);
        EXPECT_EQ(s->game->humans[0].first_name, "Otto");
        EXPECT_FALSE(s->world);
    }
    const auto& lines = run.runner->lines();
    const auto at = [&lines](std::string_view line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(at("screen 256"), at("screen 380"));

    // The notice leads back to the start menu; no week of the new game runs.
    ASSERT_EQ(run.play("now ok\nuntil dialog 9\n"), "");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "screen 9"), 2);
    for (const char* week : {"screen 147", "screen 302", "screen 381", "screen 2"}) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), week), 0) << week;
    }
    auto s = run.runner->host().state()->lock();
    EXPECT_FALSE(s->game);
}

// The start menu's "open a network game": the player's names (474), his birth date (473), the
// lobby with him in it (416), and then the start menu again.
TEST(NewGame, ANetworkGameShowsThePlayerTheBirthDateAndTheLobby) {
    NewGameRun run;
    ASSERT_TRUE(run.runner);
    ASSERT_EQ(run.play(fmt::format("seed 7\nuntil dialog 9\nnow choose {} 2; ok\nuntil dialog 474\nnow ok\n"
                                   "until dialog 473\nnow ok\nuntil dialog 416\nnow ok\nuntil dialog 9\n",
                                   qz::testkit::kStartMenuChoices)),
              "");
    const auto& lines = run.runner->lines();
    std::vector<std::string> screens;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(screens),
                 [](const std::string& line) { return line.starts_with("screen "); });
    EXPECT_EQ(screens, (std::vector<std::string>{"screen 9", "screen 474", "screen 473", "screen 416", "screen 9"}));
}

}  // namespace
}  // namespace brenlow_3_1
