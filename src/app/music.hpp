// The music player: the sixteen tracks of "Data/music.cpr", one after another with about seven
// seconds of silence between them, chosen by the mode of "musik.cfg" (off, random, mood,
// playlist) or asked for by the music settings dialog through the shared state. Tracks are
// decoded on the background pool; the frame only polls.
//
// The music draws from its own xorshift generator, never from the game's: a script's record of
// random draws is the same with music on or off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/music_files.hpp"
#include "engine/app.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/tasks.hpp"
#include "qz_files/result.hpp"

namespace brenlow_3_1::music {

// Whether sound effects are on (the switch of "musik.cfg"). The click sounds and the ambient
// loops play when it is on, and also while the resource does not exist.
struct SoundEffects {
    bool on = true;
};

// Marks the entity that plays the current track.
struct Playing {};

using DecodeTask = engine::Task<qz::Result<std::vector<std::uint8_t>>>;

struct MusicState {
    std::optional<std::uint8_t> last;  // the track chosen or asked for last
    std::filesystem::path archive;     // "Data/music.cpr" of the game directory
    // Its masks, found by the first track decoded and shared by the decoding tasks.
    std::shared_ptr<MusicMasks> archive_masks = std::make_shared<MusicMasks>();
    std::vector<std::uint8_t> mood_list;
    std::size_t mood_index = 0;
    MusicMode mode;
    std::uint64_t rng = 1;
    std::optional<DecodeTask> task;  // the track being decoded
    // The decoded sound of the current track: a track's PCM is tens of megabytes, so each one is
    // freed when the next one arrives.
    std::optional<engine::Handle<engine::Sound>> sound;
    std::uint32_t idle = 6;          // whole seconds without music
    float tick = 0.0f;               // seconds gathered toward the next whole second
};

// The generator step: xorshift with the shifts 13, 7, 17.
std::uint64_t next(std::uint64_t& x);

// The seed from the system clock's nanoseconds since 1970, with the lowest bit set (1 before 1970).
std::uint64_t clock_seed();

// The track the mode chooses now, drawing from state.rng (and refilling the mood list); none
// for a playlist without any of the sixteen tracks. Does not touch `last`.
std::optional<std::uint8_t> choose_track(MusicState& state);

// Track t of the archive, read with the archive's masks and decoded to a PCM WAV file.
qz::Result<std::vector<std::uint8_t>> decode_track(const std::filesystem::path& archive, MusicMasks& masks,
                                                   std::uint8_t track);

// Adds load_music_settings at start-up and, every frame outside `Intro`, apply_music_requests,
// choose_next_track and play_decoded_track in this order.
void plugin(engine::App& app);

void load_music_settings(engine::SystemContext& cx);
void apply_music_requests(engine::SystemContext& cx);
void choose_next_track(engine::SystemContext& cx);
void play_decoded_track(engine::SystemContext& cx);

}  // namespace brenlow_3_1::music
