// The training rooms (407) in the window, under a display (Xvfb with software OpenGL on the test
// machines): a name pressed, moved and let go by SDL mouse events over an empty place moves
// there, and OK writes the player's room. The host serves the program's own screens over the
// demo installation's saved world.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "app/screen.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/training/rooms.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

#include "window_rig.hpp"

namespace brenlow_3_1 {
namespace training_rooms_window_test {

namespace rooms = qz::screens::training::rooms;
using window_rig::push_key;
using window_rig::push_mouse;

struct RoomsWindow : window_rig::DemoWindow {

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.update(1.0 / 60.0);
            if (i > 5) SDL_Delay(2);
        }
    }
    bool run_until(const Screen& wanted) {
        for (int i = 0; i < 600 && screen() != wanted; ++i) frames(1);
        return screen() == wanted;
    }
    // The middle of a control of dialog 407, in window pixels.
    std::pair<float, float> middle(std::uint16_t id) {
        const qz::DialogTemplate& d = *game().dialog(rooms::kDialog);
        const auto& r = d.controls.at(*qz::screen::control_index(d, id)).rect;
        return window_rig::classic_window_point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    const std::vector<std::uint16_t>& places() {
        const qz::ScreenHost& h = host();
        static const std::vector<std::uint16_t> none;
        if (h.stack().empty()) return none;
        const auto* s = dynamic_cast<const rooms::RoomsScreen*>(h.registry().at(h.stack().back().screen).screen.get());
        return s != nullptr ? s->places() : none;
    }
};

TEST(TrainingRoomsWindow, ANameDraggedByTheMouseOntoAnEmptyPlaceMovesAndOkWritesHisRoom) {
    RoomsWindow w;
    if (!w.opened) GTEST_SKIP() << "no window can open here";
    w.frames(1);
    push_key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);  // past the intro
    w.frames(2);
    window_rig::replace_host(w.app, qz::registry::screen_registry(), w.requests, w.answers);
    w.start_demo_game();
    ASSERT_FALSE(w.requests.send(qz::CycleRequest{rooms::kDialog, qz::args::Plain{}}));
    ASSERT_TRUE(w.run_until(Screen::in_dialog(rooms::kDialog)));
    w.frames(20);  // past the opening animation

    constexpr std::size_t kFrom = 0;
    constexpr std::size_t kTo = 38;
    std::vector<std::uint16_t> places = w.places();
    ASSERT_EQ(places.size(), rooms::kPlaces);
    const std::uint16_t player = places[kFrom];
    ASSERT_NE(player, rooms::kEmptyPlace);
    ASSERT_EQ(places[kTo], rooms::kEmptyPlace);

    const auto [fx, fy] = w.middle(rooms::place_control(kFrom));
    const auto [tx, ty] = w.middle(rooms::place_control(kTo));
    push_mouse(SDL_MOUSEMOTION, fx, fy);
    w.frames(2);
    push_mouse(SDL_MOUSEBUTTONDOWN, fx, fy);
    w.frames(2);
    for (int step = 1; step <= 10; ++step) {
        push_mouse(SDL_MOUSEMOTION, fx + (tx - fx) * static_cast<float>(step) / 10, fy + (ty - fy) * static_cast<float>(step) / 10);
        w.frames(1);
    }
    w.frames(2);
    push_mouse(SDL_MOUSEBUTTONUP, tx, ty);
    w.frames(3);
    std::swap(places[kFrom], places[kTo]);
    EXPECT_EQ(w.places(), places);

    const auto [ox, oy] = w.middle(1);  // OK
    push_mouse(SDL_MOUSEMOTION, ox, oy);
    w.frames(2);
    push_mouse(SDL_MOUSEBUTTONDOWN, ox, oy);
    w.frames(1);
    push_mouse(SDL_MOUSEBUTTONUP, ox, oy);
    w.frames(3);
    const auto answer = w.answers.try_receive().value;
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(std::holds_alternative<qz::answer::Done>(*answer));
    auto state = w.host().lock_state();
    EXPECT_EQ(state->world->players[player].get_at<qz::records::U8>(438, "test"), std::uint8_t{kTo / 2});
}

}  // namespace training_rooms_window_test
}  // namespace brenlow_3_1
