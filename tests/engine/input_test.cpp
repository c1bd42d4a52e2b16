// Input translation: synthetic SDL events pushed into SDL's queue and pumped into `Input`.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/input.hpp"

namespace {

using engine::Input;
using engine::LogicalKey;
using engine::MouseButton;
using engine::PhysicalKey;

// Fixture with one Input and helpers that queue SDL events by hand. Nothing reaches the Input
// until a test calls pump_events, and each such call stands for one frame, so events queued
// between two calls belong to the same frame.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
        // TearDown runs even when SetUp skips the test, so this flag keeps it from closing a
        // subsystem that never started.
        started_ = true;
        // The queue belongs to the process; leftovers from start-up or an earlier test would add
        // to the message counts.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        if (started_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    static void key(Uint32 type, SDL_Keycode sym, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        // SDL returns 1 only if the event was queued; 0 means a filter dropped it and a negative
        // value is an error. A failed ASSERT leaves just this helper, so the test goes on but is
        // marked as failed.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copying at most one byte less than the buffer keeps the final zero of the cleared event,
        // so longer text is cut but stays terminated.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void button(Uint32 type, Uint8 b, int x, int y, Uint8 clicks) {
        SDL_Event e{};
        e.type = type;
        e.button.button = b;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void wheel(float x, float y, bool flipped = false) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseX = x;
        e.wheel.preciseY = y;
        // The whole-number fields lose the fraction, -2.5 becoming -2, so a test that expects -2.5
        // shows that the precise fields are the ones read.
        e.wheel.x = static_cast<Sint32>(x);
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void window_event(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    Input input;
    bool started_ = false;
};

TEST_F(InputTest, KeyPressCarriesTheTextItTyped) {
    key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_Q);  // an AZERTY 'a' sits where QWERTY has Q
    text("a");
    key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_Q);
    key(SDL_KEYDOWN, SDLK_TAB, SDL_SCANCODE_TAB);
    text("\xC3\xA4");
    engine::pump_events(input);

    // Five events make three messages, because each text joins the key press queued right before
    // it.
    ASSERT_EQ(input.key_messages.size(), 3u);
    const auto& m = input.key_messages;
    EXPECT_EQ(m[0].logical, static_cast<LogicalKey>(SDLK_a));
    EXPECT_EQ(m[0].physical, static_cast<PhysicalKey>(SDL_SCANCODE_Q));
    EXPECT_TRUE(m[0].pressed);
    EXPECT_EQ(m[0].text, "a");
    EXPECT_FALSE(m[1].pressed);
    EXPECT_EQ(m[1].text, "");
    EXPECT_EQ(m[2].logical, LogicalKey::Tab);
    // The Tab press typed nothing, so the following text is joined to it: SDL sends a key's
    // text right after the key. A text after a release is a message of its own.
    EXPECT_EQ(m[2].text, "\xC3\xA4");
}

TEST_F(InputTest, TextAfterAReleaseIsAMessageOfItsOwn) {
    key(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B);
    key(SDL_KEYUP, SDLK_b, SDL_SCANCODE_B);
    text("x");
    engine::pump_events(input);
    ASSERT_EQ(input.key_messages.size(), 3u);
    // No key can be named for this text, yet it counts as pressed, so code that handles typing on
    // presses still receives it.
    EXPECT_EQ(input.key_messages[2].logical, LogicalKey::Unknown);
    EXPECT_EQ(input.key_messages[2].text, "x");
    EXPECT_TRUE(input.key_messages[2].pressed);
}

