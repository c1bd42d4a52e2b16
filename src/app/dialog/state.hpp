// What the dialog presentation keeps between frames: the queued screen events, the pointer's
// held button and rest, the caret, the animation clock, the click sounds, and the nodes and
// picture of the dialog on screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/image.hpp"
#include "engine/renderer.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/host/events.hpp"
#include "qz_screens/host/targets.hpp"

namespace brenlow_3_1::dialog {

// Screen events waiting for the host, each with its click count (1 for events the program makes
// up itself). Emptied once per frame by the dispatch.
struct Pending {
    std::vector<std::pair<qz::UiEvent, std::uint8_t>> events;
};

// The blinking text caret of the focused edit field.
struct Caret {
    float timer = 0.0f;
    bool visible = false;
};

// The clock of the classic animations (a frame every 0.2 s).
struct Frames {
    float elapsed = 0.0f;
};

// What the primary mouse button holds between a press and the next release.
struct Held {
    struct Slider {
        std::size_t control = 0;
        float grab = 0.0f;   // classic pixels
        float scale = 1.0f;  // stage pixels per classic pixel of the pressed hotspot
    };
    std::optional<Slider> slider;
    std::optional<qz::ElementRef> drag;  // the element being dragged
    std::optional<qz::UiEvent> press;  // repeated while the button stays down on it
    bool dragging = false;
    std::pair<float, float> grab{};  // classic pixels, where the drag began
    float scale = 1.0f;
    float repeat = 0.0f;  // seconds to the next repeat
};

// Whether the last single press closed an open drop-down (chose one of its rows or only closed
// it). The further presses of the same quick series (a double click) then go nowhere: they
// would land on what lay beneath the list.
struct ClickSeries {
    bool list_closed = false;
};

// The selection that an open drop-down had before the arrow keys moved it. The screen hears of
// the moved selection only when Enter (or a click) takes an item; a list that closes otherwise
// gets its selection back.
struct ComboMark {
    struct Moved {
        std::uint16_t dialog = 0;
        std::size_t control = 0;
        std::optional<std::size_t> before;
    };
    std::optional<Moved> moved;
};

// Where the pointer came to rest and for how long.
struct Resting {
    std::optional<qz::TargetKey> target;
    float time = 0.0f;
};

// The captured still of the screen beneath a window dialog.
struct Underlay {
    std::optional<engine::Image> picture;  // 1920 × 1080 RGBA
    std::uint16_t dialog = 0;
};

struct ClickSounds {
    std::optional<engine::Handle<engine::Sound>> click;  // "sounds/click.wav"
    std::optional<engine::Handle<engine::Sound>> bar;    // "sounds/Leiste16.wav"
};

// The click-target node of one clickable element in one look.
struct Hotspot {
    qz::InteractionTarget target;  // key and rectangle in classic 640 × 480 pixels
    float scale = 2.25f;           // stage pixels per classic pixel along x, in its look
    std::uint16_t dialog = 0;
};

// The look a node belongs to: false classic, true remastered.
struct ForLook {
    bool remastered = false;
};

// The classic layer's drawing state, replaced by every shown dialog.
struct ClassicPicture {
    qz::ClassicSkin skin;
    engine::Handle<engine::ImageAsset> image;
    engine::Handle<engine::Material> material;
    std::uint32_t phase = 0;  // animation phase 0..8 of the last drawing
    std::uint16_t dialog = 0;
};

}  // namespace brenlow_3_1::dialog
