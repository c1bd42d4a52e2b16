// The comparison pitch (78) of the generated demo installation, filled from its saved game: the
// line-ups' points lie on the classic pitch, so every token of both views stands on the dialog
// above its navigation bar, and the caption sets the club against its next opponent.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/squad/comparison.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace comparison_demo_test {

namespace cmp = screens::comparison;

// A token is a tip card of 99 × 24; the navigation bar covers the dialog from y 448 down.
constexpr float kComparisonTokenWidth = 99;
constexpr float kComparisonTokenHeight = 24;
constexpr float kComparisonBarTop = 448;

TEST(DemoComparison, EveryTokenOfBothViewsLiesOnTheDialogAboveTheBar) {
    testkit::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path() / "game";
    testkit::write_game_installation(dir, testkit::demo_game());
    auto game = Game::load(dir);
    ASSERT_TRUE(game) << game.error().message;
    ASSERT_TRUE(game->base());
    patches::patch_dialogs(*game);
    const rch::DialogTemplate* d = game->dialog(cmp::kPitchDialog);
    ASSERT_NE(d, nullptr);

    SharedState state;
    state.world = testkit::demo_game_world().world();
    state.game = cycle::game_state_from_world(*state.world, *game->base(), 1, 2, default_start_steps());
    View view = View::make(*d, cmp::kPitchDialog);
    cmp::ComparisonScreen screen;
    ScreenContext context{*game, *d, state};
    screen.open(context, view, args::Plain{});

    // The caption names both clubs in the installation's wording.
    const std::string caption = view.control_text(*screen::control_index(*d, cmp::kCaptionId));
    EXPECT_NE(caption.find(" gegen "), std::string::npos) << caption;

    const auto tokens_off_the_dialog = [&](const char* name) {
        std::vector<std::string> off;
        std::size_t shown = 0;
        for (std::uint16_t id = cmp::kOwnTokens; id < cmp::kOpponentTokens + 11; ++id) {
            const auto i = screen::control_index(*d, id);
            if (!i || view.states[*i].hidden) continue;
            const auto* tip = view.states[*i].as<widget::Tip>();
            if (tip == nullptr || !tip->content || !tip->content->placement) continue;
            ++shown;
            const auto [x, y] = *tip->content->placement;
            if (x < 0 || y < 0 || x + kComparisonTokenWidth > 640 || y + kComparisonTokenHeight > kComparisonBarTop) {
                off.push_back(fmt::format("{} token {} at ({}, {})", name, id, x, y));
            }
        }
        return std::pair{shown, off};
    };
    const auto [marking_shown, marking_off] = tokens_off_the_dialog("marking view:");
    EXPECT_EQ(marking_shown, 22u);  // both sides' eleven
    EXPECT_EQ(marking_off, std::vector<std::string>{});

    const auto selector = screen::control_index(*d, cmp::kViewSelector);
    ASSERT_TRUE(selector);
    screen.event(context, view, ev::Item{*selector, 1}, false);
    ASSERT_EQ(screen.view_mode(), 1u);
    const auto [zone_shown, zone_off] = tokens_off_the_dialog("zone view:");
    EXPECT_EQ(zone_shown, 11u);  // the own side alone
    EXPECT_EQ(zone_off, std::vector<std::string>{});
}

}  // namespace comparison_demo_test
}  // namespace qz
