// The merchandise dialogs through the real host over the generated demo installation: the range
// 56 opens as the child of a calculation page (here a stand-in on the statement dialog 417) by
// the plain request that page sends, the article 57 opens over it and returns to it, and the OK
// of 56 writes the copy back and returns to the page.
#include <gtest/gtest.h>

#include "qz_core/cycle/play_time.hpp"
#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_core/finances/merchandise.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/finances/merchandise.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace merchandise_host_test {

namespace merch = screens::merchandise;

constexpr std::uint16_t kPage = 417;

// The page that opens the range: any click asks for it; it records what the range answered.
class MerchandisePage final : public DialogScreen {
public:
    std::vector<CycleAnswer> answers;
    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    void open(ScreenContext&, View&, const DialogArgs&) override {}
    Transition event(ScreenContext&, View&, const UiEvent& event, bool) override {
        if (std::holds_alternative<ev::Click>(event)) return transition::Open{CycleRequest{merch::kRangeDialog, args::Plain{}}};
        return transition::Stay{};
    }
    Transition returned(ScreenContext&, View&, const CycleAnswer& answer) override {
        answers.push_back(answer);
        return transition::Stay{};
    }

private:
    std::array<std::uint16_t, 1> dialogs_{kPage};
};

TEST(MerchandiseHost, TheRangeOpensFromItsPageAndReturnsToIt) {
    testkit::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path() / "game";
    testkit::write_game_installation(dir, testkit::demo_game());
    auto loaded = Game::load(dir);
    ASSERT_TRUE(loaded) << loaded.error().message;
    Game game = std::move(*loaded);
    patches::patch_dialogs(game);

    ScreenRegistry registry;
    auto page = std::make_unique<MerchandisePage>();
    MerchandisePage* page_screen = page.get();
    registry.push_back(registry::entry("page", std::move(page)));
    for (RegisteredScreen& r : registry::screen_registry()) {
        for (const std::uint16_t d : r.dialogs) {
            if (r.screen && (d == merch::kRangeDialog || d == merch::kArticleDialog || d == merch::kAccountDialog)) {
                registry.push_back(std::move(r));
                break;
            }
        }
    }
    auto [request_tx, request_rx] = make_channel<CycleRequest>();
    auto [answer_tx, answer_rx] = make_channel<CycleAnswer>();
    ScreenHost host(std::move(registry), make_shared_state(cycle::new_play_time()),
                    CycleHostEnds{std::move(request_rx), std::move(answer_tx)});
    {
        auto state = host.lock_state();
        state->world = testkit::demo_game_world().world();
        state->game = cycle::game_state_from_world(*state->world, *game.base(), 1, 2, default_start_steps());
    }
    const auto shown = [&host] {
        std::vector<std::uint16_t> dialogs;
        for (const auto& open : host.stack()) dialogs.push_back(open.view.dialog);
        return dialogs;
    };
    const auto index = [&game](std::uint16_t dialog, std::uint16_t id) {
        return *screen::control_index(*game.dialog(dialog), id);
    };

    ASSERT_FALSE(request_tx.send(CycleRequest{kPage, args::Plain{}}));
    ASSERT_EQ(host.poll(game), DialogAction::Show);
    ASSERT_EQ(host.event(game, ev::Click{0}, false), DialogAction::Show);
    EXPECT_EQ(shown(), (std::vector<std::uint16_t>{kPage, merch::kRangeDialog}));

    // A second activation of the pennant's row opens its article dialog; its OK sets the flag.
    const std::size_t list = index(merch::kRangeDialog, merch::kArticles);
    host.event(game, ev::Row{list, 1}, false);
    EXPECT_EQ(shown().size(), 2u);
    ASSERT_EQ(host.event(game, ev::Row{list, 1}, true), DialogAction::Show);
    EXPECT_EQ(shown(), (std::vector<std::uint16_t>{kPage, merch::kRangeDialog, merch::kArticleDialog}));
    host.event(game, ev::CheckToggle{index(merch::kArticleDialog, merch::kArticleFlag)}, false);
    ASSERT_EQ(host.event(game, ev::Click{index(merch::kArticleDialog, 1)}, false), DialogAction::Show);
    EXPECT_EQ(shown(), (std::vector<std::uint16_t>{kPage, merch::kRangeDialog}));

    // The account and back.
    ASSERT_EQ(host.event(game, ev::Click{index(merch::kRangeDialog, merch::kAccount)}, false), DialogAction::Show);
    EXPECT_EQ(shown().back(), merch::kAccountDialog);
    ASSERT_EQ(host.event(game, ev::Click{index(merch::kAccountDialog, 1)}, false), DialogAction::Show);

    ASSERT_EQ(host.event(game, ev::Click{index(merch::kRangeDialog, 1)}, false), DialogAction::Show);
    EXPECT_EQ(shown(), (std::vector<std::uint16_t>{kPage}));
    EXPECT_EQ(page_screen->answers, (std::vector<CycleAnswer>{answer::Done{}}));
    EXPECT_FALSE(answer_rx.try_receive().value);
    auto state = host.lock_state();
    EXPECT_FALSE(state->merchandise_work.has_value());
    const Team& club = state->world->teams.at(static_cast<std::size_t>(testkit::kSavedFirstTeam) + testkit::kSavedClub);
    EXPECT_EQ(merchandise::load_block(*state->world, club)->article_summary(1).state, 1);
}

}  // namespace merchandise_host_test
}  // namespace qz
