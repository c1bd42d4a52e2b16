/*
 * Plays the intro video as a stack of three pictures whose contents are replaced while their
 * handles stay the same. start_intro reads the file, decodes frame 0 at once and inserts the Intro
 * resource, which the other systems share and without which play_intro and drop_intro do nothing.
 * play_intro then turns the clock into a frame number, shows a finished decode and starts the next
 * one on the task pool. The end of the video, a key or click and a failed start all lead to the
 * starting screen, and drop_intro frees the assets on the way out.
 */
#include "app/intro.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "app/dialog/show.hpp"
#include "app/look.hpp"
#include "app/screen.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/ui/node.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/pictures.hpp"

namespace brenlow_3_1::intro {
namespace {

namespace ui = engine::ui;

auto log() { return engine::logger("brenlow_3_1::intro"); }

using engine::render_assets;

// Spans the full stage height at the given left edge and width, in stage pixels. As a child of the
// stage, the node goes when the stage does.
engine::Entity spawn_picture(engine::World& world, engine::Entity stage, float left, float width,
                             engine::Handle<engine::ImageAsset> image, engine::Color tint) {
    const engine::Entity e = world.spawn();
    ui::Node node;
    node.position = ui::Position::Absolute;
    node.left = ui::Val::px(left);
    node.top = ui::Val::px(0.0f);
    node.width = ui::Val::px(width);
    node.height = ui::Val::px(1080.0f);
    world.insert(e, node);
    world.insert(e, ui::UiImage{image, tint});
    world.set_parent(e, stage);
    return e;
}

// Keeps the handle and changes only the picture behind it, so the nodes and the material that
// refer to it need no update. A handle that no longer resolves is ignored.
void replace_image(engine::RenderAssets& assets, engine::Handle<engine::ImageAsset> handle, engine::Image picture) {
    if (auto* asset = assets.images.get(handle)) asset->replace(std::move(picture));
}

// The new pictures under the intro's handles.
void show_pictures(engine::RenderAssets& assets, const Intro& intro, FramePictures set) {
    replace_image(assets, intro.picture, std::move(set.picture));
    // The material is touched so that the renderer binds the new texture.
    if (auto* material = assets.materials.get(intro.material)) material->texture = intro.picture;
    replace_image(assets, intro.feathered, std::move(set.feathered));
    replace_image(assets, intro.thumbnail, std::move(set.thumbnail));
}

}  // namespace

// The size check keeps every later frame the same size as the first, for which the textures were
// made.
qz::Result<engine::Image> decode_frame(const qz::sks::SkVideo& video, std::size_t k) {
    auto decoded = qz::pictures::decode_jpeg_or_fallback(video.frame(k));
    if (!decoded) return std::move(decoded).error();
    if (decoded->width != video.width || decoded->height != video.height)
        return qz::invalid_data(
            fmt::format("frame is {}×{}, not {}×{}", decoded->width, decoded->height, video.width, video.height));
    return engine::Image{decoded->width, decoded->height, std::move(decoded->pixels)};
}

FramePictures frame_pictures(engine::Image picture) {
    FramePictures set;
    // Both derived pictures are made before the original is moved into the set; moving it first
    // would leave them an emptied source.
    set.feathered = look::feather_edges(picture);
    set.thumbnail = engine::resize(picture, 16, 9, engine::Filter::Triangle);
    set.picture = std::move(picture);
    return set;
}

std::uint64_t frame_at(std::uint32_t frames_per_second, double t) {
    const double k = std::floor(static_cast<double>(frames_per_second) * t);
    // Written as a negated comparison because every comparison with NaN is false, so NaN also
    // yields 0. At 10 frames per second, t = 1.26 gives floor(12.6) = 12.
    if (!(k > 0.0)) return 0;  // negative, zero or not a number
    // 2^64 as a double; everything from there on saturates.
    if (k >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(k);
}

void start_intro(engine::SystemContext& cx) {
    const auto* dir = cx.res<GameDir>();
    const std::filesystem::path game_dir = dir != nullptr ? dir->path : std::filesystem::path{};
    // Found as the installation names it, in whatever case.
    const auto found = qz::game::find_path(game_dir, kVideoFile);
    const std::filesystem::path path = found ? *found : game_dir / "videos" / "Intro.sks";
    // Each failure that uses this comes before the Intro resource is inserted, so there is nothing
    // to undo: it logs the reason and asks for the next screen.
    auto skip = [&](const std::string& error) {
        log()->warn("{}: {}; skipping the intro", path.string(), error);
        cx.set_next_state(Screen::starting());
    };
    if (!found) return skip(found.error().message);

    // Read here and parsed from memory: the warning names the file once, before the reader's text.
    auto bytes = qz::files::read_file(path);
    if (!bytes) return skip(bytes.error().message);
    auto video = qz::sks::SkVideo::parse(std::move(*bytes));
    if (!video) return skip(video.error().message);
    // Decoded here rather than on the pool, so that the intro has a picture from its first frame
    // and a video whose first frame is broken is skipped before anything is spawned.
    auto first = decode_frame(*video, 0);
    if (!first) return skip(first.error().message);

    engine::World& world = cx.world();
    FramePictures set = frame_pictures(std::move(*first));
    auto& assets = render_assets(world);
    const auto picture = assets.images.add(engine::make_image(std::move(set.picture), look::kLinearClamp));
    const auto feathered = assets.images.add(engine::make_image(std::move(set.feathered), look::kLinearClamp));
    const auto thumbnail = assets.images.add(engine::make_image(std::move(set.thumbnail), look::kLinearClamp));

    const engine::Entity stage = dialog::spawn_stage(world, Screen::intro());
    // The 16 × 9 thumbnail is stretched over the whole stage and dimmed to 55 %. The feathered
    // picture covers 240 to 1680 (240 + 1440) in front of it, and the classic layer is spawned
    // last.
    spawn_picture(world, stage, 0.0f, 1920.0f, thumbnail, engine::Color{0.55f, 0.55f, 0.55f, 1.0f});
    spawn_picture(world, stage, 240.0f, 1440.0f, feathered, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    const auto material = look::spawn_classic_layer(world, stage, picture);

    // Without an audio output the intro still plays, on the frame clock alone.
    std::string error;
    engine::Handle<engine::Sound> sound;
    if (auto added = engine::add_wav(world, video->audio_wav(), error)) {
        sound = *added;
        const engine::Entity player = world.spawn();
        world.insert(player, Soundtrack{});
        world.insert(player, engine::AudioPlayer{sound, engine::PlaySettings{false, 1.0f}, false});
        // Ties the player to the intro state, so the sound stops being played by this entity
        // however the intro ends.
        world.insert(player, engine::StateScoped<Screen>{Screen::intro()});
    }

    // The video is moved into shared ownership only now, after its sound track has been read from
    // it. The frame number starts at 0 because that frame is already in the pictures.
    world.insert_resource(Intro{std::make_shared<const qz::sks::SkVideo>(std::move(*video)), picture, material,
                                feathered, thumbnail, sound, 0, 0.0, {}});
}

void play_intro(engine::SystemContext& cx) {
    auto* intro = cx.res_mut_unmarked<Intro>();
    if (intro == nullptr) return;
    const auto* time = cx.res<engine::Time>();
    intro->elapsed += time != nullptr ? time->delta : 0.0;

    // The frame clock is the fallback: it holds until the sound's player reports a position, and
    // again whenever none is reported.
    double t = intro->elapsed;
    engine::World& world = cx.world();
    if (const auto* output = cx.res<engine::AudioOutput>(); output != nullptr && output->audio != nullptr) {
        for (const engine::Entity e : world.with<Soundtrack>()) {
            const auto* sink = world.get<engine::AudioSink>(e);
            if (sink == nullptr) continue;
            if (const auto position = output->audio->position(sink->playback)) t = *position;
        }
    }

    const qz::sks::SkVideo& video = *intro->video;
    const std::uint64_t k = frame_at(video.frames_per_second, t);
    // Frames count from 0, so a video of 100 frames at 10 per second ends when t reaches 10.0 and
    // k is 100.
    if (k >= video.frame_count()) {
        cx.set_next_state(Screen::starting());
        return;
    }

    // The frame decoded meanwhile, if it is done.
    if (auto done = intro->decoding.poll()) {
        // Clearing the task makes it invalid, which lets the check further down start the next
        // decode in this same call.
        intro->decoding = {};
        if (!done->pictures) {
            // A frame that fails to decode leaves the previous pictures on screen and playback
            // goes on.
            log()->warn("intro frame {}: {}", done->frame, done->pictures.error().message);
        } else {
            show_pictures(*cx.res_mut<engine::RenderAssets>(), *intro, std::move(*done->pictures));
        }
    }

    // The picture never goes back: when the sound has ended before the pictures, the frame clock
    // can stand a little behind the sound's last position. One frame is decoded at a time; the
    // frames that fall due meanwhile are passed over, as a slow machine skips them.
    if (k <= intro->current || intro->decoding.valid()) return;
    // Recorded when the decode starts, not when it finishes, so a frame that fails is not asked
    // for again. If 5 is being decoded while 6 and 7 fall due, the next one asked for may be 8.
    intro->current = k;
    // The task holds its own reference to the video and returns its pictures by value. It does not
    // touch the world or the assets; play_intro puts the result in place.
    intro->decoding = engine::compute_pool().spawn([video = intro->video, k] {
        auto decoded = decode_frame(*video, static_cast<std::size_t>(k));
        if (!decoded) return DecodedFrame{k, std::move(decoded).error()};
        return DecodedFrame{k, frame_pictures(std::move(*decoded))};
    });
}

void skip_intro(engine::SystemContext& cx) {
    const auto* input = cx.res<engine::Input>();
    if (input == nullptr) return;
    // Looks at fresh presses only. F9 alone does not skip, but another key pressed in the same
    // frame as F9 does.
    bool skip = !input->mouse.fresh.empty();
    for (const engine::PhysicalKey key : input->keys.fresh)
        if (key != engine::PhysicalKey::F9) skip = true;
    if (skip) cx.set_next_state(Screen::starting());
}

void drop_intro(engine::SystemContext& cx) {
    engine::World& world = cx.world();
    const auto* intro = world.resource<Intro>();
    if (intro == nullptr) return;
    // The pictures and the sound belong to the intro alone: its nodes and its player go with the
    // state.
    if (auto* assets = world.resource_mut<engine::RenderAssets>()) {
        for (const auto image : {intro->picture, intro->feathered, intro->thumbnail}) assets->images.remove(image);
        assets->materials.remove(intro->material);
    }
    if (auto* sounds = world.resource_mut<engine::Assets<engine::Sound>>(); sounds != nullptr && intro->sound)
        sounds->remove(intro->sound);
    // Removed last, because the pointer used above refers into this resource and would dangle.
    world.remove_resource<Intro>();
}

void plugin(engine::App& app) {
    app.add_on_enter(Screen::intro(), engine::SystemNode(start_intro).named("intro::start_intro"));
    app.add_systems(engine::Schedule::Update,
                    engine::group({engine::SystemNode(play_intro).named("intro::play_intro"),
                                   engine::SystemNode(skip_intro).named("intro::skip_intro")})
                        .run_if(engine::in_state(Screen::intro())));
    // Cleanup hangs on leaving the state, so the end of the video, a skip and a failed start share
    // it.
    app.add_on_exit(Screen::intro(), engine::SystemNode(drop_intro).named("intro::drop_intro"));
}

}  // namespace brenlow_3_1::intro
