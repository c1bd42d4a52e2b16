/*
 * Wires the window, input, renderer and audio into an App as resources and systems. Each frame
 * pump_window fills Input and passes its messages on; render_frame then compares what it would
 * draw with Graphics::shown and either skips the frame or draws and presents it. drive_audio keeps
 * two records in step: the AudioSink component tells that an entity's sound was started, and
 * AudioOutput::live lets that sound be stopped once the entity is gone. The systems return early
 * when a resource they need is absent.
 */
#include "engine/platform.hpp"

#include <algorithm>

#include "engine/log.hpp"

namespace engine {

Plugin window_plugin(WindowSettings settings) {
    return [settings = std::move(settings)](App& app) {
        std::string error;
        auto window = Window::open(settings, error);
        std::unique_ptr<Renderer> renderer;
        if (window) renderer = Renderer::create(*window, error);
        // The renderer is tried only with an open window, so `error` tells of the step that
        // failed. On failure no resource or system is added, and the replaced runner just returns
        // 1.
        if (!window || !renderer) {
            logger("engine::window")->error("cannot open the window: {}", error);
            app.set_runner([](App&) { return 1; });
            return;
        }
        app.insert_resource(PrimaryWindow{std::move(window)});
        app.insert_resource(Graphics{std::move(renderer), {}});
        app.init_resource<ClearColor>();
        app.init_resource<Camera2d>();
        app.init_resource<Input>();
        app.init_resource<RenderAssets>();
        app.init_resource<DrawList>();
        app.init_resource<FrameOverlays>();
        app.init_resource<ScreenshotRequests>();
        app.add_message<KeyMessage>();
        app.add_message<MouseButtonMessage>();
        app.add_message<WheelMessage>();
        app.add_message<ScreenshotCaptured>();
        app.add_systems(Schedule::PreUpdate, SystemNode(pump_window).named("engine::pump_window"));
        app.add_systems(Schedule::PostUpdate, SystemNode(render_frame).named("engine::render_frame"));
    };
}

void pump_window(SystemContext& cx) {
    auto* window = cx.res_mut<PrimaryWindow>();
    auto* input = cx.res_mut<Input>();
    if (window == nullptr || window->window == nullptr || input == nullptr) return;
    window->window->pump(*input);
    // Messages go out grouped by kind, so the order between a key press and a click of the same
    // frame is not kept.
    for (const KeyMessage& m : input->key_messages) cx.write(m);
    for (const MouseButtonMessage& m : input->button_messages) cx.write(m);
    for (const WheelMessage& m : input->wheel_messages) cx.write(m);
    if (input->quit_requested) {
        // Cleared so that the same request does not ask for an exit again next frame.
        input->quit_requested = false;
        cx.exit(0);
    }
}

void render_frame(SystemContext& cx) {
    auto* graphics = cx.res_mut<Graphics>();
    auto* list = cx.res_mut<DrawList>();
    auto* assets = cx.res_mut<RenderAssets>();
    if (graphics == nullptr || graphics->renderer == nullptr || list == nullptr || assets == nullptr) return;
    Renderer& r = *graphics->renderer;
    const auto* clear_res = cx.res<ClearColor>();
    const auto* camera_res = cx.res<Camera2d>();
    const Color clear = clear_res != nullptr ? clear_res->color : Color{};
    const Camera2d camera = camera_res != nullptr ? *camera_res : Camera2d{};
    const auto* window = cx.res<PrimaryWindow>();
    const PixelSize size = window != nullptr && window->window != nullptr ? window->window->physical_size() : PixelSize{};

    // Every overlay readies its frame, whether or not the frame is drawn.
    bool overlays_changed = false;
    if (auto* overlays = cx.res_mut<FrameOverlays>()) {
        for (auto& o : overlays->overlays)
            if (o.prepare(cx.world(), r, *assets)) overlays_changed = true;
    }
    // Drawing a frame and presenting it costs a software renderer a pass over every pixel of the
    // window even when nothing changed: a frame that would show the window's picture again is
    // left undrawn, and the window keeps showing it. A frame with items in the DrawList (or
    // after one that had some) is always drawn.
    const Graphics::Shown& shown = graphics->shown;
    const auto* input = cx.res<Input>();
    const auto* asked = cx.res<ScreenshotRequests>();
    // Testing shown.had_items forces one more frame after the last item: if frame 1 draws an item
    // and frame 2 has none, frame 2 is still drawn to remove it from the window, and frame 3 can
    // be skipped.
    const bool same = shown.valid && !overlays_changed && list->items.empty() && !shown.had_items &&
                      shown.clear == clear && shown.camera.position == camera.position && shown.size == size &&
                      (input == nullptr || !input->exposed) && (asked == nullptr || asked->pending.empty()) &&
                      !r.has_screenshot_requests();
    if (same) {
        // Skipped frames collect too, so GPU copies of removed assets do not stay around while the
        // picture stands still.
        r.collect(*assets);
        return;
    }
    // Recorded before the list is emptied below; afterwards had_items would come out false for
    // every frame.
    graphics->shown = Graphics::Shown{true, clear, camera, size, !list->items.empty()};

    r.begin_frame(clear, camera);
    for (const DrawList::Item& item : list->items) {
        if (item.material) {
            r.draw(item.rect, item.material, *assets);
        } else {
            r.draw(item.rect, item.inline_material, *assets);
        }
    }
    list->items.clear();
    if (auto* overlays = cx.res_mut<FrameOverlays>()) {
        for (auto& o : overlays->overlays) o.draw(cx.world(), r, *assets);
    }
    if (auto* shots = cx.res_mut<ScreenshotRequests>(); shots != nullptr && !shots->pending.empty()) {
        // Taken after the overlays, so they are in the picture, and before end_frame swaps the
        // buffers. One read serves every pending request.
        const Image picture = r.capture();
        for (const std::uint64_t id : shots->pending) cx.write(ScreenshotCaptured{id, picture});
        shots->pending.clear();
    }
    r.end_frame();
    ++graphics->presented;
    r.collect(*assets);
}

Plugin audio_plugin() {
    return [](App& app) {
        std::string error;
        AudioOutput out;
        out.audio = Audio::open(error);
        // Without a device the resource is still inserted, with an empty `audio`: drive_audio then
        // does nothing and add_wav reports an error.
        if (!out.audio) logger("engine::audio")->warn("no audio output: {}", error);
        app.insert_resource(std::move(out));
        app.init_resource<Assets<Sound>>();
        app.add_systems(Schedule::PostUpdate, SystemNode(drive_audio).named("engine::drive_audio"));
    };
}

void drive_audio(SystemContext& cx) {
    auto* out = cx.res_mut<AudioOutput>();
    if (out == nullptr || out->audio == nullptr) return;
    Audio& audio = *out->audio;
    World& world = cx.world();

    // Sounds of entities that are gone, or whose sink was taken away, stop.
    std::erase_if(out->live, [&](const std::pair<Entity, Playback>& entry) {
        const AudioSink* sink = world.get<AudioSink>(entry.first);
        // Channel and serial must both match, so an entry whose entity has meanwhile been given
        // another playback is stopped as well.
        const bool owned = world.alive(entry.first) && sink != nullptr && sink->playback.channel == entry.second.channel &&
                           sink->playback.serial == entry.second.serial;
        if (!owned) audio.stop(entry.second);
        return !owned;
    });

    const auto* sounds = cx.res<Assets<Sound>>();
    for (const Entity e : world.with<AudioPlayer>()) {
        const AudioPlayer* player = world.get<AudioPlayer>(e);
        // The sink keeps a started entity from being played a second time. An entity that has its
        // player but no sink counts as new and is started, even if it played before.
        if (const AudioSink* sink = world.get<AudioSink>(e)) {
            if (player->despawn_at_end && audio.finished(sink->playback)) cx.commands().despawn(e);
            continue;
        }
        const Sound* sound = sounds != nullptr ? sounds->get(player->sound) : nullptr;
        if (sound == nullptr) continue;  // not (yet) there; tried again next frame
        const Playback p = audio.play(*sound, player->settings);
        // Without a playback no sink is added, so the entity is tried again next frame.
        if (!p) continue;
        world.insert(e, AudioSink{p});
        // This copy outlives the entity's components; the clean-up above needs it to stop the
        // sound of a despawned entity.
        out->live.emplace_back(e, p);
    }
}

// Decoding goes through the open audio output, so a sound cannot be loaded without a device. The
// asset store is created here if the world has none yet.
std::optional<Handle<Sound>> add_wav(World& world, std::span<const std::uint8_t> wav, std::string& error) {
    auto* out = world.resource_mut<AudioOutput>();
    if (out == nullptr || out->audio == nullptr) {
        error = "no audio output";
        return std::nullopt;
    }
    auto sound = out->audio->load_wav(wav, error);
    if (!sound) return std::nullopt;
    auto* sounds = world.resource_mut<Assets<Sound>>();
    if (sounds == nullptr) {
        world.insert_resource(Assets<Sound>{});
        sounds = world.resource_mut<Assets<Sound>>();
    }
    return sounds->add(std::move(*sound));
}

}  // namespace engine
