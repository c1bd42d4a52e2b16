// The intro of the window application: the classic video "videos/Intro.sks" with its sound, in
// both looks. The sound is the clock once it plays, so picture and sound stay together; a slow
// machine skips frames rather than falling behind. Frames after the first are decoded on the
// task pool, one at a time, and shown when done: the frame itself only polls. Any key but the look key, or a click, skips
// it; a video that cannot be played is skipped with a warning.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/image.hpp"
#include "engine/renderer.hpp"
#include "engine/tasks.hpp"
#include "qz_files/result.hpp"
#include "qz_files/sks.hpp"

namespace brenlow_3_1::intro {

// The video, relative to the game directory.
inline constexpr const char* kVideoFile = "videos/Intro.sks";

// The three pictures shown of one frame.
struct FramePictures {
    engine::Image picture;
    engine::Image feathered;
    engine::Image thumbnail;
};

// A frame decoded on the task pool: its number and its pictures, or the decoder's error.
struct DecodedFrame {
    std::uint64_t frame = 0;
    qz::Result<FramePictures> pictures;
};

// Present only while the intro runs.
struct Intro {
    // Shared with the decoding task, which may still run when the intro ends.
    std::shared_ptr<const qz::sks::SkVideo> video;
    engine::Handle<engine::ImageAsset> picture;    // the frame as decoded: the classic layer's texture
    engine::Handle<engine::Material> material;     // its sharp material
    engine::Handle<engine::ImageAsset> feathered;  // with feathered left and right edges
    engine::Handle<engine::ImageAsset> thumbnail;  // 16 × 9, the blurred backdrop
    engine::Handle<engine::Sound> sound;           // the video's sound track
    std::uint64_t current = 0;                     // the frame last asked for (decoding or on screen)
    double elapsed = 0.0;                          // seconds since the intro started
    // The frame being decoded on the task pool; polled once a frame, never waited for.
    engine::Task<DecodedFrame> decoding;
};

// Marks the entity that plays the video's sound.
struct Soundtrack {};

// Frame k of the video as an RGBA picture, or the decoder's error, or "frame is W×H, not W×H"
// when it does not have the video's size.
qz::Result<engine::Image> decode_frame(const qz::sks::SkVideo& video, std::size_t k);

// The picture, its feathered copy and its 16 × 9 thumbnail (triangle filter).
FramePictures frame_pictures(engine::Image picture);

// The frame due at `t` seconds: frame rate × t rounded down (0 for negative t, the largest
// number for values beyond it).
std::uint64_t frame_at(std::uint32_t frames_per_second, double t);

// On entering `Intro` runs start_intro; every frame in `Intro` play_intro and skip_intro; on
// leaving it drop_intro.
void plugin(engine::App& app);

void start_intro(engine::SystemContext& cx);
void play_intro(engine::SystemContext& cx);
void skip_intro(engine::SystemContext& cx);
void drop_intro(engine::SystemContext& cx);

}  // namespace brenlow_3_1::intro
