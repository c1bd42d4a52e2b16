// The contacts menu of the generated demo installation, as the program patches it: the caption,
// the navigation bar and the nine entries of the menu.
#include <gtest/gtest.h>

#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/contacts.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "support/game_installation.hpp"
#include "support/installation/contacts.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace contacts_demo_test {

TEST(DemoContactsMenu, PatchedMenuHasCaptionBarAndNineEntries) {
    testkit::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path() / "game";
    testkit::write_game_installation(dir, testkit::demo_game());
    auto game = Game::load(dir);
    ASSERT_TRUE(game) << game.error().message;
    patches::patch_dialogs(*game);

    const rch::DialogTemplate* d = game->dialog(testkit::installation::kDemoContactsMenu);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(screen::control_index(*d, screens::hub::kContactsCaptionId));
    EXPECT_TRUE(screen::control_index(*d, screens::hub::kNavigationBarId));
    EXPECT_FALSE(screen::control_index(*d, 1)) << "the patch takes the OK button out";
    const auto at = screen::control_index(*d, testkit::installation::kDemoContactsEntries);
    ASSERT_TRUE(at);
    const auto* options = std::get_if<rch::ControlKind::Options>(&d->controls[*at].kind.payload);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->items.size(), 9u);
}

}  // namespace contacts_demo_test
}  // namespace qz
