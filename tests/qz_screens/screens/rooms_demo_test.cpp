// The training rooms' pictures in the generated demo installation.
#include <gtest/gtest.h>

#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/training/rooms.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace rooms_demo_test {

// Every taken place draws the drag picture over its name: without it each redraw of the rooms
// would warn about the missing graphic.
TEST(DemoRooms, TheDragPictureIsInTheInstallation) {
    testkit::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path() / "game";
    testkit::write_game_installation(dir, testkit::demo_game());
    auto game = Game::load(dir);
    ASSERT_TRUE(game) << game.error().message;
    const auto picture = game->graphic(screens::training::rooms::kDragPicture);
    ASSERT_TRUE(picture) << picture.error().message;
    EXPECT_GT(picture->width, 0u);
}

}  // namespace rooms_demo_test
}  // namespace qz
