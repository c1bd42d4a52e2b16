// The private life page of the generated demo installation, filled from its saved game: the
// page texts and person names come from the executable's rule tables.
#include <gtest/gtest.h>

#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/honours/privates.hpp"
#include "support/game_installation.hpp"
#include "support/installation/honours_pages.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace privates_demo_test {

namespace privates = screens::honours::privates;

// Walks the way the program itself takes: write the installation, load it, patch the dialogs,
// build the game state from the saved world, then open the screen and read back the control texts.
TEST(DemoPrivateLife, HeadingOffersAndNamesComeFromTheExecutable) {
    testkit::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path() / "game";
    testkit::write_game_installation(dir, testkit::demo_game());
    auto game = Game::load(dir);
    ASSERT_TRUE(game) << game.error().message;
    // The base data has to be there, because it is dereferenced below when the game state is made.
    ASSERT_TRUE(game->base());
    // Patching comes before the template is fetched, so the view and the expected title are both
    // taken from the patched dialog.
    patches::patch_dialogs(*game);
    const rch::DialogTemplate* d = game->dialog(testkit::installation::kDemoPrivatesDialog);
    ASSERT_NE(d, nullptr);

    SharedState state;
    state.world = testkit::demo_game_world().world();
    state.game = cycle::game_state_from_world(*state.world, *game->base(), 1, 2, default_start_steps());
    ASSERT_EQ(state.game->humans.size(), 1u);
    View view = View::make(*d, testkit::installation::kDemoPrivatesDialog);
    privates::PrivatesScreen screen;
    ScreenContext context{*game, *d, state};
    screen.open(context, view, args::Plain{});

    // The control index is dereferenced without a check, so each id asked for here must exist in
    // the dialog template.
    const auto text = [&](std::uint16_t id) { return view.control_text(*screen::control_index(*d, id)); };
    const Manager& m = state.world->managers[0];
    EXPECT_EQ(text(privates::kCaptionId), d->title + " - " + m.first_name() + " " + m.last_name());
    EXPECT_EQ(text(privates::kPartnerName), "Monika");
    EXPECT_EQ(text(privates::kChildNames[0]), "Jan");
    EXPECT_EQ(text(privates::kChildNames[1]), "Lisa");
    // Row 0 at level 1 offers level 2; row 2 at level 0 its first offer.
    EXPECT_EQ(text(privates::kRowButtons[0]),
              game->text(4526) + " " + game->text(4630) + " " + money_text(*game, 400'000));
    // An offer from level 0 puts the price in brackets after one text, while row 0 above joins two
    // texts and a bare price. The expected strings use the loaded game's own texts and money
    // format, so only the numbers and the layout are fixed here.
    EXPECT_EQ(text(privates::kRowButtons[2]), game->text(4540) + " (" + money_text(*game, 20'000) + ")");
}

}  // namespace privates_demo_test
}  // namespace qz
