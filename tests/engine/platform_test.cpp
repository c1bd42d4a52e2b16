// The window and audio plugins inside the application framework.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "engine/platform.hpp"

namespace {

using namespace std::chrono_literals;
using engine::App;
using engine::Schedule;
using engine::SystemContext;

// The state field stays zero, so the event type alone tells a press from a release.
void push_key(Uint32 type, SDL_Keycode sym, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

// Resource that the Update system fills during the frames and the test reads afterwards. Zero in
// asked means that no screenshot was requested yet.
struct Seen {
    std::vector<engine::KeyMessage> keys;
    std::vector<engine::WheelMessage> wheels;
    bool f9_fresh = false;
    std::optional<engine::ScreenshotCaptured> shot;
    std::uint64_t asked = 0;
};

TEST(WindowPlugin, InputArrivesAsMessagesAndTheDrawListIsShown) {
    engine::WindowSettings settings;
    settings.title = "plugin test";
    settings.width = 320;
    settings.height = 200;
    App app;
    app.add_plugins(engine::window_plugin(settings));
    if (app.world().resource<engine::PrimaryWindow>() == nullptr) GTEST_SKIP() << "no window";
    // Events left over from opening the window would otherwise mix with the ones pushed below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    app.insert_resource(Seen{});
    app.insert_resource(engine::ClearColor{engine::Color{0, 0, 1, 1}});
    app.add_systems(Schedule::Update, [](SystemContext& cx) {
        Seen& seen = *cx.res_mut<Seen>();
        for (auto& m : cx.read<engine::KeyMessage>()) seen.keys.push_back(m);
        for (auto& m : cx.read<engine::WheelMessage>()) seen.wheels.push_back(m);
        seen.f9_fresh = seen.f9_fresh || cx.res<engine::Input>()->keys.just_pressed(engine::PhysicalKey::F9);
        for (auto& m : cx.read<engine::ScreenshotCaptured>()) {
            // Only the capture that answers the system's own request is kept.
            if (m.request == seen.asked) seen.shot = m;
        }
        // The draw list is emptied once a frame is shown, so the rectangle has to be added again
        // in every update.
        cx.res_mut<engine::DrawList>()->draw(engine::Rect{10, 10, 20, 20},
                                             engine::Material{{}, engine::Color{1, 0, 0, 1}, {}});
        // Asks once, in the first frame, and remembers the number to recognise the answer by.
        if (seen.asked == 0) seen.asked = cx.res_mut<engine::ScreenshotRequests>()->request();
    });

    push_key(SDL_KEYDOWN, SDLK_F9, SDL_SCANCODE_F9);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise amount is filled in; the whole-number field stays 0.
    wheel.wheel.preciseY = -1.0f;
    SDL_PushEvent(&wheel);
    app.update();
    app.update();  // the capture of frame 1 is read in frame 2

    const Seen& seen = *app.world().resource<Seen>();
    ASSERT_EQ(seen.keys.size(), 1u);
    EXPECT_EQ(seen.keys[0].physical, engine::PhysicalKey::F9);
    ASSERT_EQ(seen.wheels.size(), 1u);
    EXPECT_EQ(seen.wheels[0].y, -1.0f);
    EXPECT_TRUE(seen.f9_fresh);
    ASSERT_TRUE(seen.shot.has_value());
    EXPECT_EQ(seen.shot->picture.width, 320u);
    // (15, 15) lies inside the red rectangle and (100, 100) outside it, where the blue clear
    // colour shows.
    EXPECT_EQ(seen.shot->picture.pixel(15, 15), (engine::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(seen.shot->picture.pixel(100, 100), (engine::Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(app.world().resource<engine::DrawList>()->items.empty());

    // Closing the window ends the frame loop with code 0.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit event is already queued, so run returns instead of looping on.
    EXPECT_EQ(app.run(), 0);
}

// A frame that would show what the window shows already is neither drawn nor presented; a change
// of any input of the frame draws the next one again. After a frame with DrawList items the
// next frame is drawn too (the items are gone from it).
TEST(WindowPlugin, OnlyAFrameThatShowsSomethingNewIsDrawn) {
    engine::WindowSettings settings;
    settings.title = "idle frames test";
    settings.width = 160;
    settings.height = 100;
    App app;
    app.add_plugins(engine::window_plugin(settings));
    if (app.world().resource<engine::PrimaryWindow>() == nullptr) GTEST_SKIP() << "no window";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::World& w = app.world();
    // Reads the counter of presented frames afresh at each call.
    auto presented = [&] { return w.resource<engine::Graphics>()->presented; };
    // The window's own events of its first frames (shown, exposed) are past.
    for (int i = 0; i < 3; ++i) app.update();
    const std::uint64_t idle = presented();
    for (int i = 0; i < 3; ++i) app.update();
    EXPECT_EQ(presented(), idle) << "idle frames";

    // One way to make the next frame differ, with the number of frames it should cost.
    struct Change {
        const char* name;
        void (*apply)(App&);
        std::uint64_t drawn;  // frames drawn by the two frames after the change
    };
    // A changed setting costs one frame, since the following one shows the same again. Draw list
    // items cost two: one frame to show them and one to show the window without them.
    const Change changes[] = {
        {"clear colour", [](App& a) { a.world().resource_mut<engine::ClearColor>()->color = {1, 0, 0, 1}; }, 1},
        {"camera", [](App& a) { a.world().resource_mut<engine::Camera2d>()->position = {5, 5}; }, 1},
        {"window exposed",
         [](App& a) {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             // The event names the real window, as one sent by the system would.
             e.window.windowID = SDL_GetWindowID(a.world().resource<engine::PrimaryWindow>()->window->sdl_window());
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             SDL_PushEvent(&e);
         },
         1},
        {"screenshot", [](App& a) { a.world().resource_mut<engine::ScreenshotRequests>()->request(); }, 1},
        {"draw list",
         [](App& a) {
             a.world().resource_mut<engine::DrawList>()->draw(engine::Rect{1, 1, 4, 4}, engine::Material{});
         },
         2},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const std::uint64_t before = presented();
        c.apply(app);
        app.update();
        app.update();
        EXPECT_EQ(presented(), before + c.drawn);
        // A third update must present nothing, which shows that a change does not keep the window
        // drawing.
        app.update();
        EXPECT_EQ(presented(), before + c.drawn) << "the frame after";
    }
}

TEST(WindowPlugin, AWindowThatCannotOpenEndsTheRunWithCode1) {
    engine::WindowSettings settings;
    // A width of zero makes opening fail. The plugin then leaves the PrimaryWindow resource out,
    // and run reports the failure through its exit code.
    settings.width = 0;
    App app;
    app.add_plugins(engine::window_plugin(settings));
    EXPECT_EQ(app.world().resource<engine::PrimaryWindow>(), nullptr);
    EXPECT_EQ(app.run(), 1);
}

std::vector<std::uint8_t> silence_wav(double seconds) {
    const auto frames = static_cast<std::uint32_t>(44100 * seconds);
    std::vector<std::uint8_t> w;
    // WAV numbers are little-endian; shifting out byte by byte gives that order on any machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(static_cast<std::uint8_t>(v));
        w.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    w.insert(w.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of remaining header plus
    // two bytes per frame.
    u32(36 + frames * 2);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    // Bytes per second: 44100 frames of 2 bytes each. The block size and the bits per sample below
    // must agree with it.
    u32(88200);
    u16(2);
    u16(16);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    u32(frames * 2);
    w.resize(w.size() + frames * 2, 0);
    return w;
}

TEST(AudioPlugin, PlayersStartEndAndStopWithTheirEntities) {
    App app;
    app.add_plugins(engine::audio_plugin());
    if (app.world().resource<engine::AudioOutput>()->audio == nullptr) GTEST_SKIP() << "no audio";
    std::string error;
    const auto sound = engine::add_wav(app.world(), silence_wav(0.1), error);
    ASSERT_TRUE(sound) << error;

    engine::World& w = app.world();
    const engine::Entity once = w.spawn();
    // Plays once at full volume; the last flag makes the entity disappear when its sound ends. The
    // second player loops and has the flag off.
    w.insert(once, engine::AudioPlayer{*sound, {false, 1.0f}, true});
    const engine::Entity loop = w.spawn();
    w.insert(loop, engine::AudioPlayer{*sound, {true, 0.6f}, false});
    app.update();
    // Spawning alone starts nothing: the sinks appear during an update.
    ASSERT_NE(w.get<engine::AudioSink>(once), nullptr);
    ASSERT_NE(w.get<engine::AudioSink>(loop), nullptr);
    // Kept as a copy, because the sink goes away with its entity while the test still asks about
    // this playback at the end.
    const engine::Playback looping = w.get<engine::AudioSink>(loop)->playback;
    engine::Audio& audio = *w.resource<engine::AudioOutput>()->audio;
    // 0.6 * 128 = 76.8 is not a whole step, so one step of difference is allowed.
    EXPECT_NEAR(audio.volume(looping).value_or(0.0f), 0.6f, 1.0f / 128);  // the mixer has 128 steps

    // The sound that plays once ends and takes its entity with it; the loop goes on.
    const auto end = std::chrono::steady_clock::now() + 3s;
    // The end of a sound is noticed in an update, so the loop keeps updating while real time
    // passes. The deadline of 3 seconds turns a missed ending into a failure instead of a hang.
    while (w.alive(once) && std::chrono::steady_clock::now() < end) {
        app.update();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(w.alive(once));
    EXPECT_FALSE(audio.finished(looping));

    // Despawning the looping entity stops its sound.
    w.despawn(loop);
    // The sound is stopped by the update after the despawn, so the check has to wait for it.
    app.update();
    EXPECT_TRUE(audio.finished(looping));
}

}  // namespace
