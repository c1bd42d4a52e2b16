// A new game played from the start menu on the generated installation, with the program's own
// host, screens, game cycle and script runner: once the setup is confirmed the careers start,
// and then the game says that it cannot play and goes back to the start menu.
//
// No screen serves the summary dialog 256 yet (a dialog no screen serves is answered with
// Cancel, which declines the new game), so the run stands a screen of its own in for it that
// confirms on OK; everything else is what `brenlow-3.1 --script` plays.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "qz_core/cycle/cycle.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/script/runner.hpp"
#include "support/game_installation.hpp"
#include "support/installation/start.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace {

constexpr std::string_view kNewGameNotice =
    "Ein neues Spiel braucht eine Welt aus Vereinen und Spielern, die diese Version noch nicht anlegen kann. "
    "Bitte einen Spielstand laden.";

// Dialog 256: closes with Done on its OK button, with Cancel on any other button.
class NewGameSummaryStandIn final : public qz::DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    void open(qz::ScreenContext&, qz::View&, const qz::DialogArgs&) override {}
    qz::Transition event(qz::ScreenContext& context, qz::View&, const qz::UiEvent& event, bool) override {
        const auto* click = std::get_if<qz::ev::Click>(&event);
        if (click == nullptr || click->control >= context.dialog_template.controls.size()) return qz::transition::Stay{};
        const bool ok = context.dialog_template.controls[click->control].id == 1;
        if (ok) return qz::transition::Close{qz::answer::Done{}};
        return qz::transition::Close{qz::answer::Cancel{}};
    }

private:
    std::array<std::uint16_t, 1> dialogs_{256};
};

struct NewGameRun {
    qz::testkit::ScratchDir dir;
    std::optional<qz::Game> game;
    std::unique_ptr<qz::script::ScriptRunner> runner;

    NewGameRun() {
        qz::testkit::write_game_installation(dir.path(), qz::testkit::demo_game());
        auto loaded = qz::Game::load(dir.path());
        if (!loaded) {
            ADD_FAILURE() << loaded.error().message;
            return;
        }
        game.emplace(std::move(*loaded));
        qz::ScreenRegistry registry = qz::registry::screen_registry();
        for (auto& entry : registry) {
            if (entry.dialogs == std::vector<std::uint16_t>{256} && !entry.screen) {
                entry.screen = std::make_unique<NewGameSummaryStandIn>();
            }
        }
        auto state = qz::make_shared_state(qz::cycle::new_play_time());
        auto ends = qz::cycle::spawn_game_cycle(game->base(), state, [] { return std::uint64_t{7}; });
        runner = std::make_unique<qz::script::ScriptRunner>(*game, qz::ScreenHost(std::move(registry), state, std::move(ends)));
    }

    // The failure text of the run, "" for success.
    std::string play(std::string_view text) {
        auto script = qz::script::TestScript::parse(text);
        if (!script) return "the script does not parse";
        const auto outcome = runner->run(script.value());
        return outcome ? qz::script::failure_text(*outcome) : "";
    }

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
        "now type {} Otto\nnow type {} Rehm\nnow ok\non 374 ok\non 491 ok\non 256 ok\nuntil dialog 380\n",
        qz::testkit::kStartMenuChoices, kNewGameFirstName, kNewGameLastName);
    ASSERT_EQ(run.play(setup), "");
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

}  // namespace
}  // namespace brenlow_3_1
