// What the window tests share: SDL input pushed as the window would deliver it, and the window
// application opened on a generated installation with its frames on the test's clock.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <utility>

#include "app/pace.hpp"
#include "app/screen.hpp"
#include "app/window_app.hpp"
#include "engine/platform.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/patches.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1::window_rig {

// A left-button motion, press or release at window pixel (x, y); `clicks` counts the presses of a
// quick series (2 for the second press of a double click).
inline void push_mouse(Uint32 type, float x, float y, int clicks = 1) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(x);
        e.motion.y = static_cast<int>(y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = static_cast<Uint8>(clicks);
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
    }
    SDL_PushEvent(&e);
}

inline void push_key(Uint32 type, SDL_Keycode sym, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

// A point of a classic dialog in the classic look, in pixels of the 1600 × 900 window: the window
// shows the 1920 × 1080 stage at 5/6, the dialog on it at x' = 240 + 2.25·x, y' = 2.25·y.
inline std::pair<float, float> classic_window_point(float x, float y) {
    constexpr float stage_scale = 1600.0f / 1920.0f;
    return {stage_scale * (240.0f + 2.25f * x), stage_scale * 2.25f * y};
}

// Loads the installation in `game_dir` and assembles the window application over it; true when
// its window opened. The pacing has its own tests: here frames follow the test's clock, not the
// monitor.
inline bool open_window_app(engine::App& app, const std::filesystem::path& game_dir) {
    auto game = qz::Game::load(game_dir);
    if (!game) {
        ADD_FAILURE() << game.error().message;
        return false;
    }
    qz::patches::patch_dialogs(*game);
    assemble_window_app(app, main_window_settings(), GameDir{game_dir}, std::move(*game));
    if (app.world().resource<engine::PrimaryWindow>() == nullptr) return false;
    app.world().remove_resource<pace::Pace>();
    // The display's own pointer starts in the middle of the screen, over the new window: its
    // enter and motion events can come late on a loaded machine and move the test's cursor off
    // what it points at. Take the pointer off the window and let its events arrive (the warp
    // waits for the display) before the test's own.
    SDL_WarpMouseGlobal(0, 0);
    for (int i = 0; i < 5; ++i) {
        SDL_Delay(10);
        SDL_PumpEvents();
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return true;
}

// Replaces the host that start-up made by one over `registry`, with the game cycle's ends of its
// channels in the test's hands.
inline void replace_host(engine::App& app, qz::ScreenRegistry registry, qz::Sender<qz::CycleRequest>& requests,
                         qz::Receiver<qz::CycleAnswer>& answers) {
    auto [request_tx, request_rx] = qz::make_channel<qz::CycleRequest>();
    auto [answer_tx, answer_rx] = qz::make_channel<qz::CycleAnswer>();
    requests = std::move(request_tx);
    answers = std::move(answer_rx);
    app.world().insert_resource(qz::ScreenHost(std::move(registry), qz::make_shared_state(qz::cycle::new_play_time()),
                                               qz::CycleHostEnds{std::move(request_rx), std::move(answer_tx)}));
}

// The window application of a window test over a generated installation in a scratch folder;
// once `replace_host` has run, the game cycle's ends of the host are the test's.
struct WindowGame {
    qz::testkit::ScratchDir dir;
    std::filesystem::path game_dir = dir.path() / "game";
    engine::App app;
    bool opened = false;
    qz::Sender<qz::CycleRequest> requests;
    qz::Receiver<qz::CycleAnswer> answers;

    Screen screen() { return app.world().resource<engine::State<Screen>>()->current; }
    const qz::Game& game() { return *app.world().resource<qz::Game>(); }
    qz::ScreenHost& host() { return *app.world().resource_mut<qz::ScreenHost>(); }
    // The demo installation's saved world as the running game, on its saved day.
    void start_demo_game() {
        auto state = host().lock_state();
        state->world = qz::testkit::demo_game_world().world();
        state->game = qz::cycle::game_state_from_world(*state->world, *game().base(), 1, 2, qz::default_start_steps());
        state->game->day = qz::testkit::kSavedDay;
    }
};

// The window application opened on a scratch copy of the demo installation.
struct DemoWindow : WindowGame {
    DemoWindow() {
        qz::testkit::write_game_installation(game_dir, qz::testkit::demo_game());
        opened = open_window_app(app, game_dir);
    }
};

}  // namespace brenlow_3_1::window_rig