TEST_F(InputTest, PhysicalKeyStateAcrossFrames) {
    key(SDL_KEYDOWN, SDLK_DOWN, SDL_SCANCODE_DOWN);
    engine::pump_events(input);
    EXPECT_TRUE(input.keys.pressed(PhysicalKey::Down));
    EXPECT_TRUE(input.keys.just_pressed(PhysicalKey::Down));

    // Held with key repeats: still pressed, not newly pressed again.
    key(SDL_KEYDOWN, SDLK_DOWN, SDL_SCANCODE_DOWN, true);
    // Each pump begins a new frame: it drops the previous messages and the just-pressed marks but
    // keeps the held state.
    engine::pump_events(input);
    EXPECT_TRUE(input.keys.pressed(PhysicalKey::Down));
    EXPECT_FALSE(input.keys.just_pressed(PhysicalKey::Down));
    ASSERT_EQ(input.key_messages.size(), 1u);
    EXPECT_TRUE(input.key_messages[0].repeat);

    key(SDL_KEYUP, SDLK_DOWN, SDL_SCANCODE_DOWN);
    engine::pump_events(input);
    EXPECT_FALSE(input.keys.pressed(PhysicalKey::Down));
    EXPECT_TRUE(input.keys.just_released(PhysicalKey::Down));

    // A pump with an empty queue still has to clear the release mark and the messages.
    engine::pump_events(input);
    EXPECT_FALSE(input.keys.just_released(PhysicalKey::Down));
    EXPECT_TRUE(input.key_messages.empty());
}

TEST_F(InputTest, PressAndReleaseInOneFrame) {
    key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
    key(SDL_KEYDOWN, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
    engine::pump_events(input);
    // Both edges must survive although the key is up again by the end of the frame; comparing only
    // the state before and after would miss the tap.
    EXPECT_TRUE(input.keys.just_pressed(PhysicalKey::Enter));
    EXPECT_TRUE(input.keys.just_released(PhysicalKey::Enter));
    EXPECT_FALSE(input.keys.pressed(PhysicalKey::Enter));
    // The keypad's Enter is another physical key.
    EXPECT_TRUE(input.keys.just_pressed(PhysicalKey::KeypadEnter));
}

TEST_F(InputTest, MouseButtonsCursorAndClickCount) {
    motion(10, 20);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 11, 21, 1);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21, 1);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 11, 21, 2);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 12, 22, 1);
    engine::pump_events(input);

    ASSERT_EQ(input.button_messages.size(), 4u);
    EXPECT_EQ(input.button_messages[2].clicks, 2);
    EXPECT_EQ(input.button_messages[3].button, MouseButton::Right);
    EXPECT_FALSE(input.button_messages[1].pressed);
    // Left went down, up and down again, so the last event decides that it is held.
    EXPECT_TRUE(input.mouse.pressed(MouseButton::Left));
    EXPECT_TRUE(input.mouse.just_pressed(MouseButton::Right));
    ASSERT_TRUE(input.cursor.has_value());
    // The cursor is at the position of the last button event, not at the (10, 20) of the only
    // motion event, so button events move it too.
    EXPECT_EQ(*input.cursor, (engine::Vec2{12.0f, 22.0f}));

    // Once the pointer leaves the window there is no position at all, rather than a stale one.
    window_event(SDL_WINDOWEVENT_LEAVE);
    engine::pump_events(input);
    EXPECT_FALSE(input.cursor.has_value());
    EXPECT_TRUE(input.button_messages.empty());
}

TEST_F(InputTest, WheelMessagesKeepTheirAmountsAndDirection) {
    struct Case {
        float x, y;
        bool flipped;
        float want_x, want_y;
    };
    const Case cases[] = {
        {0.0f, 1.0f, false, 0.0f, 1.0f},
        {0.0f, -2.5f, false, 0.0f, -2.5f},
        {1.0f, 0.0f, false, 1.0f, 0.0f},   // purely horizontal
        {0.0f, 1.0f, true, 0.0f, -1.0f},   // "natural" scrolling reported flipped
    };
    // All four turns are queued for one frame and must arrive as four messages in order. Adding
    // them up would lose the single steps. A flipped event has its sign reversed.
    for (const Case& c : cases) wheel(c.x, c.y, c.flipped);
    engine::pump_events(input);
    ASSERT_EQ(input.wheel_messages.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(input.wheel_messages[i].x, cases[i].want_x) << i;
        EXPECT_EQ(input.wheel_messages[i].y, cases[i].want_y) << i;
    }
}

TEST_F(InputTest, QuitAndWindowClose) {
    window_event(SDL_WINDOWEVENT_CLOSE);
    engine::pump_events(input);
    // Closing the window raises the same flag as a request to quit, without an SDL_QUIT event
    // being pushed here.
    EXPECT_TRUE(input.quit_requested);
}

}  // namespace
