// The budget pages of the generated demo installation, built from its saved game as the program
// builds it: the ticket page shows the saved club's prices and attendance average, the
// advertising page its contract.
#include <gtest/gtest.h>

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/view.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace demo_budget_test {

// Loads everything in the constructor and opens pages through the screen registry, so the tests
// also cover which screen is registered for a dialog number.
struct DemoBudget {
    // Declared first and therefore destroyed last, after the game that was loaded from it.
    testkit::ScratchDir scratch;
    std::optional<Game> game;
    SharedState state;
    ScreenRegistry screens = registry::screen_registry();

    DemoBudget() {
        const std::filesystem::path dir = scratch.path() / "game";
        testkit::write_game_installation(dir, testkit::demo_game());
        auto loaded = Game::load(dir);
        // Fatal assertions cannot be used in a constructor. A failed load leaves game empty
        // instead, and the test has to check it before calling open().
        if (!loaded) return;
        game.emplace(std::move(*loaded));
        patches::patch_dialogs(*game);
        state.world = testkit::demo_game_world().world();
        // The game state is derived from the world, so the world must be set first.
        state.game = cycle::game_state_from_world(*state.world, *game->base(), 1, 2, default_start_steps());
    }
    // The dialog opened through its registered screen.
    View open(std::uint16_t number) {
        const rch::DialogTemplate* d = game->dialog(number);
        if (d == nullptr) {
            ADD_FAILURE() << "no dialog " << number;
            return {};
        }
        View view = View::make(*d, number);
        // Every registered screen that lists the number is opened on the same view; the loop does
        // not stop at the first match.
        for (auto& r : screens) {
            if (std::find(r.dialogs.begin(), r.dialogs.end(), number) == r.dialogs.end()) continue;
            ScreenContext context{*game, *d, state};
            r.screen->open(context, view, args::Plain{});
        }
        return view;
    }
    std::string text(const View& view, std::uint16_t number, std::uint16_t id) const {
        const auto i = screen::control_index(*game->dialog(number), id);
        // A missing control gives a readable text, so the comparison fails with a message instead
        // of dereferencing an empty index.
        return i ? view.control_text(*i) : std::string("(none)");
    }
};

TEST(DemoBudget, TheSavedClubsPricesAttendanceAndAdvertisingContract) {
    DemoBudget demo;
    // Must be fatal, since open() and text() dereference game.
    ASSERT_TRUE(demo.game);
    const View tickets = demo.open(137);
    EXPECT_EQ(demo.text(tickets, 137, 2402), "15");
    EXPECT_EQ(demo.text(tickets, 137, 5793), "150");
    EXPECT_EQ(demo.text(tickets, 137, 2439), "Zuschauerschnitt: 9000");
    EXPECT_EQ(demo.text(tickets, 137, 2444), "27.500");

    const View advertising = demo.open(125);
    EXPECT_EQ(demo.text(advertising, 125, 2358), "6");
    // Only rules out the placeholder; the actual text is left open.
    EXPECT_NE(demo.text(advertising, 125, 2350), "---");
    const View merchandise = demo.open(115);
    const auto* button = screen::control_state<widget::Button>(*demo.game->dialog(115), merchandise, 2204);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->inactive);  // the club runs its own merchandise
}

}  // namespace demo_budget_test
}  // namespace qz
