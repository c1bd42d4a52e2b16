// Keyboard, text and mouse input of the window, translated from SDL events.
//
// Two kinds of keyboard information are kept apart: the logical key (what the key means in the
// current layout, plus the text it produced) for typing, and the physical key (its place on the
// keyboard) for held and newly pressed state. Everything that arrived in one frame is kept as
// messages until the next frame begins.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/color.hpp"

namespace engine {

// A physical key: the USB HID usage number that SDL calls a scancode. The named values are the
// ones programs ask for by name; any other scancode is a valid value too.
enum class PhysicalKey : std::uint16_t {
    Unknown = SDL_SCANCODE_UNKNOWN,
    A = SDL_SCANCODE_A,
    Z = SDL_SCANCODE_Z,
    Enter = SDL_SCANCODE_RETURN,
    Escape = SDL_SCANCODE_ESCAPE,
    Backspace = SDL_SCANCODE_BACKSPACE,
    Tab = SDL_SCANCODE_TAB,
    Space = SDL_SCANCODE_SPACE,
    F1 = SDL_SCANCODE_F1,
    F9 = SDL_SCANCODE_F9,
    F12 = SDL_SCANCODE_F12,
    Right = SDL_SCANCODE_RIGHT,
    Left = SDL_SCANCODE_LEFT,
    Down = SDL_SCANCODE_DOWN,
    Up = SDL_SCANCODE_UP,
    KeypadEnter = SDL_SCANCODE_KP_ENTER,
};

// A logical key: SDL's key code, which for keys that type a character is that character.
enum class LogicalKey : std::int32_t {
    Unknown = SDLK_UNKNOWN,
    Enter = SDLK_RETURN,
    Escape = SDLK_ESCAPE,
    Backspace = SDLK_BACKSPACE,
    Tab = SDLK_TAB,
    Space = SDLK_SPACE,
    F9 = SDLK_F9,
    Right = SDLK_RIGHT,
    Left = SDLK_LEFT,
    Down = SDLK_DOWN,
    Up = SDLK_UP,
    KeypadEnter = SDLK_KP_ENTER,
};

enum class MouseButton : std::uint8_t { Left, Middle, Right, Back, Forward };

// One key press or release. `text` is what the press typed (UTF-8), empty for keys that type
// nothing and for releases. Text that arrives without a key press before it (an input method)
// comes as a message of its own with the logical key Unknown.
struct KeyMessage {
    LogicalKey logical = LogicalKey::Unknown;
    PhysicalKey physical = PhysicalKey::Unknown;
    bool pressed = true;
    bool repeat = false;
    std::string text;
};

struct MouseButtonMessage {
    MouseButton button = MouseButton::Left;
    bool pressed = true;
    // 1 for a single click, 2 for the second click of a quick series and so on (SDL's
    // multi-click interval decides).
    int clicks = 1;
    Vec2 position;
};

// One wheel movement; y > 0 away from the user. The amounts are SDL's precise values, in
// whatever unit the device reports.
struct WheelMessage {
    float x = 0.0f;
    float y = 0.0f;
};

// Held, newly pressed and newly released state of a set of buttons.
template <typename T>
struct ButtonInput {
    std::set<T> held;
    std::set<T> fresh;     // went down this frame
    std::set<T> released;  // went up this frame

    bool pressed(T b) const { return held.count(b) != 0; }
    bool just_pressed(T b) const { return fresh.count(b) != 0; }
    bool just_released(T b) const { return released.count(b) != 0; }

    void press(T b) {
        if (held.insert(b).second) fresh.insert(b);
    }
    void release(T b) {
        if (held.erase(b) != 0) released.insert(b);
    }
    void next_frame() {
        fresh.clear();
        released.clear();
    }
};

struct Input {
    ButtonInput<PhysicalKey> keys;
    ButtonInput<MouseButton> mouse;
    std::vector<KeyMessage> key_messages;
    std::vector<MouseButtonMessage> button_messages;
    std::vector<WheelMessage> wheel_messages;
    // The pointer in window pixels (as SDL reports it); empty while it is outside the window
    // or before it has moved over it.
    std::optional<Vec2> cursor;
    bool quit_requested = false;
    // The window's picture may have been lost or its size changed this frame (shown, exposed,
    // restored, resized): the frame must be drawn again even when nothing in it changed.
    bool exposed = false;

    // Forgets this frame's messages and fresh/released state; held state and the cursor stay.
    void next_frame();
    // Translates one SDL event; events that are not input are ignored.
    void handle(const SDL_Event& event);

private:
    bool text_target_ = false;  // the last event handled was a key press
};

// Starts a new input frame and moves every SDL event waiting in the queue into `input`. Needs
// SDL's event subsystem (the window starts it).
void pump_events(Input& input);

}  // namespace engine
