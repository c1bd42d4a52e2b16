// The platform plugins: they put the window with its input and renderer, and the audio output,
// into the application framework.
//
// window_plugin, each frame:
//   PreUpdate   pump_window: SDL events into the `Input` resource and the messages KeyMessage,
//               MouseButtonMessage and WheelMessage; a close request writes AppExit (code 0).
//   PostUpdate  render_frame: clears with `ClearColor`, draws the `DrawList` in order through the
//               `Camera2d`, then the `FrameOverlays`, answers `ScreenshotRequests` with ScreenshotCaptured messages (read
//               them from the next frame on), shows the frame and empties the list. A frame that
//               would show what the window already shows (no DrawList now or in the frame shown,
//               the same clear colour, camera and size, no overlay changed, no screenshot asked
//               for, the window not exposed) is neither drawn nor presented: the window keeps
//               its picture, and the frame costs only the overlays' preparation.
// The frame loop is the framework's own (update until an exit is requested). When the window
// cannot be opened the error is logged and run() returns 1.
//
// audio_plugin: an entity with an `AudioPlayer` starts playing in the PostUpdate of the frame it
// appears in and gets an `AudioSink` with its playback; a sound whose entity is despawned (or
// loses its sink) stops; a finished sound's entity is despawned when its player asks for it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/app.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/image.hpp"
#include "engine/input.hpp"
#include "engine/renderer.hpp"
#include "engine/window.hpp"

namespace engine {

// ---- window, input and renderer ----

struct PrimaryWindow {
    std::unique_ptr<Window> window;
};

struct Graphics {
    std::unique_ptr<Renderer> renderer;
    // What the window shows: the frame last drawn and presented. A frame that would draw the
    // same picture again is not drawn (see render_frame).
    struct Shown {
        bool valid = false;
        Color clear;
        Camera2d camera;
        PixelSize size;
        bool had_items = false;
    } shown;
    std::uint64_t presented = 0;  // frames drawn and presented so far
};

struct ClearColor {
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
};

// What to draw this frame, back to front. Emptied after every frame.
struct DrawList {
    struct Item {
        Rect rect;
        Handle<Material> material;  // when set, used instead of `inline_material`
        Material inline_material;
    };
    std::vector<Item> items;

    void draw(const Rect& rect, Handle<Material> material) { items.push_back(Item{rect, material, {}}); }
    void draw(const Rect& rect, const Material& material) { items.push_back(Item{rect, {}, material}); }
};

// Drawing of other modules (such as the UI), in the order added. Every frame render_frame calls
// each overlay's `prepare` first (it readies the overlay's frame and tells whether the overlay
// would now look different from the frame the window shows); when the frame is drawn, `draw`
// follows after the DrawList and before the screenshots are taken.
struct FrameOverlays {
    struct Overlay {
        std::function<bool(World&, Renderer&, RenderAssets&)> prepare;
        std::function<void(World&, Renderer&, RenderAssets&)> draw;
    };
    std::vector<Overlay> overlays;
};

// Screenshot requests of this frame; each is answered by a ScreenshotCaptured message with the
// same number once the frame has been drawn.
struct ScreenshotRequests {
    std::uint64_t next = 1;
    std::vector<std::uint64_t> pending;

    std::uint64_t request() {
        pending.push_back(next);
        return next++;
    }
};

struct ScreenshotCaptured {
    std::uint64_t request = 0;
    Image picture;  // the whole window, rows top first, opaque
};

Plugin window_plugin(WindowSettings settings);

// The systems of the plugin, for programs that schedule them themselves.
void pump_window(SystemContext& cx);
void render_frame(SystemContext& cx);

// ---- audio ----

// The audio output; `audio` is empty when no device could be opened (nothing then plays).
struct AudioOutput {
    std::unique_ptr<Audio> audio;
    // Which entity plays what, to stop the sounds of entities that are gone.
    std::vector<std::pair<Entity, Playback>> live;
};

struct AudioPlayer {
    Handle<Sound> sound;
    PlaySettings settings;
    bool despawn_at_end = false;
};

// Added by the audio system once the sound plays.
struct AudioSink {
    Playback playback;
};

Plugin audio_plugin();
void drive_audio(SystemContext& cx);

// Decodes a WAV file into the `Assets<Sound>` resource; empty with `error` set when there is no
// audio output or the bytes are not a WAV file the mixer can read.
std::optional<Handle<Sound>> add_wav(World& world, std::span<const std::uint8_t> wav, std::string& error);

}  // namespace engine
