// The training rooms (407) played with the program's own host, screens, game cycle and script
// runner on the generated demo installation: from the office through the season plan to the
// rooms, a name dragged by pixels onto an empty place, and OK, which writes the player's room.
// The drag picks its targets at pixels of the dialog, as the window's hotspots do.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/training/long_term.hpp"
#include "qz_screens/screens/training/rooms.hpp"
#include "script_host.hpp"

namespace brenlow_3_1 {
namespace training_rooms_program_test {

namespace rooms = qz::screens::training::rooms;

constexpr std::int64_t kRoomByte = 438;

struct RoomsProgram : ScriptHost {
    // The middle of a place's control, in whole classic pixels.
    std::pair<int, int> middle(std::size_t place) const {
        const qz::DialogTemplate& d = *game->dialog(rooms::kDialog);
        const auto& r = d.controls.at(*qz::screen::control_index(d, rooms::place_control(place))).rect;
        return {static_cast<int>((r.left + r.right) / 2), static_cast<int>((r.top + r.bottom) / 2)};
    }
};

TEST(TrainingRoomsProgram, ANameDraggedByPixelsOntoAnEmptyPlaceMovesAndOkWritesHisRoom) {
    RoomsProgram run;
    ASSERT_TRUE(run.runner);
    const std::string to_the_rooms = fmt::format(
        "seed 7\non 2 wait\non 381 wait\non 384 press 4741\n"
        "until dialog 9\nnow choose {} 1; ok\n"
        "until dialog 424\nnow row 5144 0; ok\n"
        "until dialog 147\nnow click bar 3\nuntil dialog 345\nnow press {}\nuntil dialog 407\n",
        qz::testkit::kStartMenuChoices, qz::screens::training::long_term::kRoomsButton);
    ASSERT_EQ(run.play(to_the_rooms), "") << fmt::format("{}", fmt::join(run.runner->lines(), "\n"));

    // The first place holds a player and the last room's first place (4922) is empty.
    constexpr std::size_t kFrom = 0;
    constexpr std::size_t kTo = 38;
    std::vector<std::uint16_t> places;
    {
        const auto& host = run.runner->host();
        ASSERT_FALSE(host.stack().empty());
        const auto* screen = dynamic_cast<const rooms::RoomsScreen*>(host.registry().at(host.stack().back().screen).screen.get());
        ASSERT_NE(screen, nullptr);
        places = screen->places();
    }
    ASSERT_EQ(places.size(), rooms::kPlaces);
    const std::uint16_t player = places[kFrom];
    ASSERT_NE(player, rooms::kEmptyPlace);
    ASSERT_NE(player, rooms::kClosedPlace);
    ASSERT_EQ(places[kTo], rooms::kEmptyPlace);
    {
        auto s = run.runner->host().state()->lock();
        ASSERT_TRUE(s->world);
        ASSERT_NE(s->world->players[player].get_at<qz::records::U8>(kRoomByte, "test"), std::uint8_t{kTo / 2});
    }

    const auto [fx, fy] = run.middle(kFrom);
    const auto [tx, ty] = run.middle(kTo);
    ASSERT_EQ(run.play(fmt::format("now drag at {} {} to {} {}\nnow ok\nuntil dialog 345\n", fx, fy, tx, ty)), "");
    auto s = run.runner->host().state()->lock();
    EXPECT_EQ(s->world->players[player].get_at<qz::records::U8>(kRoomByte, "test"), std::uint8_t{kTo / 2});
}

}  // namespace training_rooms_program_test
}  // namespace brenlow_3_1
