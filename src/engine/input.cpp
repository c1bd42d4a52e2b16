/*
 * Turns SDL events into two views of the input: lists of messages in arrival order, and the key
 * and mouse state updated through press and release. pump_events drives a frame by resetting the
 * per-frame data and then feeding each waiting event to handle. The flag text_target_ links
 * consecutive calls of handle, so events must be passed in the order SDL delivers them.
 */
#include "engine/input.hpp"

namespace engine {

namespace {

std::optional<MouseButton> mouse_button(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_X1: return MouseButton::Back;
        case SDL_BUTTON_X2: return MouseButton::Forward;
        // Buttons beyond these five have no counterpart, and handle ignores their events entirely.
        default: return std::nullopt;
    }
}

}  // namespace

// Clears what belongs to one frame. cursor and quit_requested are left alone, so the pointer
// position carries over and a quit request stays set.
void Input::next_frame() {
    keys.next_frame();
    mouse.next_frame();
    key_messages.clear();
    button_messages.clear();
    wheel_messages.clear();
    exposed = false;
    text_target_ = false;
}

void Input::handle(const SDL_Event& event) {
    // SDL delivers the text of a key press as a separate event right after the press; it is
    // joined to that press so that one message says which key typed what.
    const bool joins_text = text_target_;
    // Cleared for every event and set again only by a key press, so any event between a press and
    // its text prevents the join.
    text_target_ = false;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            KeyMessage m;
            m.logical = static_cast<LogicalKey>(event.key.keysym.sym);
            m.physical = static_cast<PhysicalKey>(event.key.keysym.scancode);
            m.pressed = down;
            // Repeats of a held key are marked in the message but still go through keys.press
            // below.
            m.repeat = event.key.repeat != 0;
            key_messages.push_back(std::move(m));
            if (down) {
                keys.press(static_cast<PhysicalKey>(event.key.keysym.scancode));
                text_target_ = true;
            } else {
                keys.release(static_cast<PhysicalKey>(event.key.keysym.scancode));
            }
            break;
        }
        case SDL_TEXTINPUT: {
            if (joins_text && !key_messages.empty() && key_messages.back().text.empty()) {
                key_messages.back().text = event.text.text;
            } else {
                // Text that follows no press directly, or a second text after one press, becomes a
                // message of its own.
                KeyMessage m;
                m.text = event.text.text;
                key_messages.push_back(std::move(m));
            }
            break;
        }
        case SDL_MOUSEMOTION:
            cursor = Vec2{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto button = mouse_button(event.button.button);
            if (!button) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            cursor = at;
            button_messages.push_back(MouseButtonMessage{*button, down, event.button.clicks, at});
            if (down) {
                mouse.press(*button);
            } else {
                mouse.release(*button);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            float x = event.wheel.preciseX;
            float y = event.wheel.preciseY;
            // SDL reports a flipped wheel with opposite signs; negating both axes gives one
            // convention for all devices.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                x = -x;
                y = -y;
            }
            wheel_messages.push_back(WheelMessage{x, y});
            break;
        }
        case SDL_WINDOWEVENT:
            // An empty cursor means the pointer is outside the window; the next motion or
            // recognised button event sets it again.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) cursor.reset();
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_requested = true;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    exposed = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_QUIT:
            quit_requested = true;
            break;
        default:
            break;
    }
}

void pump_events(Input& input) {
    // Must come before polling, or it would discard the messages just collected.
    input.next_frame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) input.handle(event);
}

}  // namespace engine
