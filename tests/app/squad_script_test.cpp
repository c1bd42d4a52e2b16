// The squad screens through the program: a script on the generated demo installation goes from
// the office through the team menu to the squad list, opens the squad relations and the player
// information from there, and comes back to the office.
#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "script_host.hpp"
#include "support/game_installation.hpp"
#include "support/installation/market.hpp"
#include "support/installation/squad.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace squad_script_test {

namespace fs = std::filesystem;
namespace demo = qz::testkit::installation;

TEST(SquadProgram, FromTheOfficeToTheSquadListAndBack) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    const std::string script = dir.write("squad.txt",
                                         fmt::format("seed 7\non 2 wait\non 381 wait\n"
                                                     "until dialog 9\nnow choose {} 1; ok\n"
                                                     "until dialog 424\nnow row 5144 0; ok\n"
                                                     "until dialog 147\nnow click bar 10\n"
                                                     "until dialog 218\nnow choose {} 0\n"
                                                     "until dialog 216\nnow press 6280\n"
                                                     "until dialog 500\nnow ok\n"
                                                     "until dialog 216\nnow rclick {} row 0\nnow choose 9950 0\n"
                                                     "until dialog 399\nnow ok\n"
                                                     "until dialog 216\nnow ok\n"
                                                     "until dialog 218\nnow click bar 0\n"
                                                     "until dialog 147\n",
                                                     qz::testkit::kStartMenuChoices, demo::kDemoSquadMenu,
                                                     demo::kDemoSquadList))
                                   .string();
    const std::string transcript = fmt::format(
        "screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n  Bar(10)\n"
        "screen 218\n  Choose({}, 0)\nscreen 216\n  Press(6280)\nscreen 500\n  Ok\n"
        "screen 216\n  RightClick(Row({}, 0))\n  Choose(9950, 0)\nscreen 399\n  Ok\n"
        "screen 216\n  Ok\nscreen 218\n  Bar(0)\nscreen 147\n",
        qz::testkit::kStartMenuChoices, demo::kDemoSquadMenu, demo::kDemoSquadList);
    const auto play = [&](const std::string& name) { return play_program_script(dir.path(), script, game, name); };
    const auto [first, first_draws] = play("first");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, transcript) << first.err;
    const auto [second, second_draws] = play("second");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second_draws, first_draws);
}

// Every cell of the squad list fits its column in the classic font, the nation's ("Nation 1")
// among them: a text wider than its column runs into the next one's (the nation and the
// condition beside it read as "Nation 110").
TEST(SquadProgram, EveryCellOfTheSquadListFitsItsColumn) {
    ScriptHost host;
    ASSERT_TRUE(host.runner);
    ASSERT_EQ(host.play(fmt::format("seed 7\nuntil dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                                    "until dialog 147\nnow click bar 10\nuntil dialog 218\nnow choose {} 0\n"
                                    "until dialog 216\n",
                                    qz::testkit::kStartMenuChoices, demo::kDemoSquadMenu)),
              "");
    const qz::ScreenHost& h = host.runner->host();
    const qz::DialogTemplate& d = *host.game->dialog(216);
    const auto* list = qz::screen::control_state<qz::widget::List>(d, h.top_view(), demo::kDemoSquadList);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->items.empty());
    const qz::BitmapFont* font = qz::fonts::classic_fonts(*host.game)->first();
    ASSERT_NE(font, nullptr);
    for (const std::string& row : list->items) {
        const auto cells = qz::fonts::split(row, '\t');
        for (std::size_t k = 0; k + 1 < cells.size() && k + 1 < list->tab_stops.size(); ++k) {
            EXPECT_LT(font->text_width(cells[k], false), list->tab_stops[k + 1] - list->tab_stops[k])
                << "column " << k << " of " << row;
        }
    }
}

// The lists the team menu opens, each on the demo's saved game: every cell fits its column,
// and the last one ends before the list's scroll bar (20 pixels at its right edge) instead of
// running beneath it ("30.6.200" for a date, "Donne…" for a weekday).
TEST(SquadProgram, EveryCellOfTheTeamMenusListsFitsItsColumnAndClearsTheScrollBar) {
    struct Case {
        const char* name;
        std::uint16_t menu;
        std::size_t choice;
        std::uint16_t dialog;
        std::uint16_t list;
    };
    const Case cases[] = {
        {"next season's squad", demo::kDemoSquadMenu, 1, 219, 3318},
        {"new players", demo::kDemoSquadMenu, 5, 300, 4029},
        {"transfer market", demo::kDemoMarketMenu, 0, 287, demo::kDemoListingList},
    };
    constexpr float kScrollBar = 20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptHost host;
        ASSERT_TRUE(host.runner);
        ASSERT_EQ(host.play(fmt::format("seed 7\nuntil dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                                        "until dialog 147\nnow click bar 10\nuntil dialog 218\nnow choose {} {}\n"
                                        "until dialog {}\n",
                                        qz::testkit::kStartMenuChoices, c.menu, c.choice, c.dialog)),
                  "");
        const qz::ScreenHost& h = host.runner->host();
        const qz::DialogTemplate& d = *host.game->dialog(c.dialog);
        const auto* list = qz::screen::control_state<qz::widget::List>(d, h.top_view(), c.list);
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->items.empty());
        const auto& rect = d.controls.at(*qz::screen::control_index(d, c.list)).rect;
        const float room = rect.right - rect.left - kScrollBar;
        const qz::BitmapFont* font = qz::fonts::classic_fonts(*host.game)->first();
        ASSERT_NE(font, nullptr);
        for (const std::string& row : list->items) {
            const auto cells = qz::fonts::split(row, '\t');
            for (std::size_t k = 0; k < cells.size() && k < list->tab_stops.size(); ++k) {
                const float end = k + 1 < list->tab_stops.size() ? list->tab_stops[k + 1] : room;
                EXPECT_LT(list->tab_stops[k] + font->text_width(cells[k], false), std::min(end, room))
                    << "column " << k << " of " << row;
            }
        }
    }
}

}  // namespace squad_script_test
}  // namespace brenlow_3_1
