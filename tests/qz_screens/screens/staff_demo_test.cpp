// The contact dialogs of the generated demo installation, opened by the real registry on its
// saved game as the program loads it: each finds the persons, lists and names the saved game
// holds for them.
#include <gtest/gtest.h>

#include <algorithm>

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "support/game_installation.hpp"
#include "support/installation/staff.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace staff_demo_test {

// The scratch directory is declared first and so destroyed last, after the game that was loaded
// from it. The game is optional because it exists only once load() has run.
struct StaffDemo {
    testkit::ScratchDir scratch;
    std::optional<Game> game;
    SharedState state;
    ScreenRegistry registry = registry::screen_registry();

    // Returns nothing because ASSERT_ macros need a void function; the caller wraps it in
    // ASSERT_NO_FATAL_FAILURE so that a failed load ends the test. The installation must be
    // written before it is loaded, and the dialogs are patched before open() looks one up.
    void load() {
        const std::filesystem::path dir = scratch.path() / "game";
        testkit::write_game_installation(dir, testkit::demo_game());
        auto loaded = Game::load(dir);
        ASSERT_TRUE(loaded) << loaded.error().message;
        game.emplace(std::move(*loaded));
        patches::patch_dialogs(*game);
        state.world = testkit::demo_game_world().world();
        state.game = cycle::game_state_from_world(*state.world, *game->base(), 1, 2, default_start_steps());
    }
    // Makes a view of the patched dialog and lets the screen that serves it fill the view. The
    // shared state stays the same from one dialog to the next.
    View open(std::uint16_t dialog, const DialogArgs& args) {
        const rch::DialogTemplate* d = game->dialog(dialog);
        EXPECT_NE(d, nullptr) << dialog;
        View view = View::make(*d, dialog);
        for (auto& r : registry) {
            if (std::find(r.dialogs.begin(), r.dialogs.end(), dialog) != r.dialogs.end() && r.screen) {
                ScreenContext c{*game, *d, state};
                r.screen->open(c, view, args);
            }
        }
        return view;
    }
    // The tests keep each opened View in a variable while they use the pointer they get from here.
    template <typename T> const T* state_of(const View& view, std::uint16_t dialog, std::uint16_t id) {
        return screen::control_state<T>(*game->dialog(dialog), view, id);
    }
};

TEST(StaffDemo, TheContactDialogsFindTheirDataInTheSavedGame) {
    StaffDemo demo;
    ASSERT_NO_FATAL_FAILURE(demo.load());

    const View post = demo.open(35, args::ContactFlag{false});
    const auto* list = demo.state_of<widget::List>(post, 35, 1359);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->row_values, (std::vector<std::uint64_t>{testkit::installation::kDemoStaffPerson, 7}));
    // The state around the widget is needed here and not just the widget, because hidden belongs
    // to the state. That is why state_of() is not used.
    const auto* holder = screen::control_index(*demo.game->dialog(35), 1362) ? &post.states[*screen::control_index(*demo.game->dialog(35), 1362)] : nullptr;
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->hidden);
    EXPECT_TRUE(holder->as<widget::Text>()->text.starts_with("Co-Trainer: ")) << holder->as<widget::Text>()->text;

    const View second = demo.open(35, args::ContactFlag{true});
    // The flag chooses the second post, which has a list of its own with another person.
    EXPECT_EQ(demo.state_of<widget::List>(second, 35, 1359)->row_values,
              (std::vector<std::uint64_t>{testkit::installation::kDemoOtherPerson}));

    const View contact = demo.open(15, args::Plain{});
    const auto* leagues = demo.state_of<widget::Combo>(contact, 15, 1262);
    ASSERT_NE(leagues, nullptr);
    EXPECT_EQ(leagues->items.size(), 2u);
    // Of clubs 0..3 the own club 2 is left out, and club 0 too: its number's low byte matches the
    // club's byte 2131, which is 0 in this save.
    EXPECT_EQ(demo.state_of<widget::List>(contact, 15, 1260)->items.size(), 2u);

    const View persons = demo.open(398, args::Plain{});
    const auto* combo = demo.state_of<widget::Combo>(persons, 398, 6211);
    ASSERT_NE(combo, nullptr);
    // The count is asserted first, so that reading item 1 below stays inside the list.
    ASSERT_EQ(combo->items.size(), 41u);
    EXPECT_FALSE(combo->items[1].empty());

    const View fans = demo.open(58, args::Plain{});
    EXPECT_FALSE(demo.state_of<widget::Text>(fans, 58, 6208)->text.empty());
}

}  // namespace staff_demo_test
}  // namespace qz
